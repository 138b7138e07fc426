#pragma once

#include <wx/print.h>
#include <wx/weakref.h>

// The print preview of one editor page: not modal, floating over its main
// window, and closed together with its page, so that its print-outs never
// reach a page that is gone.
class PagePreviewFrame : public wxPreviewFrame {
public:
  // Takes ownership of preview.
  PagePreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent, wxWindow* page,
                   const wxString& title);
  ~PagePreviewFrame() override;

  // Gives the frame its rectangle, centres it over its parent and shows it.
  void Open(const wxRect& rect);

private:
  void OnPageDestroyed(wxWindowDestroyEvent& event);

  wxWeakRef<wxWindow> m_page;
};
