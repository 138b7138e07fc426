/*
 * Tests the page's find and replace commands by filling its search dialog directly and sending
 * menu commands, with every modal dialog answered through ModalAnswers. The dialog's own modal run
 * gets a chosen button and has its title logged, which shows whether it ran as Find or as Find and
 * Replace. Message boxes are recorded by title and text and answered OK. Parameter tables cover
 * the selected match, the message shown and the text replace-all leaves. Single tests cover
 * sequences whose result depends on earlier commands, focus, and which commands are enabled.
 */
#include "PageFixture.h"

#include "CommandIds.h"
#include "MainFrame.h"
#include "myFindReplaceDlg.h"

#include <wx/msgdlg.h>
#include <wx/stc/stc.h>

#include <string>
#include <vector>

namespace {

struct Message {
  std::string title;
  std::string text;
  bool operator==(const Message& other) const { return title == other.title && text == other.text; }
};

// Lets googletest print a Message readably in failure output.
void PrintTo(const Message& message, std::ostream* out) {
  *out << "\"" << message.title << "\": \"" << message.text << "\"";
}

// A page with its search dialog, which the tests fill as a user would; the
// dialog's modal run is answered with a chosen button, message boxes with OK.
class PageSearch : public PageFixture {
protected:
  void SetUp() override {
    PageFixture::SetUp();
    // The search dialog is a child of the page, found depth first; every test needs it, so a
    // missing one stops the test.
    m_dialog = findChild<myFindReplaceDlg>(m_page);
    ASSERT_NE(m_dialog, nullptr);
  }

  void setText(const std::string& utf8, int caret) {
    m_editor->SetText(wxString::FromUTF8(utf8));
    // The caret is a byte position, since the editor counts UTF-8 bytes.
    m_editor->GotoPos(caret);
  }

  void search(const std::string& text, int flags, const std::string& replacement = "") {
    m_dialog->SetFindString(wxString::FromUTF8(text));
    m_dialog->SetReplaceString(wxString::FromUTF8(replacement));
    m_dialog->SetFlags(flags);
  }

  // Runs a page command; the search dialog ends with dialogAnswer. Returns the
  // message boxes shown.
  std::vector<Message> run(int id, int dialogAnswer = wxID_CANCEL) {
    std::vector<Message> shown;
    // The hook lives only for this command, so only dialogs shown while it runs are answered.
    ModalAnswers answers([&](wxDialog* dialog) {
      if (dialog == m_dialog) {
        m_dialogModes.push_back(m_dialog->GetTitle().utf8_string());
        return dialogAnswer;
      }
      // Any other dialog must be a message box; one that is not fails the test but is still
      // answered OK.
      const auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
      EXPECT_NE(box, nullptr);
      if (box)
        shown.push_back({box->GetTitle().utf8_string(), box->GetMessage().utf8_string()});
      return static_cast<int>(wxID_OK);
    });
    command(id);
    return shown;
  }

  std::pair<int, int> selection() const {
    return {m_editor->GetSelectionStart(), m_editor->GetSelectionEnd()};
  }

