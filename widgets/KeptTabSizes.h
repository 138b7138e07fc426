#pragma once

#include <wx/aui/tabart.h>

#include <unordered_map>

// The notebook's own tab art that keeps the size of each tab once measured:
// the notebook asks for the size of every tab, measuring its caption, each
// time it paints its tab bar, which a notebook of thousands of pages cannot
// afford. A tab's size is measured again when the fonts, the flags or the
// fixed tab width change.
class KeptTabSizes : public wxAuiGenericTabArt {
public:
  wxAuiTabArt* Clone() override;
  void SetFlags(unsigned int flags) override;
  void SetSizingInfo(const wxSize& tabCtrlSize, size_t tabCount, wxWindow* wnd) override;
  void SetNormalFont(const wxFont& font) override;
  void SetSelectedFont(const wxFont& font) override;
  void SetMeasuringFont(const wxFont& font) override;

  wxSize GetTabSize(wxDC& dc, wxWindow* wnd, const wxString& caption, const wxBitmapBundle& bitmap,
                    bool active, int closeButtonState, int* xExtent) override;

private:
  struct Measured {
    wxSize size;
    int xExtent;
  };
  // Captions of tabs without a picture and without a close button.
  std::unordered_map<wxString, Measured> m_sizes;
  double m_scale = 0; // of the window the sizes were measured for
};
