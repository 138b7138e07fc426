/*
 * Implements the replaceable print dialogs with the native wxWidgets page-setup dialog and
 * printer, which current() returns unless install has set others.
 */
#include "PrintDialogs.h"

#include <wx/cmndata.h>
#include <wx/printdlg.h>
#include <wx/prntbase.h>

namespace {

class NativePrintDialogs : public PrintDialogs {
public:
  void pageSetup(wxWindow* parent, wxPageSetupDialogData& data) override {
    wxPageSetupDialog dialog(parent, &data);
    dialog.ShowModal();
    data = dialog.GetPageSetupDialogData();
  }

  Result print(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& settings) override {
    wxPrinter printer(&settings);
    const bool printed = printer.Print(parent, &printout, true);
    // A printer error returns before settings is touched; a cancel still copies the printer's
    // dialog data back.
    if (!printed && wxPrinter::GetLastError() == wxPRINTER_ERROR)
      return Result::PrinterError;
    settings = printer.GetPrintDialogData();
    return printed ? Result::Printed : Result::Cancelled;
  }
};

NativePrintDialogs nativeDialogs;
PrintDialogs* installed = nullptr;

} // namespace

PrintDialogs& PrintDialogs::current() { return installed ? *installed : nativeDialogs; }

void PrintDialogs::install(PrintDialogs* dialogs) { installed = dialogs; }
