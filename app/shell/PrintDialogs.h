#pragma once

class wxPageSetupDialogData;
class wxPrintDialogData;
class wxPrintout;
class wxWindow;

// The toolkit's page-setup dialog and printer, which the print commands reach
// through this class: the native ones unless a test has installed its own.
class PrintDialogs {
public:
  enum class Result { Printed, Cancelled, PrinterError };

  virtual ~PrintDialogs() = default;

  // Runs the page-setup dialog on data; afterwards data holds what the dialog
  // holds, whichever button closed it.
  virtual void pageSetup(wxWindow* parent, wxPageSetupDialogData& data) = 0;
  // Shows the print dialog and prints printout. Unless the printer failed,
  // settings then hold the printer's settings.
  virtual Result print(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& settings) = 0;

  // The dialogs in use.
  static PrintDialogs& current();
  // Makes dialogs (not owned) the ones in use; nullptr restores the native ones.
  static void install(PrintDialogs* dialogs);
};
