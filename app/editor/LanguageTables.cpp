/*
 * Builds the editor's one language record (Tamric, on the C-family lexer) and its 31-row style
 * table. It also sets up the live copies that the pages read. SetupLanguages resets both live
 * tables from the constant ones, and controlLanguage finds the Tamric record in the live table.
 */
#include "LanguageTables.h"
#include "PreferenceStore.h"

#include <cstring>
#include <initializer_list>

// A whitespace-separated word list that the record below hands to the lexer as keyword set 0.
const char TamricWordlist1[] =
    "\tmastergui datatable int real vector channel step mskip "
    "\twindow page hframe vframe hslider vslider button text combo keyboard envelope "
    "\tnotes base breakpoints refresh  "
    "\tid expand stretch left right center signature user1 user2 user3 "
    "\twhile if "
    "\tsin cos sqrt tan log exp abs ";

namespace {

constexpr int CPP_LEXER = 3; // the component's C-family lexer, "cpp"
// Type -1 is the mark that forEachStyle in MainFrame.cpp skips.
constexpr StyleSlot UNUSED = {-1, nullptr};

// The given slots first, every later one unused.
constexpr std::array<StyleSlot, LANGUAGE_STYLE_SLOTS>
styleSlots(std::initializer_list<StyleSlot> used) {
  // Every slot starts unused, and then the first used.size() slots are overwritten in order, so
  // the list must hold no more than LANGUAGE_STYLE_SLOTS entries.
  std::array<StyleSlot, LANGUAGE_STYLE_SLOTS> slots{};
  for (StyleSlot& slot : slots)
    slot = UNUSED;
  size_t k = 0;
  for (const StyleSlot& slot : used)
    slots[k++] = slot;
  return slots;
}

// Slot k styles style number k, as the C-family lexer uses them.
constexpr LanguageRecord tamric() {
  // firstStyle 0 makes slot k style number k, and each slot's first value is a row of
  // g_StyleTable; for example, slot 1 (block comment) takes row 7, "Comment". Slots 16 and 17
  // carry "" rather than null, so they still take keyword sets 1 and 2 with empty lists. The empty
  // base language means no record is applied after this one; folding covers comments only, with
  // indent 4, an edge at column 80 and blanks for indentation.
  return {TAMRIC_LANGUAGE,
          "*.tmc",
          CPP_LEXER,
          "",
          0,
          "",
          styleSlots({
              {0, nullptr},         // default text
              {7, nullptr},         // block comment
              {9, nullptr},         // line comment
              {8, nullptr},         // documentation comment
              {22, nullptr},        // number
              {1, TamricWordlist1}, // keyword of set 0
              {13, nullptr},        // string
              {11, nullptr},        // character literal
              {25, nullptr},        // UUID
              {27, nullptr},        // preprocessor line
              {17, nullptr},        // operator
              {20, nullptr},        // identifier
              {14, nullptr},        // string not closed at the line end
              {0, nullptr},         // verbatim string
              {24, nullptr},        // regular expression
              {10, nullptr},        // documentation line comment
              {2, ""},              // keyword of set 1
              {3, ""},              // documentation comment keyword, set 2
              {29, nullptr},        // documentation comment keyword error
              {30, nullptr},        // global class
          }),
          "{",
          "}",
          FOLD_COMMENT,
          4,
          80,
          LANGUAGE_FLAG_USE_BLANKS};
}

// Every row gets a white background, size 14, letter-case mode 0 and an empty font name, which the
// header takes as the default fixed-pitch face.
constexpr StyleRecord style(const char* name, const char* foreground, int fontStyle = 0) {
  return {name, foreground, "WHITE", "", 14, fontStyle, 0};
}

} // namespace

const LanguageTable g_LanguageTable = {tamric()};
// Initialised after g_LanguageTable in this same file, so the copy sees the finished table.
LanguageTable g_LanguagePrefs = g_LanguageTable;

// Slots point at these rows by index, so reordering rows recolours the language; for example, type
// 22 is "Number" and type 17 is bold "Operator".
const StyleTable g_StyleTable = {
    style("Default", "BLACK"),
    style("Keyword1", "BLUE"),
    style("Keyword2", "DARK BLUE"),
    style("Keyword3", "CORNFLOWER BLUE"),
    style("Keyword4", "CYAN"),
    style("Keyword5", "DARK GREY"),
    style("Keyword6", "GREY"),
    style("Comment", "FOREST GREEN"),
    style("Comment (Doc)", "FOREST GREEN"),
    style("Comment line", "FOREST GREEN"),
    style("Special comment", "FOREST GREEN", STYLE_ITALIC),
    style("Character", "KHAKI"),
    style("Character (EOL)", "KHAKI"),
    style("String", "BROWN"),
    style("String (EOL)", "BROWN"),
    style("Delimiter", "ORANGE"),
    style("Punctuation", "ORANGE"),
    style("Operator", "BLACK", STYLE_BOLD),
    style("Label", "VIOLET"),
    style("Command", "BLUE"),
    style("Identifier", "BLACK"),
    style("Label", "VIOLET"),
    style("Number", "SIENNA"),
    style("Parameter", "VIOLET", STYLE_ITALIC),
    style("Regular expression", "ORCHID"),
    style("UUID", "ORCHID"),
    style("Value", "ORCHID", STYLE_ITALIC),
    style("Preprocessor", "GREY"),
    style("Script", "DARK GREY"),
    style("Error", "RED"),
    style("Undefined", "ORANGE"),
};
StyleTable g_StylePrefs = g_StyleTable;

// Never returns null: without a name match it falls back to the first record of the one-entry
// table.
LanguageRecord* controlLanguage() {
  for (LanguageRecord& record : g_LanguagePrefs)
    if (std::strcmp(record.name, TAMRIC_LANGUAGE) == 0)
      return &record;
  return &g_LanguagePrefs[0];
}

// Discards any change made to the live tables since start-up.
void PreferenceStore::SetupLanguages() {
  g_LanguagePrefs = g_LanguageTable;
  g_StylePrefs = g_StyleTable;
}
