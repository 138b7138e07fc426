/*
 * F1 help for windows: one helper installs an accelerator that sends wxID_HELP, and the other
 * displays an anchor through the global help controller g_help when one is set.
 */
#include "DialogHelp.h"

#include "ShellGlobals.h"

#include <wx/accel.h>
#include <wx/html/helpctrl.h>
#include <wx/window.h>

void InstallHelpKey(wxWindow& window) {
  wxAcceleratorEntry help(wxACCEL_NORMAL, WXK_F1, wxID_HELP);
  // Replaces any accelerator table the window already had.
  window.SetAcceleratorTable(wxAcceleratorTable(1, &help));
}

void ShowHelpAnchor(const wxString& anchor) {
  if (g_help)
    g_help->Display(anchor);
}
