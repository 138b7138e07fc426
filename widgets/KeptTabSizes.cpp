/*
 * An AUI tab art that caches GetTabSize results per caption. Only tabs with no bitmap and a hidden
 * close button are cached; other tabs are measured by the base every time. The whole cache is
 * dropped when something that affects measuring changes. That covers the flags, the base's
 * m_fixedTabWidth after SetSizingInfo, any of the three fonts, and the window's DPI scale factor.
 */
#include "KeptTabSizes.h"

#include <wx/aui/framemanager.h>
#include <wx/window.h>

// The copy carries the cache and the stored scale with it.
wxAuiTabArt* KeptTabSizes::Clone() { return new KeptTabSizes(*this); }

void KeptTabSizes::SetFlags(unsigned int flags) {
  if (flags != m_flags)
    m_sizes.clear();
  wxAuiGenericTabArt::SetFlags(flags);
}

void KeptTabSizes::SetSizingInfo(const wxSize& tabCtrlSize, size_t tabCount, wxWindow* wnd) {
  // The cache is dropped only when the base call actually changes the fixed tab width.
  const int fixedWidth = m_fixedTabWidth;
  wxAuiGenericTabArt::SetSizingInfo(tabCtrlSize, tabCount, wnd);
  if (m_fixedTabWidth != fixedWidth)
    m_sizes.clear();
}

void KeptTabSizes::SetNormalFont(const wxFont& font) {
  m_sizes.clear();
  wxAuiGenericTabArt::SetNormalFont(font);
}

void KeptTabSizes::SetSelectedFont(const wxFont& font) {
  m_sizes.clear();
  wxAuiGenericTabArt::SetSelectedFont(font);
}

void KeptTabSizes::SetMeasuringFont(const wxFont& font) {
  m_sizes.clear();
  wxAuiGenericTabArt::SetMeasuringFont(font);
}

wxSize KeptTabSizes::GetTabSize(wxDC& dc, wxWindow* wnd, const wxString& caption,
                                const wxBitmapBundle& bitmap, bool active, int closeButtonState,
                                int* xExtent) {
  // Tabs with a bitmap or a close button bypass the cache entirely.
  if (bitmap.IsOk() || closeButtonState != wxAUI_BUTTON_STATE_HIDDEN)
    return wxAuiGenericTabArt::GetTabSize(dc, wnd, caption, bitmap, active, closeButtonState,
                                          xExtent);
  // Sizes measured at another scale no longer hold, so all of them are dropped.
  if (wnd->GetDPIScaleFactor() != m_scale) {
    m_sizes.clear();
    m_scale = wnd->GetDPIScaleFactor();
  }
  // The key is the caption alone, so the first size measured for a caption is returned whatever
  // active is.
  const auto kept = m_sizes.find(caption);
  if (kept != m_sizes.end()) {
    *xExtent = kept->second.xExtent;
    return kept->second.size;
  }
  Measured measured{};
  measured.size = wxAuiGenericTabArt::GetTabSize(dc, wnd, caption, bitmap, active, closeButtonState,
                                                 &measured.xExtent);
  m_sizes.emplace(caption, measured);
  *xExtent = measured.xExtent;
  return measured.size;
}