  myFindReplaceDlg* m_dialog = nullptr;
  std::vector<std::string> m_dialogModes;
};

// One find: text and caret before, the command and search settings, and the selection expected
// after, in byte positions.
struct FindCase {
  const char* name;
  const char* text;
  int caret;
  int command;
  const char* search;
  int flags;
  int selStart;
  int selEnd;
};

class PageFindTable : public PageSearch, public testing::WithParamInterface<FindCase> {};

TEST_P(PageFindTable, SelectsTheWholeMatch) {
  const FindCase& c = GetParam();
  setText(c.text, c.caret);
  search(c.search, c.flags);
  EXPECT_TRUE(run(c.command).empty());
  EXPECT_EQ(selection(), std::make_pair(c.selStart, c.selEnd));
  // The caret must end at the match's end, not at its start.
  EXPECT_EQ(m_editor->GetCurrentPos(), c.selEnd);
}

constexpr int DOWN = FIND_FLAG_DOWN;

template <typename Case> std::string caseName(const testing::TestParamInfo<Case>& param) {
  // The case name becomes the test name, so it must be unique and hold only letters, digits and
  // underscores.
  return param.param.name;
}

// With the caret at 7, the end of "ab x ab", no match follows, so Next wraps to 0..2; in the
// non-ASCII case each é is two UTF-8 bytes, so été spans bytes 3 to 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageFindTable,
    testing::Values(
        FindCase{"NextFindsTheFollowingOne", "ab x ab", 1, ID_FIND_NEXT, "ab", DOWN, 5, 7},
        FindCase{"NextWrapsToTheFirst", "ab x ab", 7, ID_FIND_NEXT, "ab", DOWN, 0, 2},
        FindCase{"NextFindsTheOnlyOneAgain", "x ab x", 4, ID_FIND_NEXT, "ab", DOWN, 2, 4},
        FindCase{"WholeWordSkipsPrint", "print int", 0, ID_FIND_NEXT, "int",
                 DOWN | FIND_FLAG_WHOLEWORD, 6, 9},
        FindCase{"MatchCaseSkipsCapital", "Int int", 0, ID_FIND_NEXT, "int",
                 DOWN | FIND_FLAG_MATCHCASE, 4, 7},
        FindCase{"WithoutMatchCaseCapitalCounts", "Int int", 0, ID_FIND_NEXT, "int", DOWN, 0, 3},
        FindCase{"RegexSelectsTheWholeMatch", "xx a123 yy", 0, ID_FIND_NEXT, "a[0-9]+",
                 DOWN | FIND_FLAG_REGEX, 3, 7},
        FindCase{"NonAsciiSelectsItsBytes", "le \xC3\xA9t\xC3\xA9 ici", 0, ID_FIND_NEXT,
                 "\xC3\xA9t\xC3\xA9", DOWN, 3, 8},
        FindCase{"PreviousFindsTheOneBefore", "ab ab ab", 8, ID_FIND_PREVIOUS, "ab", DOWN, 6, 8},
        FindCase{"PreviousWrapsToTheLast", "x ab ab", 1, ID_FIND_PREVIOUS, "ab", DOWN, 5, 7},
        FindCase{"PreviousKeepsMatchCase", "int Int", 7, ID_FIND_PREVIOUS, "int",
                 DOWN | FIND_FLAG_MATCHCASE, 0, 3},
        FindCase{"PreviousKeepsWholeWord", "int print", 9, ID_FIND_PREVIOUS, "int",
                 FIND_FLAG_WHOLEWORD, 0, 3},
        FindCase{"PreviousKeepsRegex", "a1 a22 b", 8, ID_FIND_PREVIOUS, "a[0-9]+",
                 DOWN | FIND_FLAG_REGEX, 3, 6}),
    caseName<FindCase>);

TEST_F(PageSearch, PreviousAfterNextFindsTheOneBeforeTheSelectedMatch) {
  // Caret 2 lies inside a1, so Next selects a22 at 3..6; Previous then searches back from that
  // selection and finds a1.
  setText("a1 a22 a333", 2);
  search("a[0-9]+", DOWN | FIND_FLAG_REGEX);
  run(ID_FIND_NEXT);
  EXPECT_EQ(selection(), std::make_pair(3, 6));
  run(ID_FIND_PREVIOUS);
  EXPECT_EQ(selection(), std::make_pair(0, 2));
  run(ID_FIND_PREVIOUS); // none before: wraps to the last
  EXPECT_EQ(selection(), std::make_pair(7, 11));
}

TEST_F(PageSearch, FindTakesTheSelectionAndSearchesOnFind) {
  setText("foo bar foo", 0);
  m_editor->SetSelection(0, 3);
  // OK ends the dialog, which takes the selected foo as its string and searches from the caret at
  // 3, selecting the second foo at 8..11.
  run(wxID_FIND, wxID_OK);
  EXPECT_EQ(m_dialog->GetFindString(), "foo");
  EXPECT_EQ(m_dialogModes, std::vector<std::string>{"Find"});
  EXPECT_EQ(selection(), std::make_pair(8, 11));

  run(wxID_FIND, wxID_CANCEL); // nothing else happens
  EXPECT_EQ(selection(), std::make_pair(8, 11));
}

struct MessageCase {
  const char* name;
  int command;
  int dialogAnswer;
  const char* search;
  Message expected;
};

class PageMessageTable : public PageSearch, public testing::WithParamInterface<MessageCase> {};

TEST_P(PageMessageTable, ShowsTheMessage) {
  const MessageCase& c = GetParam();
  setText("a b a", 0);
  search(c.search, DOWN, "c");
  // Only Replace itself sets replace mode, so other commands need that earlier cancelled run to
  // start from the same state.
  if (c.command != ID_REPLACE)
    run(ID_REPLACE, wxID_CANCEL); // replace mode on, nothing done
  EXPECT_EQ(run(c.command, c.dialogAnswer), std::vector<Message>{c.expected});
}

// The message every command gives for an empty search string, replace-all included.
const Message EMPTY{"Find string", "Can't find anything with empty string"};

