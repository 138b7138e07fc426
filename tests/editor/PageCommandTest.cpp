/*
 * Tests the command handling of the editor page through the PageFixture helpers, which provide the
 * page, its editor, load, text, command and the menu item states. The tests cover templates and
 * their line ends, the goto dialog, bookmarks, brace matching and the bad-brace mark as drawn on
 * screen, and the character picker. They also cover view settings stored in the preference file,
 * the context menu, enabled states following the editor, indentation, the message board and the
 * page's editor queries. Modal dialogs are answered through ModalAnswers, whose callback decides
 * each dialog's result.
 */
#include "PageFixture.h"

#include "CharPickerDlg.h"
#include "CommandIds.h"
#include "EventPump.h"
#include "FileTestHelpers.h"
#include "GtkShown.h"
#include "MainFrame.h"
#include "MessageBoard.h"
#include "PreferenceRecords.h"
#include "ShellGlobals.h"
#include "myGotoDlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/stc/stc.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using PageCommand = PageFixture;

// The text the empty-GUI template is expected to insert: the data table first, then the window.
const std::string DATATABLE = "datatable {\n    int i [0 : 100] = 1 channel 1;\n}\n";
const std::string WINDOW = "window \"Main\" [600 : 600] {\n    page \"First\" {\n        vframe "
                           "\"Frame\" expand stretch {\n        }\n    }\n}\n";

// Replaces each '\n' with eol. For example, "a\nb" with "\r\n" becomes "a\r\nb".
std::string withLineEnds(std::string text, const std::string& eol) {
  std::string out;
  for (const char c : text)
    out += c == '\n' ? eol : std::string(1, c);
  return out;
}

std::string numberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += "line " + std::to_string(i) + "\n";
  return text;
}

TEST_F(PageCommand, EmptyGuiInsertsTheDataTableThenTheWindow) {
  command(ID_TEMPLATE_EMPTY_GUI);
  EXPECT_EQ(text(), DATATABLE + WINDOW);
  // The caret ends up after the inserted text.
  EXPECT_EQ(m_editor->GetCurrentPos(), m_editor->GetLength());
}

TEST_F(PageCommand, TemplatesTakeTheLineEndsOfACrLfDocument) {
  load("// head\r\n");
  m_editor->DocumentEnd();
  // The caret is at the end of a CRLF document, so the template must be inserted with CRLF ends.
  command(ID_TEMPLATE_EMPTY_GUI);
  EXPECT_EQ(text(), "// head\r\n" + withLineEnds(DATATABLE + WINDOW, "\r\n"));
  EXPECT_EQ(m_editor->GetCurrentPos(), m_editor->GetLength());
}

struct TemplateCase {
  int id;
  const char* text;
};

class PageTemplate : public PageFixture, public testing::WithParamInterface<TemplateCase> {};

