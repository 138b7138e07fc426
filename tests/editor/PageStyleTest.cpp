/*
 * Checks how an editor page colours and folds its text. A loaded document must be coloured by the
 * C++ lexer using the control language's keyword list, and the style table must supply the
 * colours. The font size preference must be bounded before it reaches every style. Clicks in the
 * fold margin, or the toggle-fold command, must fold the datatable block. Each test loads text
 * through the fixture's load, calls Colourise over the whole text wherever styles or fold levels
 * are read, and then inspects the wxStyledTextCtrl the fixture exposes.
 */
#include "PageFixture.h"

#include "CommandIds.h"
#include "EventPump.h"
#include "LanguageTables.h"
#include "MainFrame.h"
#include "PreferenceRecords.h"

#include <wx/stc/stc.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Style numbers of the C++ lexer's token kinds; the colour test checks that the page's lexer is
// wxSTC_LEX_CPP, so these are the numbers GetStyleAt reports.
constexpr int STYLE_COMMENT = 1;
constexpr int STYLE_COMMENT_LINE = 2;
constexpr int STYLE_NUMBER = 4;
constexpr int STYLE_KEYWORD = 5;
constexpr int STYLE_STRING = 6;
constexpr int STYLE_OPERATOR = 10;
constexpr int STYLE_IDENTIFIER = 11;

// Holds every token kind at least once: a datatable block with a line comment, a block comment, an
// identifier, a keyword, a string and a decimal number. "While" is expected to be an identifier
// and "while" a keyword, so keyword matching must be case-sensitive.
const char DOCUMENT[] = "datatable {\n    int i [0 : 100] = 1 channel 1; // c\n}\n"
                        "/* b */ While while \"Main\" 1.5\n";

struct Span {
  const char* text; // first occurrence in DOCUMENT from a given start
  int style;
};

class PageStyle : public PageFixture {
protected:
  // Style of every byte of the first occurrence of text at or after from.
  void expectStyle(const std::string& text, int style, size_t& from) {
    // Searching forward from the previous match lets repeated text such as "1" hit its next
    // occurrence, so spans must be listed in document order; a span out of order matches a later
    // copy or fails the ASSERT.
    const std::string document = DOCUMENT;
    const size_t at = document.find(text, from);
    ASSERT_NE(at, std::string::npos) << text;
    for (size_t i = at; i < at + text.size(); ++i)
      EXPECT_EQ(m_editor->GetStyleAt(static_cast<int>(i)), style)
          << "'" << text << "' at byte " << i;
    // After "=" the first "1" span lands on "= 1", and moving past it sends the second "1" span on
    // to "channel 1".
    from = at + text.size();
  }
};

TEST_F(PageStyle, LoadedDocumentIsColouredByTheControlLanguage) {
  load(DOCUMENT);
  // Colourise(0, -1) lexes the whole text at once, so GetStyleAt doesn't depend on styling done at
  // paint time.
  m_editor->Colourise(0, -1);
  const Span spans[] = {
      {"datatable", STYLE_KEYWORD}, {"{", STYLE_OPERATOR},      {"int", STYLE_KEYWORD},
      {"i", STYLE_IDENTIFIER},      {"[", STYLE_OPERATOR},      {"0", STYLE_NUMBER},
      {":", STYLE_OPERATOR},        {"100", STYLE_NUMBER},      {"]", STYLE_OPERATOR},
      {"=", STYLE_OPERATOR},        {"1", STYLE_NUMBER},        {"channel", STYLE_KEYWORD},
      {"1", STYLE_NUMBER},          {";", STYLE_OPERATOR},      {"// c", STYLE_COMMENT_LINE},
      {"}", STYLE_OPERATOR},        {"/* b */", STYLE_COMMENT}, {"While", STYLE_IDENTIFIER},
      {"while", STYLE_KEYWORD},     {"\"Main\"", STYLE_STRING}, {"1.5", STYLE_NUMBER},
  };
  size_t from = 0;
  for (const Span& span : spans)
    expectStyle(span.text, span.style, from);
}

TEST_F(PageStyle, EachKeywordAloneIsAKeyword) {
  std::istringstream words(TamricWordlist1);
  std::vector<std::string> keywords;
  for (std::string word; words >> word;)
    keywords.push_back(word);
  // Pinning the count makes an empty or altered word list fail here, instead of letting the loop
  // below pass with nothing checked.
  ASSERT_EQ(keywords.size(), 42u);
  for (const std::string& keyword : keywords) {
    // Each keyword sits alone on its line, so no neighbouring text can change how it is lexed.
    load(keyword + "\n");
    m_editor->Colourise(0, -1);
    for (int i = 0; i < static_cast<int>(keyword.size()); ++i)
      EXPECT_EQ(m_editor->GetStyleAt(i), STYLE_KEYWORD) << keyword;
  }
}

