/*
 * Checks the static language and style tables: that setup copies them into the live
 * g_LanguagePrefs and g_StylePrefs, the fields of the Tamric language record, its keyword list and
 * selected style rows. It also checks how stored font sizes are clamped to usable ones.
 */
#include "LanguageTables.h"
#include "PreferenceRecords.h"
#include "PreferenceStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> words(const char* list) {
  std::istringstream in(list);
  std::vector<std::string> out;
  for (std::string word; in >> word;)
    out.push_back(word);
  return out;
}

TEST(LanguageTables, SetupCopiesTheStaticTablesIntoTheLiveOnes) {
  // The live tables are altered first, so the checks below prove that SetupLanguages overwrote
  // them.
  g_LanguagePrefs[0].indent = 99;
  g_StylePrefs[5].foreground = "RED";
  PreferenceStore::SetupLanguages();
  EXPECT_EQ(g_LanguagePrefs[0].indent, 4);
  EXPECT_STREQ(g_StylePrefs[5].foreground, "DARK GREY");
  EXPECT_EQ(controlLanguage(), &g_LanguagePrefs[0]);
}

TEST(LanguageTables, ControlLanguageRecord) {
  const LanguageRecord& tamric = *controlLanguage();
  EXPECT_STREQ(tamric.name, "Tamric");
  EXPECT_STREQ(tamric.filePattern, "*.tmc");
  EXPECT_EQ(tamric.lexer, 3);
  EXPECT_EQ(tamric.firstStyle, 0);
  EXPECT_STREQ(tamric.baseLanguage, "");
  EXPECT_STREQ(tamric.blockStart, "{");
  EXPECT_STREQ(tamric.blockEnd, "}");
  EXPECT_EQ(tamric.folds, 1);
  EXPECT_EQ(tamric.indent, 4);
  EXPECT_EQ(tamric.edgeColumn, 80);
  EXPECT_EQ(tamric.flags, 0x20);

  // Only the first twenty style slots carry these types; every later slot is expected to hold -1.
  const int types[] = {0, 7, 9, 8, 22, 1, 13, 11, 25, 27, 17, 20, 14, 0, 24, 10, 2, 3, 29, 30};
  for (size_t k = 0; k < tamric.styles.size(); ++k)
    EXPECT_EQ(tamric.styles[k].type, k < 20 ? types[k] : -1) << k;

  // Keyword sets in slot order: the 42 words, then two empty lists.
  std::vector<const char*> sets;
  // Only slots with a non-null words pointer count as keyword sets.
  for (const StyleSlot& slot : tamric.styles)
    if (slot.words)
      sets.push_back(slot.words);
  ASSERT_EQ(sets.size(), 3u);
  // Compared as pointers: the record refers to TamricWordlist1 itself, not a copy.
  EXPECT_EQ(sets[0], TamricWordlist1);
  EXPECT_STREQ(sets[1], "");
  EXPECT_STREQ(sets[2], "");
}

TEST(LanguageTables, KeywordListHoldsFortyTwoDistinctWords) {
  const std::vector<std::string> list = words(TamricWordlist1);
  EXPECT_EQ(list.size(), 42u);
  EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), 42u);
  EXPECT_EQ(list.front(), "mastergui");
  EXPECT_EQ(list.back(), "abs");
  // The list mixes separators, such as two spaces and a tab, which the stream splitting in words()
  // treats alike.
  EXPECT_NE(std::strstr(TamricWordlist1, "refresh  \tid"), nullptr);
  EXPECT_EQ(TamricWordlist1[0], '\t');
}

TEST(LanguageTables, StyleTableRows) {
  ASSERT_EQ(g_StyleTable.size(), 31u);
  const struct {
    int row;
    const char* name;
    const char* foreground;
    int fontStyle;
  } rows[] = {{0, "Default", "BLACK", 0},        {1, "Keyword1", "BLUE", 0},
              {7, "Comment", "FOREST GREEN", 0}, {10, "Special comment", "FOREST GREEN", 2},
              {17, "Operator", "BLACK", 1},      {18, "Label", "VIOLET", 0},
              {21, "Label", "VIOLET", 0},        {22, "Number", "SIENNA", 0},
              {23, "Parameter", "VIOLET", 2},    {30, "Undefined", "ORANGE", 0}};
  for (const auto& row : rows) {
    // Rows 18 and 21 share the name "Label", so rows are picked by index, not by name.
    const StyleRecord& style = g_StyleTable[static_cast<size_t>(row.row)];
    EXPECT_STREQ(style.name, row.name);
    EXPECT_STREQ(style.foreground, row.foreground);
    EXPECT_EQ(style.fontStyle, row.fontStyle) << row.row;
  }
  for (const StyleRecord& style : g_StyleTable) {
    EXPECT_STREQ(style.background, "WHITE");
    EXPECT_STREQ(style.fontName, "");
    EXPECT_EQ(style.size, 14);
    EXPECT_EQ(style.letterCase, 0);
  }
}

TEST(FontSize, UsableSizesLieBetweenOneAndAThousand) {
  const struct {
    int stored;
    int used;
  } rows[] = {{1, 1}, {12, 12}, {1000, 1000}, {1001, 12}, {100000, 12}, {0, 12}, {-5, 12}};
  for (const auto& row : rows) {
    EXPECT_EQ(usableFontSize(row.stored), row.used) << row.stored;
    // The overload taking EditorPrefs is checked on the same rows by setting fontSize in a copy of
    // g_EditorTable.
    EditorPrefs prefs = g_EditorTable;
    prefs.fontSize = row.stored;
    EXPECT_EQ(usableFontSize(prefs), row.used) << row.stored;
  }
}

} // namespace