TEST_P(PageTemplate, GoesInTheMiddleOfALineUnchanged) {
  load("ab\n");
  // Position 1 lies between "a" and "b". The template goes in verbatim even mid-line, and the
  // status text must not change.
  m_editor->GotoPos(1);
  const std::string before = g_statustext.utf8_string();
  command(GetParam().id);
  EXPECT_EQ(text(), std::string("a") + GetParam().text + "b\n");
  EXPECT_EQ(g_statustext.utf8_string(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PageTemplate,
    testing::Values(
        TemplateCase{ID_TEMPLATE_WINDOW, "window \"Main\" [600 : 600] {\n}\n"},
        TemplateCase{ID_TEMPLATE_PAGE, "page \"Page\" {\n}\n"},
        TemplateCase{ID_TEMPLATE_FRAME, "vframe \"Frame\" expand stretch {\n}\n"},
        TemplateCase{ID_TEMPLATE_SLIDER,
                     "hslider \"Slider\" id SLIDER [0 : 100] = 0 {\n    i = SLIDER;\n}\n"},
        TemplateCase{ID_TEMPLATE_BUTTON, "button \"Button\" {\n    i = 0;\n}\n"},
        TemplateCase{ID_TEMPLATE_COMBO, "combo \"Button\" id COMBO [\"Item1\", \"Item2\"] = 0 "
                                        "{\n    i = COMBO;\n}\n"},
        TemplateCase{ID_TEMPLATE_TEXT, "text \"Text\" id TEXT [0 : 100] = 0 {\n    i = TEXT;\n}\n"},
        TemplateCase{ID_TEMPLATE_KEYBOARD,
                     "keyboard \"Keyboard\" id KEYB [0 : 10] base 21 notes 74\n    breakpoints "
                     "[1 = 5, 20 = 5, 43 = 6.2, 62 = 0.9] {\n    i = KEYB[KEYB_current];\n}\n"},
        TemplateCase{ID_TEMPLATE_ENVELOPE,
                     "envelope \"Envelope\" id ENVELOPE\n    [0, 10, 1.5, 2, 2.5, 20, 0.2 , 10, 2, "
                     "11, 0.4] = 2{\n    i = ENVELOPE[ENVELOPE_current];\n}\n"}));

// ID_RUN is not handled by the page, so it reaches the fallback that reports it.
TEST_F(PageCommand, UnknownIdSaysCommandNotImplemented) {
  g_statustext = "Ready";
  wxCommandEvent run(wxEVT_MENU, ID_RUN);
  m_page->OnMainFrameEvent(run);
  EXPECT_EQ(g_statustext.utf8_string(), "Command not implemented");
}

struct GotoCase {
  int typed;
  int line;
  int firstVisible;
};

class PageGoto : public PageFixture, public testing::WithParamInterface<GotoCase> {};

TEST_P(PageGoto, MovesTheCaretAndScrollsTheLineToThirdPlace) {
  load(numberedLines(200));
  ASSERT_LT(m_editor->LinesOnScreen(), 40);
  auto* dialog = findChild<myGotoDlg>(m_page);
  ASSERT_NE(dialog, nullptr);
  dialog->SetPosition(GetParam().typed);
  ModalAnswers answers([](wxDialog*) { return wxID_OK; });
  command(ID_GOTO_LINE);
  // Exactly one dialog must have been answered, which shows the command opened the goto dialog
  // once.
  EXPECT_EQ(answers.shown(), 1);
  EXPECT_EQ(m_editor->GetCurrentLine(), GetParam().line);
  EXPECT_EQ(m_editor->GetFirstVisibleLine(), GetParam().firstVisible);
}

INSTANTIATE_TEST_SUITE_P(Rows, PageGoto,
                         testing::Values(GotoCase{150, 149, 147}, GotoCase{0, 0, 0},
                                         GotoCase{-5, 0, 0}, GotoCase{1, 0, 0}));

TEST_F(PageCommand, CancelledGotoLeavesTheCaret) {
  load(numberedLines(50));
  m_editor->GotoLine(10);
  findChild<myGotoDlg>(m_page)->SetPosition(30);
  ModalAnswers answers([](wxDialog*) { return wxID_CANCEL; });
  command(ID_GOTO_LINE);
  EXPECT_EQ(m_editor->GetCurrentLine(), 10);
}

TEST_F(PageCommand, NextBookmarkWrapsAndIgnoresTheCaretLine) {
  load(numberedLines(10));
  EXPECT_FALSE(itemState(ID_BOOKMARK_NEXT).enabled);
  m_editor->GotoLine(2);
  command(ID_BOOKMARK_TOGGLE);
  // Only the caret line is marked: nothing moves.
  command(ID_BOOKMARK_NEXT);
  EXPECT_EQ(m_editor->GetCurrentLine(), 2);
  command(ID_BOOKMARK_PREVIOUS);
  EXPECT_EQ(m_editor->GetCurrentLine(), 2);

  m_editor->GotoLine(7);
  command(ID_BOOKMARK_TOGGLE);
  EXPECT_TRUE(itemState(ID_BOOKMARK_NEXT).enabled);
  m_editor->GotoLine(8);
  command(ID_BOOKMARK_NEXT);
  EXPECT_EQ(m_editor->GetCurrentLine(), 2); // wrapped
  command(ID_BOOKMARK_NEXT);
  EXPECT_EQ(m_editor->GetCurrentLine(), 7);
  m_editor->GotoLine(1);
  command(ID_BOOKMARK_PREVIOUS);
  EXPECT_EQ(m_editor->GetCurrentLine(), 7); // wrapped backwards

  command(ID_BOOKMARK_TOGGLE); // off on line 7
  // MarkerNext returns -1 when no marker of the mask exists from the given line onwards.
  EXPECT_EQ(m_editor->MarkerNext(3, 2), -1);
  command(ID_BOOKMARK_CLEAR_ALL);
  EXPECT_EQ(m_editor->MarkerNext(0, 2), -1);
  EXPECT_FALSE(itemState(ID_BOOKMARK_CLEAR_ALL).enabled);
}

// The selection covers only the text between the braces. An empty pair selects nothing and leaves
// the caret at 0.
TEST_F(PageCommand, MatchBraceSelectsTheTextBetweenTheBraces) {
  load("{ab}\n");
  m_editor->GotoPos(0);
  command(ID_MATCH_BRACE);
  EXPECT_EQ(m_editor->GetSelectedText(), "ab");

  load("{}\n");
  m_editor->GotoPos(0);
  command(ID_MATCH_BRACE);
  EXPECT_EQ(m_editor->GetSelectedText(), "");
  EXPECT_EQ(m_editor->GetCurrentPos(), 0);
}

// The editor as its window shows it.
wxImage shownEditor(wxStyledTextCtrl* editor) {
  // Refresh, Update and the pump bring the window's painting up to date before its pixels are
  // copied from the screen.
  editor->Refresh();
  editor->Update();
  EventPump::pumpFor(std::chrono::milliseconds(100));
  const wxSize size = editor->GetClientSize();
  wxBitmap shot(size);
  {
    // The inner scope destroys both DCs before ConvertToImage, which releases the bitmap from the
    // memory DC.
    wxClientDC window(editor);
    wxMemoryDC memory(shot);
    memory.Blit(0, 0, size.x, size.y, &window, 0, 0);
  }
  return shot.ConvertToImage();
}

// The cell of the character at a position as shown.
wxImage characterCell(const wxImage& shown, wxStyledTextCtrl* editor, int position) {
  const wxPoint at = editor->PointFromPosition(position);
  // The cell's width is measured up to the next character's x, so position + 1 must be on the same
  // line.
  const int width = editor->PointFromPosition(position + 1).x - at.x;
  return shown.GetSubImage(
      wxRect(at.x, at.y, width, editor->TextHeight(editor->LineFromPosition(position))));
}

// Rows of a cell that hold a pixel which is not white: the glyph's height.
int inkRows(const wxImage& cell) {
  // Any channel below 200 counts as ink. Equal ink rows for two glyph cells mean the glyphs are
  // drawn at the same height.
  int rows = 0;
  for (int y = 0; y < cell.GetHeight(); ++y) {
    bool ink = false;
    for (int x = 0; x < cell.GetWidth(); ++x)
      ink = ink || cell.GetRed(x, y) < 200 || cell.GetGreen(x, y) < 200 || cell.GetBlue(x, y) < 200;
    rows += ink ? 1 : 0;
  }
  return rows;
}

bool holdsColour(const wxImage& cell, const wxColour& colour) {
  for (int y = 0; y < cell.GetHeight(); ++y)
    for (int x = 0; x < cell.GetWidth(); ++x)
      if (cell.GetRed(x, y) == colour.Red() && cell.GetGreen(x, y) == colour.Green() &&
          cell.GetBlue(x, y) == colour.Blue())
        return true;
  return false;
}

bool samePixels(const wxImage& a, const wxImage& b) {
  // The sizes are compared first, so std::equal never reads past the end of b's 3 bytes per pixel.
  return a.GetSize() == b.GetSize() &&
         std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

struct TextChange {
  const char* name;
  std::function<void(MainFrame*, wxStyledTextCtrl*)> change;
};

// gtest calls this to print a parameter in failure output.
void PrintTo(const TextChange& change, std::ostream* out) { *out << change.name; }

class BraceMark : public PageFixture, public testing::WithParamInterface<TextChange> {};

// A closing brace at the caret gets the bad-brace mark: drawn as large as the
// text in its own colour, and gone once the text changes, on a page reset to
// an untitled one too. The caret stands on another line, off the marked one.
TEST_P(BraceMark, ShowsInThePageFontUntilTheTextChanges) {
  // A large font makes a mark drawn in a different size show a different number of ink rows.
  g_EditorPrefs.fontSize = 16;
  load("}}\n\n");
  m_editor->GotoPos(0);
  // The first brace has no partner, so matching from it marks it as a bad brace.
  command(ID_MATCH_BRACE);
  // Position 3 is the empty line after "}}\n", which keeps the caret off the marked line.
  m_editor->GotoPos(3);
  const wxColour bad = m_editor->StyleGetForeground(wxSTC_STYLE_BRACEBAD);
  wxImage shown = shownEditor(m_editor);
  const wxImage marked = characterCell(shown, m_editor, 0);
  const wxImage plain = characterCell(shown, m_editor, 1);
  EXPECT_EQ(inkRows(marked), inkRows(plain));
  EXPECT_TRUE(holdsColour(marked, bad));
  EXPECT_FALSE(holdsColour(plain, bad));

  GetParam().change(m_page, m_editor);
  // Both braces must stay at positions 0 and 1 so their cells can be compared after the change.
  ASSERT_EQ(m_editor->GetTextRange(0, 2), "}}");
  m_editor->GotoPos(m_editor->GetLength());
  shown = shownEditor(m_editor);
  EXPECT_FALSE(holdsColour(characterCell(shown, m_editor, 0), bad));
  // After the change, the first brace must be drawn exactly like the unmarked one next to it.
  EXPECT_TRUE(samePixels(characterCell(shown, m_editor, 0), characterCell(shown, m_editor, 1)));
}

INSTANTIATE_TEST_SUITE_P(Changes, BraceMark,
                         testing::Values(TextChange{"Typing",
                                                    [](MainFrame*, wxStyledTextCtrl* editor) {
                                                      editor->GotoPos(editor->GetLength());
                                                      editor->AddText("x");
                                                    }},
                                         TextChange{"ResetToUntitled",
                                                    [](MainFrame* page, wxStyledTextCtrl* editor) {
                                                      // Reset empties the page, and retyping the same text
                                                      // restores the layout, so only the mark can differ.
                                                      page->Reset();
                                                      editor->AddText("}}\n\n");
                                                    }}),
                         [](const testing::TestParamInfo<TextChange>& row) {
                           // The row's name becomes the name of the test instance.
                           return std::string(row.param.name);
                         });

TEST_F(PageCommand, CharacterTablePickInsertsUtf8) {
  load("");
  ModalAnswers answers([](wxDialog* dialog) {
    // Any dialog other than the picker is cancelled.
    if (!dynamic_cast<CharPickerDlg*>(dialog))
      return static_cast<int>(wxID_CANCEL);
    // The grid work is posted with CallAfter so it runs inside the picker's own modal loop.
    wxTheApp->CallAfter([dialog] {
      auto* grid = findChild<wxGrid>(dialog);
      // The grid is laid out 16 to a row: 0xE9 gives row 14 and column 9.
      grid->SetGridCursor(0xE9 / 16, 0xE9 % 16);
      auto* pick = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK));
      wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
      click.SetEventObject(pick);
      pick->GetEventHandler()->ProcessEvent(click);
    });
    return static_cast<int>(wxID_NONE);
  });
  command(ID_CHAR_TABLE);
  EXPECT_EQ(answers.shown(), 1);
  // The picked code is inserted as its two-byte UTF-8 encoding, not as a single raw byte.
  EXPECT_EQ(text(), "\xC3\xA9");
}

TEST_F(PageCommand, CancelledCharacterTableInsertsNothing) {
  load("x");
  ModalAnswers answers([](wxDialog*) { return wxID_CANCEL; });
  command(ID_CHAR_TABLE);
  EXPECT_EQ(text(), "x");
}

TEST_F(PageCommand, ShowWhiteSpaceIsStoredAtOnce) {
  load("a b\n");
  EXPECT_FALSE(itemState(ID_SHOW_WHITESPACE).checked);
  command(ID_SHOW_WHITESPACE);
  EXPECT_NE(m_editor->GetViewWhiteSpace(), wxSTC_WS_INVISIBLE);
  EXPECT_TRUE(itemState(ID_SHOW_WHITESPACE).checked);
  EXPECT_TRUE(g_EditorPrefs.whiteSpace);
  // The setting must already be in the preference file in the home folder. The search starts at
  // the [Editor/GUI] group so that a key elsewhere does not count.
  const std::string store = readFile(std::string(wxGetHomeDir().utf8_str()) + "/.vorlaControl");
  const size_t group = store.find("[Editor/GUI]");
  ASSERT_NE(group, std::string::npos) << store;
  EXPECT_NE(store.find("WhiteSpace=1", group), std::string::npos) << store;

  // A page made afterwards shows white space from the start.
  auto* later =
      new MainFrame(m_frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0);
  EXPECT_NE(later->GetEditor()->GetViewWhiteSpace(), wxSTC_WS_INVISIBLE);
  later->Destroy();

  command(ID_SHOW_EOL);
  EXPECT_TRUE(m_editor->GetViewEOL());
  EXPECT_TRUE(g_EditorPrefs.displayEOL);
  EXPECT_NE(
      readFile(std::string(wxGetHomeDir().utf8_str()) + "/.vorlaControl").find("DisplayEOL=1"),
      std::string::npos);
}

TEST_F(PageCommand, ContextMenuCopiesLabelsWithoutAccelerators) {
  const wxMenu* menu = m_page->GetContextMenu();
  std::vector<std::string> labels;
  for (const wxMenuItem* item : menu->GetMenuItems())
    labels.push_back(item->IsSeparator() ? "-" : item->GetItemLabel().utf8_string());
  const std::vector<std::string> expected = {
      "Cu&t", "&Copy", "&Paste", "&Delete", "-", "&Match brace", "&Goto ...", "-", "&Select line"};
  EXPECT_EQ(labels, expected);
  // The labels keep their "&" mnemonics, but no item may carry an accelerator.
  EXPECT_EQ(itemsWithAccelerators(*menu), std::vector<std::string>{});
}

TEST_F(PageCommand, RightClickOnThePagePopsTheContextMenuUp) {
  int opened = 0;
  m_frame->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
    if (event.GetMenu() == m_page->GetContextMenu())
      ++opened;
    // Skip lets other handlers of the menu-open event still run.
    event.Skip();
  });
  // The popup runs its own loop: close it from there.
  wxTheApp->CallAfter([] { wxUIActionSimulator().Char(WXK_ESCAPE); });
  wxMouseEvent rightUp(wxEVT_RIGHT_UP);
  rightUp.SetPosition(wxPoint(40, 40));
  m_page->GetEventHandler()->ProcessEvent(rightUp);
  EXPECT_EQ(opened, 1);
}