TEST_F(PageStyle, ColoursComeFromTheStyleTable) {
  load(DOCUMENT);
  EXPECT_EQ(m_editor->StyleGetForeground(STYLE_KEYWORD), wxColour("BLUE"));
  EXPECT_EQ(m_editor->StyleGetForeground(STYLE_COMMENT_LINE), wxColour("FOREST GREEN"));
  EXPECT_EQ(m_editor->StyleGetForeground(STYLE_COMMENT), wxColour("FOREST GREEN"));
  EXPECT_EQ(m_editor->StyleGetForeground(STYLE_NUMBER), wxColour("SIENNA"));
  EXPECT_EQ(m_editor->StyleGetForeground(STYLE_STRING), wxColour("BROWN"));
  // Every style number from 0 to 19 must have a white background, which covers all the lexer
  // styles named at the top.
  for (int style = 0; style < 20; ++style)
    EXPECT_EQ(m_editor->StyleGetBackground(style), wxColour("WHITE")) << style;
  // After the size is applied no style is bold, though the table marks the
  // operator so.
  EXPECT_FALSE(m_editor->StyleGetBold(STYLE_OPERATOR));
  EXPECT_EQ(m_editor->GetLexer(), wxSTC_LEX_CPP);
  EXPECT_EQ(m_editor->GetTabWidth(), 4);
  EXPECT_FALSE(m_editor->GetUseTabs());
  EXPECT_EQ(m_editor->GetWrapMode(), wxSTC_WRAP_NONE);
  // Folding must be on, comments must fold, and fold.compact is off.
  EXPECT_EQ(m_editor->GetProperty("fold"), "1");
  EXPECT_EQ(m_editor->GetProperty("fold.comment"), "1");
  EXPECT_EQ(m_editor->GetProperty("fold.compact"), "0");
}

struct SizeCase {
  int preference;
  int shown;
};

class PageFontSize : public PageFixture, public testing::WithParamInterface<SizeCase> {};

TEST_P(PageFontSize, EveryLanguageStyleTakesTheUsableSize) {
  // The preference is set before load because load is where the page applies the size.
  g_EditorPrefs.fontSize = GetParam().preference;
  load(DOCUMENT);
  // The brace marks as the text they mark.
  const std::vector<int> braces = {wxSTC_STYLE_BRACELIGHT, wxSTC_STYLE_BRACEBAD};
  // The rows keep 12, 20 and 1000, and replace -5, 0, 1001 and 100000 with 12. A preference of 0
  // or less, or above 1000, therefore shows as 12.
  for (int style = 0; style < 20; ++style)
    EXPECT_EQ(m_editor->StyleGetSize(style), GetParam().shown) << style;
  for (const int style : braces)
    EXPECT_EQ(m_editor->StyleGetSize(style), GetParam().shown) << style;
  // The page's own StyleSetSize bounds its argument the same way.
  m_page->StyleSetSize(GetParam().preference);
  EXPECT_EQ(m_editor->StyleGetSize(STYLE_KEYWORD), GetParam().shown);
  // Adding 3 pushes the 1000 row out of range (1003 becomes 12) and leaves the others in range;
  // either way the brace styles must follow whatever size the keyword style received.
  m_page->StyleSetSize(GetParam().preference + 3);
  for (const int style : braces)
    EXPECT_EQ(m_editor->StyleGetSize(style), m_editor->StyleGetSize(STYLE_KEYWORD)) << style;
  EventPump::pumpFor(std::chrono::milliseconds(30));
}

INSTANTIATE_TEST_SUITE_P(Rows, PageFontSize,
                         testing::Values(SizeCase{12, 12}, SizeCase{20, 20}, SizeCase{1000, 1000},
                                         SizeCase{-5, 12}, SizeCase{0, 12}, SizeCase{1001, 12},
                                         SizeCase{100000, 12}));

// The notification the editor component sends for a click in a sensitive
// margin.
void clickMargin(wxStyledTextCtrl* editor, int margin, int line) {
  // Built and handled synchronously through ProcessEvent, so the page's margin handler has run
  // when clickMargin returns. The click position is the start of the given line.
  wxStyledTextEvent click(wxEVT_STC_MARGINCLICK, editor->GetId());
  click.SetEventObject(editor);
  click.SetMargin(margin);
  click.SetPosition(editor->PositionFromLine(line));
  editor->GetEventHandler()->ProcessEvent(click);
}

TEST_F(PageStyle, ClickInTheFoldMarginFoldsTheDataTable) {
  load(DOCUMENT);
  // Margin 1 must be the 16-pixel, click-sensitive fold margin before clicks in it can mean
  // anything.
  ASSERT_EQ(m_editor->GetMarginWidth(1), 16);
  ASSERT_TRUE(m_editor->GetMarginSensitive(1));
  m_editor->Colourise(0, -1);
  ASSERT_TRUE(m_editor->GetFoldLevel(0) & wxSTC_FOLDLEVELHEADERFLAG);
  ASSERT_TRUE(m_editor->GetFoldExpanded(0));

  // Beside a line that heads no fold, or in another margin: nothing.
  m_editor->MarkerAdd(3, 1);
  clickMargin(m_editor, 1, 3);
  clickMargin(m_editor, 0, 0);
  clickMargin(m_editor, 2, 0);
  EXPECT_TRUE(m_editor->GetFoldExpanded(0));

  clickMargin(m_editor, 1, 0);
  EXPECT_FALSE(m_editor->GetFoldExpanded(0));
  EXPECT_FALSE(m_editor->GetLineVisible(1));
  clickMargin(m_editor, 1, 0);
  EXPECT_TRUE(m_editor->GetFoldExpanded(0));
  EXPECT_TRUE(m_editor->GetLineVisible(1));
}

TEST_F(PageStyle, ToggleFoldFoldsTheBlockAroundTheCaret) {
  load(DOCUMENT);
  m_editor->Colourise(0, -1);
  m_editor->GotoLine(1);
  command(ID_TOGGLE_FOLD);
  EXPECT_FALSE(m_editor->GetFoldExpanded(0));
  command(ID_TOGGLE_FOLD);
  EXPECT_TRUE(m_editor->GetFoldExpanded(0));
  // Outside any block nothing folds.
  m_editor->GotoLine(3);
  command(ID_TOGGLE_FOLD);
  EXPECT_TRUE(m_editor->GetFoldExpanded(0));
}

} // namespace
