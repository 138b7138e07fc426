#pragma once

#include <wx/string.h>

class wxHtmlHelpController;
class wxPrintData;
class wxPageSetupDialogData;

// Process-wide state of the application shell.
extern wxString g_appname;    // "vorlaControl" once the application has started
extern bool g_running;        // a control panel is running
extern wxString g_statustext; // first status-bar field of every main window
extern wxHtmlHelpController* g_help;
extern wxPrintData* g_printData;
extern wxPageSetupDialogData* g_pageSetupData;

// Named string constants of the shell; those marked "translated" are passed
// through the translation lookup where they are used.
constexpr char APP_NAME[] = "vorlaControl";
constexpr char APP_VENDOR[] = "Ardentis";
constexpr char APP_VERSION[] = "1.0 (" __DATE__ ")";
constexpr char APP_MAINT[] = "The vorlaControl developers";
constexpr char APP_COPYRIGHT[] = "(C) The vorlaControl developers";
constexpr char APP_WEBSITE[] = "https://vorla.example.org";
constexpr char APP_WEBSITE_EXACT[] = "";
constexpr char APP_MAIL[] = "bugs@vorla.example.org";
constexpr char APP_DESCR[] = ""; // translated
constexpr char IPC_START[] = "StartOther";
constexpr char LOCATION[] = "Location";
constexpr char LOCATION_X[] = "Xpos";
constexpr char LOCATION_Y[] = "Ypos";
constexpr char LOCATION_W[] = "Width";
constexpr char LOCATION_H[] = "Height";
constexpr char RECENTFILES[] = "Recent Files/file";
constexpr char NONAME[] = "Untitled"; // translated
