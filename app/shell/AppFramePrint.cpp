// The printing commands of the main window.
#include "AppFrame.h"

#include "AppBook.h"
#include "MainFrame.h"
#include "MainFramePrint.h"
#include "PagePreviewFrame.h"
#include "PrintDialogs.h"
#include "PrintSize.h"
#include "ShellGlobals.h"

#include <wx/cmndata.h>
#include <wx/msgdlg.h>
#include <wx/print.h>

#include <memory>

void AppFrame::OnPrintSetup(wxCommandEvent&) {
  *g_pageSetupData = *g_printData;
  PrintDialogs::current().pageSetup(this, *g_pageSetupData);
  *g_printData = g_pageSetupData->GetPrintData();
}

void AppFrame::OnPrint(wxCommandEvent&) {
  if (!currentEditor)
    return;
  wxPrintDialogData settings(*g_printData);
  MainFramePrint printout(currentEditor, "");
  if (PrintDialogs::current().print(this, printout, settings) ==
      PrintDialogs::Result::PrinterError) {
    wxMessageBox(_("There was a problem with printing. \nPerhaps your current printer is not "
                   "correct?"),
                 _("Previewing"), wxOK, nullptr);
    return;
  }
  *g_printData = settings.GetPrintData();
}

void AppFrame::OnPrintUI(wxUpdateUIEvent& event) {
  event.Enable(book && book->GetPageCount() > 0 && !IsUntitled(currentPage));
}

void AppFrame::OnPrintPreview(wxCommandEvent&) {
  if (!currentEditor)
    return;
  wxPrintDialogData settings(*g_printData);
  auto preview = std::make_unique<wxPrintPreview>(new MainFramePrint(currentEditor, ""),
                                                  new MainFramePrint(currentEditor, ""), &settings);
  if (!preview->IsOk()) {
    preview.reset();
    wxMessageBox(_("There was a problem with previewing.\nPerhaps your current printer is not "
                   "correct?"),
                 _("Previewing"), wxOK, nullptr);
    return;
  }
  auto* frame = new PagePreviewFrame(preview.release(), this, currentEditor, _("Print Preview"));
  frame->Open(DeterminePrintSize());
}

void AppFrame::OnPrintPreviewUI(wxUpdateUIEvent& event) { OnPrintUI(event); }

wxRect AppFrame::DeterminePrintSize() const {
  return ::DeterminePrintSize(wxGetDisplaySize(), GetRect());
}