// Replace-all reports the same message whether or not anything matched, as the zz case shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageMessageTable,
    testing::Values(
        MessageCase{"EmptyNext", ID_FIND_NEXT, wxID_CANCEL, "", EMPTY},
        MessageCase{"EmptyPrevious", ID_FIND_PREVIOUS, wxID_CANCEL, "", EMPTY},
        MessageCase{"EmptyReplaceAgain", ID_REPLACE_AGAIN, wxID_CANCEL, "", EMPTY},
        MessageCase{"EmptyReplaceAll", ID_REPLACE, ID_REPLACE_ALL, "", EMPTY},
        MessageCase{"MissingNext",
                    ID_FIND_NEXT,
                    wxID_CANCEL,
                    "zz",
                    {"Find string", "Can't anymore find the string: \"zz\""}},
        MessageCase{"MissingPrevious",
                    ID_FIND_PREVIOUS,
                    wxID_CANCEL,
                    "zz",
                    {"Find string", "Can't anymore find the string: \"zz\""}},
        MessageCase{"MissingReplaceAgain",
                    ID_REPLACE_AGAIN,
                    wxID_CANCEL,
                    "zz",
                    {"Replace string", "Can't anymore find the string: \"zz\""}},
        MessageCase{"ReplaceAllDone",
                    ID_REPLACE,
                    ID_REPLACE_ALL,
                    "a",
                    {"Replace string", "All occurence of text \"a\" have been replaced"}},
        MessageCase{"ReplaceAllOfNothing",
                    ID_REPLACE,
                    ID_REPLACE_ALL,
                    "zz",
                    {"Replace string", "All occurence of text \"zz\" have been replaced"}}),
    caseName<MessageCase>);

TEST_F(PageSearch, OnlyASearchThatRanGivesTheEditorTheFocus) {
  setText("a b a", 0);
  // Focus is taken away first: the empty search stops at its message and leaves focus off, while
  // the missing zz still ran and gives it back.
  m_editor->SetSTCFocus(false);
  search("", DOWN);
  run(ID_FIND_NEXT);
  EXPECT_FALSE(m_editor->GetSTCFocus());
  search("zz", DOWN);
  run(ID_FIND_NEXT);
  EXPECT_TRUE(m_editor->GetSTCFocus());
}

TEST_F(PageSearch, ReplaceThenReplaceAgainGoesOnAfterEachReplacement) {
  setText("a b a", 0);
  search("a", DOWN, "aa");
  // Answering the dialog's run with ID_REPLACE replaces the first a after caret 0 and selects the
  // replacement.
  EXPECT_TRUE(run(ID_REPLACE, ID_REPLACE).empty());
  EXPECT_EQ(m_dialogModes, std::vector<std::string>{"Find and Replace"});
  EXPECT_EQ(text(), "aa b a");
  EXPECT_EQ(selection(), std::make_pair(0, 2));
  EXPECT_TRUE(run(ID_REPLACE_AGAIN).empty());
  EXPECT_EQ(text(), "aa b aa");
  EXPECT_EQ(selection(), std::make_pair(5, 7));
  const Message missing{"Replace string", "Can't anymore find the string: \"a\""};
  // No a follows position 7 and Replace again does not wrap to the start, so the message shows and
  // the text stays.
  EXPECT_EQ(run(ID_REPLACE_AGAIN), std::vector<Message>{missing});
  EXPECT_EQ(text(), "aa b aa");
}

TEST_F(PageSearch, ReplaceAllIsOneUndoStepAndEndsReplaceMode) {
  setText("a b a", 2);
  search("a", DOWN, "aa");
  run(ID_REPLACE, ID_REPLACE_ALL);
  EXPECT_EQ(text(), "aa b aa");
  // Replace-all ends replace mode, so Replace again changes nothing and shows no message.
  EXPECT_TRUE(run(ID_REPLACE_AGAIN).empty());
  EXPECT_EQ(text(), "aa b aa");
  // A single undo restores the text from before all replacements.
  m_editor->Undo();
  EXPECT_EQ(text(), "a b a");
}

// Text and caret before, search settings and replacement, and the text expected after replace-all.
struct ReplaceAllCase {
  const char* name;
  const char* text;
  int caret;
  const char* search;
  int flags;
  const char* replacement;
  const char* expected;
};

class PageReplaceAllTable : public PageSearch,
                            public testing::WithParamInterface<ReplaceAllCase> {};

TEST_P(PageReplaceAllTable, ReplacesEachMatchOnce) {
  const ReplaceAllCase& c = GetParam();
  setText(c.text, c.caret);
  search(c.search, c.flags, c.replacement);
  run(ID_REPLACE, ID_REPLACE_ALL);
  EXPECT_EQ(text(), c.expected);
}