TEST_F(PageCommand, UpdateRulesFollowTheEditor) {
  // An empty document disables select all, goto and line-end conversion, while indenting and
  // templates stay enabled.
  EXPECT_FALSE(itemState(wxID_SELECTALL).enabled);
  EXPECT_FALSE(itemState(ID_GOTO_LINE).enabled);
  EXPECT_FALSE(itemState(ID_CONVERT_EOL).enabled);
  EXPECT_TRUE(itemState(ID_INDENT_MORE).enabled);
  EXPECT_TRUE(itemState(ID_TEMPLATE_EMPTY_GUI).enabled);
  load("one\ntwo\n");
  EXPECT_TRUE(itemState(wxID_SELECTALL).enabled);
  EXPECT_TRUE(itemState(ID_GOTO_LINE).enabled);
  EXPECT_TRUE(itemState(ID_CONVERT_EOL).enabled);
  EXPECT_FALSE(itemState(wxID_CUT).enabled);
  EXPECT_FALSE(itemState(wxID_REDO).enabled);
  command(ID_SELECT_LINE);
  EXPECT_EQ(m_editor->GetSelectedText(), "one\n");
  EXPECT_TRUE(itemState(wxID_COPY).enabled);
  command(wxID_CLEAR);
  EXPECT_EQ(text(), "two\n");
  command(wxID_UNDO);
  EXPECT_EQ(text(), "one\ntwo\n");
  EXPECT_TRUE(itemState(wxID_REDO).enabled);
  // Read-only disables the commands that change text. It is switched off again so the rest of the
  // fixture sees a writable editor.
  m_editor->SetReadOnly(true);
  EXPECT_FALSE(itemState(ID_INDENT_LESS).enabled);
  EXPECT_FALSE(itemState(ID_CONVERT_EOL).enabled);
  m_editor->SetReadOnly(false);
}

