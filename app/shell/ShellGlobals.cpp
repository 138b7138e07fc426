/*
 * Defines the shell's process-wide globals, each starting empty, false or null.
 */
#include "ShellGlobals.h"

wxString g_appname;
bool g_running = false;
wxString g_statustext;
wxHtmlHelpController* g_help = nullptr;
wxPrintData* g_printData = nullptr;
wxPageSetupDialogData* g_pageSetupData = nullptr;