constexpr int REGEX_DOWN = DOWN | FIND_FLAG_REGEX;

// Each match is replaced once whatever the caret or direction: aaaa holds two aa matches, giving
// aa, and replacements are not searched again. x* matches empty before a and before b, giving
// -a-b; in xab the x match and the empty match after it each give a dash.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageReplaceAllTable,
    testing::Values(
        ReplaceAllCase{"FromTheStart", "a b a", 0, "a", DOWN, "aa", "aa b aa"},
        ReplaceAllCase{"FromTheEnd", "a b a", 5, "a", DOWN, "aa", "aa b aa"},
        ReplaceAllCase{"Upwards", "a b a", 2, "a", 0, "aa", "aa b aa"},
        ReplaceAllCase{"Shrinking", "aaaa x aaaa", 6, "aa", DOWN, "a", "aa x aa"},
        ReplaceAllCase{"ShrinkingUpwards", "aaaa x aaaa", 6, "aa", 0, "a", "aa x aa"},
        ReplaceAllCase{"EmptyMatches", "ab", 0, "x*", REGEX_DOWN, "-", "-a-b"},
        ReplaceAllCase{"EmptyMatchesFromTheMiddle", "ab", 1, "x*", REGEX_DOWN, "-", "-a-b"},
        ReplaceAllCase{"EmptyMatchesBetweenOthers", "xab", 0, "x*", REGEX_DOWN, "-", "--a-b"},
        ReplaceAllCase{"EmptyMatchesUpwards", "ab", 2, "x*", FIND_FLAG_REGEX, "-", "-a-b"},
        ReplaceAllCase{"EmptyMatchesUpwardsFromTheMiddle", "ab", 1, "x*", FIND_FLAG_REGEX, "-",
                       "-a-b"},
        ReplaceAllCase{"NonAscii", "\xC3\xA9t\xC3\xA9 \xC3\xA9", 3, "\xC3\xA9", DOWN, "e", "ete e"},
        ReplaceAllCase{"WholeWords", "int print int", 4, "int", DOWN | FIND_FLAG_WHOLEWORD, "i",
                       "i print i"}),
    caseName<ReplaceAllCase>);

TEST_F(PageSearch, ReplaceAgainStepsOverAnEmptyMatch) {
  setText("ab", 0);
  search("x*", REGEX_DOWN, "-");
  // The first replace turns the empty match at 0 into a dash; Replace again skips the empty match
  // at the caret right after it and replaces the one before b.
  run(ID_REPLACE, ID_REPLACE);
  EXPECT_EQ(text(), "-ab");
  run(ID_REPLACE_AGAIN);
  EXPECT_EQ(text(), "-a-b");
}

TEST_F(PageSearch, ReplaceAgainWithoutReplaceDoesNothing) {
  setText("a b a", 0);
  search("a", DOWN, "c");
  run(wxID_FIND, wxID_CANCEL);
  // Only Find ran, so replace mode is off and Replace again neither changes text nor shows a
  // message.
  EXPECT_TRUE(run(ID_REPLACE_AGAIN).empty());
  // Replace-all still works afterwards and shows its one message.
  EXPECT_TRUE(run(ID_REPLACE, ID_REPLACE_ALL).size() == 1);
  EXPECT_EQ(text(), "c b c");
}

TEST_F(PageSearch, ReplaceAllOfAReadOnlyTextChangesNothing) {
  setText("a b a", 0);
  m_editor->SetReadOnly(true);
  search("a", DOWN, "c");
  // The read-only text still yields the one replace-all message but stays unchanged.
  EXPECT_EQ(run(ID_REPLACE, ID_REPLACE_ALL).size(), 1u);
  EXPECT_EQ(text(), "a b a");
}

TEST_F(PageSearch, CommandsNeedTextAndReplaceNeedsAnEditableOne) {
  const std::vector<int> finds{wxID_FIND, ID_FIND_NEXT, ID_FIND_PREVIOUS};
  const std::vector<int> replaces{ID_REPLACE, ID_REPLACE_AGAIN};
  const auto expectEnabled = [&](const std::vector<int>& ids, bool enabled) {
    for (const int id : ids)
      EXPECT_EQ(itemState(id).enabled, enabled) << id;
  };
  // Empty text disables every command, any text enables them all, and read-only disables only the
  // replace commands.
  expectEnabled(finds, false);
  expectEnabled(replaces, false);
  setText("a", 0);
  expectEnabled(finds, true);
  expectEnabled(replaces, true);
  m_editor->SetReadOnly(true);
  expectEnabled(finds, true);
  expectEnabled(replaces, false);
}

} // namespace