TEST_F(PageCommand, IndentCommandsIndentTheSelectedLines) {
  load("a\nb\n");
  // The selection 0 to 3 reaches into the second line, so both lines are indented by four spaces.
  m_editor->SetSelection(0, 3);
  command(ID_INDENT_MORE);
  EXPECT_EQ(text(), "    a\n    b\n");
  command(ID_INDENT_LESS);
  EXPECT_EQ(text(), "a\nb\n");
}

TEST_F(PageCommand, BoardTakesAndLosesMessages) {
  auto* board = findChild<MessageBoard>(m_page);
  ASSERT_NE(board, nullptr);
  m_page->AppendMessageOnBoard("line 3:1: unexpected token");
  // Messages are appended in order, so the second one is at index 1.
  m_page->AppendMessageOnBoard("Compilation started");
  EXPECT_EQ(board->GetCount(), 2u);
  EXPECT_EQ(board->GetString(1), "Compilation started");
  command(ID_CLEAR_BOARD);
  EXPECT_EQ(board->GetCount(), 0u);
  m_page->AppendMessageOnBoard("again");
  m_page->ResetBoard();
  EXPECT_EQ(board->GetCount(), 0u);
}

TEST_F(PageCommand, PreferencesDialogSettingsReachThePage) {
  g_EditorPrefs.whiteSpace = true;
  m_page->ViewWS(true);
  EXPECT_EQ(m_editor->GetViewWhiteSpace(), wxSTC_WS_VISIBLEALWAYS);
  g_EditorPrefs.whiteSpace = false;
  m_page->ViewWS(false);
  EXPECT_EQ(m_editor->GetViewWhiteSpace(), wxSTC_WS_INVISIBLE);
  m_page->DisplayEOL(true);
  EXPECT_TRUE(m_editor->GetViewEOL());
  m_page->StyleSetSize(17);
  EXPECT_EQ(m_editor->StyleGetSize(5), 17);
  EXPECT_EQ(m_editor->StyleGetSize(19), 17);
  EXPECT_NE(m_editor->StyleGetSize(20), 17); // no slot of the language
}

TEST_F(PageCommand, QueriesAnswerFromTheEditor) {
  // An empty editor has one line and no characters.
  EXPECT_EQ(m_page->TotalLines(), 1);
  EXPECT_EQ(m_page->TotalChars(), 0);
  load(numberedLines(100));
  EXPECT_EQ(m_page->TotalLines(), 101);
  EXPECT_EQ(m_page->TotalChars(), m_editor->GetLength());
  EXPECT_FALSE(m_page->GetOvertype());
  m_page->GotoLine(20);
  EXPECT_EQ(m_page->GetCurrentLine(), 20);
  EXPECT_EQ(m_page->GetCurrentPos(), m_page->PositionFromLine(20));
  const int first = m_page->GetFirstVisibleLine();
  // LineScroll(0, 3) scrolls three lines down, which a 101-line document has room for.
  m_page->LineScroll(0, 3);
  EXPECT_EQ(m_page->GetFirstVisibleLine(), first + 3);
}

} // namespace
