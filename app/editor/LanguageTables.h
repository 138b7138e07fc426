#pragma once

#include <array>

// The editor's language and style tables: how a page colours, folds and
// indents a document. The static tables are constant; the live ones are what
// the pages read, copied from the static ones by PreferenceStore::SetupLanguages.

// One style slot of a language: the style row it takes and, when words is not
// null, the keyword list of the next keyword set of the lexer.
struct StyleSlot {
  int type;          // row of the style table; -1: unused slot
  const char* words; // keyword list, or null
};

constexpr int LANGUAGE_STYLE_SLOTS = 32;

struct LanguageRecord {
  const char* name;         // pages find the record by this name
  const char* filePattern;  // ';'-separated file name patterns
  int lexer;                // lexer number of the editor component
  const char* unused;       // read by nothing
  int firstStyle;           // style number of slot 0
  const char* baseLanguage; // record applied after this one; empty: none
  std::array<StyleSlot, LANGUAGE_STYLE_SLOTS> styles;
  const char* blockStart;
  const char* blockEnd;
  int folds;      // 0: no folding; bits set the lexer's fold properties
  int indent;     // indentation width, also the tab width (4 below 1)
  int edgeColumn; // long-line edge column
  int flags;      // LANGUAGE_FLAG_*
};

// Bits of LanguageRecord::folds.
enum FoldFlag : int {
  FOLD_COMMENT = 0x01,
  FOLD_COMPACT = 0x02,
  FOLD_PREPROCESSOR = 0x04,
  FOLD_HTML = 0x10,
  FOLD_HTML_PREPROCESSOR = 0x20,
  FOLD_COMMENT_PYTHON = 0x40,
  FOLD_QUOTES_PYTHON = 0x80,
};

// Bits of LanguageRecord::flags.
enum LanguageFlag : int {
  LANGUAGE_FLAG_WRAP = 0x10,       // wrap long lines
  LANGUAGE_FLAG_USE_BLANKS = 0x20, // indent with blanks instead of tabs
};

struct StyleRecord {
  const char* name;       // display name
  const char* foreground; // colour database name, or null
  const char* background; // colour database name, or null
  const char* fontName;   // font face; null or empty: the default fixed-pitch face
  int size;               // point size
  int fontStyle;          // STYLE_*
  int letterCase;         // letter-case mode of the editor component
};

// Bits of StyleRecord::fontStyle.
enum StyleFlag : int {
  STYLE_BOLD = 0x01,
  STYLE_ITALIC = 0x02,
  STYLE_UNDERLINE = 0x04,
  STYLE_HIDDEN = 0x08,
};

constexpr char TAMRIC_LANGUAGE[] = "Tamric";
extern const char TamricWordlist1[];

constexpr int g_LanguagePrefsSize = 1;
constexpr int g_StylePrefsSize = 31;

using LanguageTable = std::array<LanguageRecord, g_LanguagePrefsSize>;
using StyleTable = std::array<StyleRecord, g_StylePrefsSize>;

extern const LanguageTable g_LanguageTable;
extern LanguageTable g_LanguagePrefs;
extern const StyleTable g_StyleTable;
extern StyleTable g_StylePrefs;

// The control language's record of the live table.
LanguageRecord* controlLanguage();
