/*
 * Fixed numbers for the editor's commands, plus the bit words of the find dialog's flags and
 * modes. The static_asserts stop the build if any of the checked ids moves.
 */
#pragma once

#include <wx/defs.h>

// Command identifiers of the editor program. 5000 to 5999 are the toolkit's
// standard ids (wxID_OPEN, wxID_OK, ...); the program's own start at 6000.
enum CommandId : int {
  // Takes wxID_HIGHEST itself, so it sits at 5999, just below the program's own range.
  ID_FILE_PROPERTIES = wxID_HIGHEST, // 5999
  // The explicit 6000 restarts the count, and each entry below without its own value is one more
  // than the one before.
  ID_FILE_NEW_ALT = 6000,
  ID_FILE_OPEN_ALT,    // 6001
  ID_EDIT_PREFERENCES, // 6002
  ID_VIEW_TOOLBAR,     // 6003
  ID_PAGE_ACTIVATE,    // 6004
  ID_PAGE_PREVIOUS,    // 6005
  ID_PAGE_NEXT,        // 6006
  // Nine page entries run from ID_PAGE_FIRST to ID_PAGE_LAST (6007 + 8 = 6015); ID_ALL_WINDOWS is
  // then set to 6016 by hand, so that entry stays fixed even if the page range changes.
  ID_PAGE_FIRST,       // 6007; page entries 6007 to 6015
  ID_ALL_WINDOWS = 6016,
  ID_RESTORE_LAYOUT,     // 6017
  ID_FIND_TEXT,          // 6018
  ID_FIND_NEXT,          // 6019
  ID_FIND_PREVIOUS,      // 6020
  ID_REPLACE,            // 6021
  ID_REPLACE_AGAIN,      // 6022
  ID_REPLACE_ALL,        // 6023
  ID_SELECT_LINE,        // 6024
  ID_INDENT_MORE,        // 6025
  ID_INDENT_LESS,        // 6026
  ID_TEMPLATE_EMPTY_GUI, // 6027
  ID_TEMPLATE_DATATABLE, // 6028
  ID_TEMPLATE_WINDOW,    // 6029
  ID_TEMPLATE_PAGE,      // 6030
  ID_TEMPLATE_FRAME,     // 6031
  ID_TEMPLATE_SLIDER,    // 6032
  ID_TEMPLATE_BUTTON,    // 6033
  ID_TEMPLATE_COMBO,     // 6034
  ID_TEMPLATE_TEXT,      // 6035
  ID_TEMPLATE_KEYBOARD,  // 6036
  ID_TEMPLATE_ENVELOPE,  // 6037
  ID_RUN,                // 6038
  ID_CHAR_TABLE,         // 6039
  ID_CLEAR_BOARD,        // 6040
  ID_GOTO_LINE,          // 6041
  ID_MATCH_BRACE,        // 6042
  ID_TOGGLE_FOLD,        // 6043
  ID_SHOW_WHITESPACE,    // 6044
  ID_SHOW_EOL,           // 6045
  ID_BOOKMARK_CLEAR_ALL, // 6046
  ID_BOOKMARK_NEXT,      // 6047
  ID_BOOKMARK_PREVIOUS,  // 6048
  ID_BOOKMARK_TOGGLE,    // 6049
  ID_CONVERT_EOL,        // 6050
  ID_EOL_TO_CR,          // 6051
  ID_EOL_TO_CRLF,        // 6052
  ID_EOL_TO_LF,          // 6053
  ID_VIEW_STATUSBAR,     // 6054; also the status bar's window id
  ID_PAGE_COMBO,         // 6055
  ID_ABOUT_TIMER,        // 6056
  ID_IDLE_TIMER,         // 6057
  // The explicit values leave 6058 and 6060 without a name here.
  ID_BOARD_GOTO = 6059,
  ID_BROWSE_DIRECTORY = 6061,
};

constexpr int ID_PAGE_LAST = ID_PAGE_FIRST + 8; // 6015

// Flags word of the find dialog and the page's search.
enum FindFlag : int {
  // Single bits that combine with |; for example, a downward, case-sensitive search is 0x01 | 0x04
  // = 0x05.
  FIND_FLAG_DOWN = 0x01,
  FIND_FLAG_WHOLEWORD = 0x02,
  FIND_FLAG_MATCHCASE = 0x04,
  FIND_FLAG_REGEX = 0x08,
  FIND_FLAG_SUBDIRS = 0x10,
};

// Mode word of myFindReplaceDlg::ShowModal; other bits are ignored.
enum FindMode : long {
  // Bit 0x04 has no name in this word.
  FIND_MODE_FILES = 0x01,
  FIND_MODE_REPLACE = 0x02,
  FIND_MODE_NOMATCHCASE = 0x08,
  FIND_MODE_NOWHOLEWORD = 0x10,
  FIND_MODE_NOREGEX = 0x20,
};

// The checks are spread through the list, so inserting or removing an entry anywhere before one of
// these ids fails the build.
static_assert(ID_FILE_PROPERTIES == 5999 && ID_ALL_WINDOWS == 6016 &&
                  ID_TEMPLATE_EMPTY_GUI == 6027 && ID_RUN == 6038 && ID_EOL_TO_LF == 6053 &&
                  ID_IDLE_TIMER == 6057,
              "command ids are fixed numbers");
// Ties the program to the toolkit's own standard numbers, which the comment above relies on.
static_assert(wxID_FILE1 == 5051 && wxID_HELP == 5009 && wxID_HELP_CONTENTS == 5015,
              "standard ids of the toolkit in use");
