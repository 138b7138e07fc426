/*
 * Ties a non-modal print preview frame to one editor page. The frame closes itself when the page
 * is destroyed, and it unbinds from a page that still exists when the frame goes first. Open must
 * follow construction, because it initialises the frame before sizing and showing it.
 */
#include "PagePreviewFrame.h"

PagePreviewFrame::PagePreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent, wxWindow* page,
                                   const wxString& title)
    : wxPreviewFrame(preview, parent, title, wxDefaultPosition, wxDefaultSize,
                     wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame"),
      m_page(page) {
  page->Bind(wxEVT_DESTROY, &PagePreviewFrame::OnPageDestroyed, this);
}

PagePreviewFrame::~PagePreviewFrame() {
  if (m_page)
    m_page->Unbind(wxEVT_DESTROY, &PagePreviewFrame::OnPageDestroyed, this);
}

// Initialising fits the frame to the page: the size is given afterwards.
void PagePreviewFrame::Open(const wxRect& rect) {
  InitializeWithModality(wxPreviewFrame_NonModal);
  SetSize(rect);
  Centre(wxBOTH);
  Show();
}

void PagePreviewFrame::OnPageDestroyed(wxWindowDestroyEvent& event) {
  // Skip lets the page's other destroy handlers run as well.
  event.Skip();
  m_page->Unbind(wxEVT_DESTROY, &PagePreviewFrame::OnPageDestroyed, this);
  m_page = nullptr;
  Close(true);
}
