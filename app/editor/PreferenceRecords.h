#pragma once

#include <wx/string.h>

#include <cstddef>
#include <optional>
#include <string_view>

// The three preference groups of vorlaControl: live records read directly by
// the shell, the editor pages, the compiler and the control panel, each with a
// record of its defaults. Only PreferenceStore reads and writes the store.

struct CommonPrefs {
  bool noSplash;          // no about box as a splash screen at start-up
  bool showToolbar;       // main frames have a tool bar
  bool showStatusbar;     // main frames have a status bar
  bool usePages;          // new documents go into pages of the current window
  bool quitConfirm;       // closing a control panel with unsaved state asks first
  bool quitLastClosed;    // closing the last page closes the window
  bool autoSave;          // a running control panel saves its bank every 5 minutes
  wxString currentLayout; // saved docking layout of the main frame; empty: built-in
};

struct EditorPrefs {
  bool displayEOL;    // editor pages show line ends
  bool whiteSpace;    // editor pages show white space
  int fontSize;       // point size of every editor style
  int sliderTextSize; // width in pixels of a slider's value box
};

struct CommunicationPrefs {
  wxString host;  // TCP peer of a Run
  int service;    // its port
  int delay;      // ms after each refresh statement of a keyboard or envelope
  bool blockSend; // the whole state goes as one block message
};

extern CommonPrefs g_CommonPrefs;
extern const CommonPrefs g_CommonTable;
extern EditorPrefs g_EditorPrefs;
extern const EditorPrefs g_EditorTable;
extern CommunicationPrefs g_CommunicationPrefs;
extern const CommunicationPrefs g_CommunicationTable;
// ';'-separated folders searched for the message catalog and the help book.
extern wxString g_appDirectory;

// Configuration names: a key is the group, "/" and the entry.
constexpr char PAGE_COMMON[] = "Common";
constexpr char PAGE_EDITOR[] = "Editor/GUI";
constexpr char PAGE_COMMUNICATION[] = "Communication";

constexpr char NOSPLASH[] = "NoSplashScreen";
constexpr char SHOWTOOLBAR[] = "ShowToolbar";
constexpr char SHOWSTATUSBAR[] = "ShowStatusbar";
constexpr char USEPAGES[] = "UsePages";
constexpr char QUITCONFIRM[] = "QuitConfirm";
constexpr char QUITLASTCLOSED[] = "QuitLastClosed";
constexpr char AUTOSAVE[] = "AutoSave";
constexpr char CURRENTLAYOUT[] = "CurrentLayout";
constexpr char APPDIRECTORY[] = "AppDirectory";

constexpr char DISPLAYEOL[] = "DisplayEOL";
constexpr char WHITESPACE[] = "WhiteSpace";
constexpr char FONTSIZE[] = "FontSize";
constexpr char SLIDERTEXTSIZE[] = "SliderTextSize";

constexpr char HOSTNAME[] = "Host";
constexpr char SERVICE[] = "Service";
constexpr char DELAY[] = "Delay";
constexpr char BLOCKSEND[] = "BlockSend";

// The stored values are not range-checked; their users take them through
// these, which fall back to the default outside the usable range.
constexpr int MAX_DELAY = 10000;
constexpr int MAX_FONT_SIZE = 1000;
unsigned long usableDelay(const CommunicationPrefs& prefs);    // 0..10000 ms
unsigned short usableService(const CommunicationPrefs& prefs); // 1..65535
int usableFontSize(const EditorPrefs& prefs);                  // 1..1000
int usableFontSize(int size);                                  // 1..1000
int usableSliderTextSize(const EditorPrefs& prefs);            // >= 1

// The leading number of a text as the C library's atoi reads it (blanks, an
// optional sign, the longest run of digits), held at the bounds of a 32-bit
// int instead of overflowing.
struct LeadingInt {
  int value = 0;     // 0 without digits
  size_t length = 0; // characters read, the digits included
  bool digits = false;
};
LeadingInt leadingInt(std::string_view text);

// A number entry of the store: a whole decimal number, blanks around it
// allowed, held at the bounds of a 32-bit int; nothing for any other text.
std::optional<int> storedNumber(const wxString& text);
