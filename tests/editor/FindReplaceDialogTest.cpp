/*
 * Checks what the find-and-replace dialog does in each mode: which rows and buttons it shows,
 * which option boxes it disables, and how its flags word maps to check boxes and the direction
 * choice. It also checks which id each way of closing returns, and that the text accessors work on
 * a dialog that was never shown. Controls are found by label or type, and each modal showing is
 * driven by a ModalDriver step that inspects the running dialog and then clicks a button. A single
 * dialog object is reused across modes, so a layout must not linger into the next row.
 */
#include "CommandIds.h"
#include "ModalDriver.h"
#include "ShellGlobals.h"
#include "myFindReplaceDlg.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

namespace {

class FindReplaceDialogTest : public testing::Test {
protected:
  // The application name is set before each test builds a dialog.
  void SetUp() override { g_appname = APP_NAME; }
};

// What one layout shows.
struct LayoutCase {
  // mode is what ShowModal receives; the other fields are the expected title and the visibility of
  // each group.
  long mode;
  const char* title;
  bool replaceRow;
  bool replaceButtons;
  bool fileRows;
  bool wholeWord;
  bool subDirectories;
  bool direction;
};

// Holds what whatIsShown read from the running dialog, compared field by field with a LayoutCase.
struct Shown {
  std::string title;
  bool replaceRow = false;
  bool replaceButtons = false;
  bool fileRows = false;
  bool wholeWord = false;
  bool subDirectories = false;
  bool direction = false;
};

bool shown(const wxDialog& dialog, const char* label) {
  // A missing label fails the test and counts as hidden, so one absent control does not crash the
  // case.
  wxWindow* window = findChild<wxWindow>(dialog, label);
  EXPECT_NE(window, nullptr) << label;
  return window && window->IsShown();
}

Shown whatIsShown(const wxDialog& dialog) {
  Shown seen;
  seen.title = dialog.GetTitle().utf8_string();
  seen.replaceRow = shown(dialog, "Replace with:");
  // Both replace buttons must be visible for the group to count as shown.
  seen.replaceButtons = shown(dialog, "&Replace") && shown(dialog, "Replace &all");
  const bool directories = shown(dialog, "In directories:");
  // The directory and filespec rows are expected to show or hide together, so only one result is
  // kept.
  EXPECT_EQ(directories, shown(dialog, "With filespec:"));
  seen.fileRows = directories;
  seen.wholeWord = shown(dialog, "Whole &word");
  seen.subDirectories = shown(dialog, "Sub &directories");
  seen.direction = shown(dialog, "Direction");
  return seen;
}

TEST_F(FindReplaceDialogTest, EachModeShowsItsLayout) {
  // When FIND_MODE_REPLACE and FIND_MODE_FILES are both set, the replace layout wins. A mode of 0
  // gives the plain Find layout. The files layout trades Whole word and Direction for Sub
  // directories.
  const std::vector<LayoutCase> cases = {
      {wxDEFAULT_DIALOG_STYLE, "Find", false, false, false, true, false, true},
      {FIND_MODE_REPLACE, "Find and Replace", true, true, false, true, false, true},
      {FIND_MODE_REPLACE | FIND_MODE_FILES, "Find and Replace", true, true, false, true, false,
       true},
      {FIND_MODE_FILES, "Find in Files", false, false, true, false, true, false},
      {FIND_MODE_FILES, "Find in Files", false, false, true, false, true, false},
      {0, "Find", false, false, false, true, false, true},
  };
  myFindReplaceDlg dialog(nullptr);
  for (const LayoutCase& layout : cases) {
    SCOPED_TRACE(layout.mode);
    Shown seen;
    // The step records the layout while the dialog is running, then cancels so that ShowModal
    // returns.
    ModalDriver driver({[&](wxDialog& running) {
      seen = whatIsShown(running);
      clickButton(running, wxID_CANCEL);
    }});
    EXPECT_EQ(dialog.ShowModal(layout.mode), wxID_CANCEL);
    // Stops the test if the step never ran, since seen would still hold its defaults.
    ASSERT_EQ(driver.done(), 1u);
    EXPECT_EQ(seen.title, layout.title);
    EXPECT_EQ(seen.replaceRow, layout.replaceRow);
    EXPECT_EQ(seen.replaceButtons, layout.replaceButtons);
    EXPECT_EQ(seen.fileRows, layout.fileRows);
    EXPECT_EQ(seen.wholeWord, layout.wholeWord);
    EXPECT_EQ(seen.subDirectories, layout.subDirectories);
    EXPECT_EQ(seen.direction, layout.direction);
  }
}

TEST_F(FindReplaceDialogTest, ModeBitsDisableOptionsThatStillReportTheirState) {
  // All three boxes start checked, so each row can show that a disabled box still keeps its
  // checked state in the flags.
  myFindReplaceDlg dialog(nullptr, wxEmptyString, wxEmptyString,
                          FIND_FLAG_MATCHCASE | FIND_FLAG_WHOLEWORD | FIND_FLAG_REGEX);
  const struct {
    long mode;
    bool matchCase, wholeWord, regex;
  } cases[] = {
      {wxDEFAULT_DIALOG_STYLE, true, true, true},
      {FIND_MODE_NOMATCHCASE, false, true, true},
      {FIND_MODE_NOWHOLEWORD | FIND_MODE_REPLACE, true, false, true},
      {FIND_MODE_NOREGEX, true, true, false},
      {FIND_MODE_NOMATCHCASE | FIND_MODE_NOWHOLEWORD | FIND_MODE_NOREGEX, false, false, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.mode);
    // Direction is expected to stay enabled in every row; none of these mode bits touch it.
    bool matchCase = false, wholeWord = false, regex = false, direction = false;
    ModalDriver driver({[&](wxDialog& running) {
      matchCase = findChild<wxCheckBox>(running, "Match &case")->IsEnabled();
      wholeWord = findChild<wxCheckBox>(running, "Whole &word")->IsEnabled();
      regex = findChild<wxCheckBox>(running, "Regular &expression")->IsEnabled();
      direction = findChild<wxRadioBox>(running, "Direction")->IsEnabled();
      clickButton(running, wxID_CANCEL);
    }});
    dialog.ShowModal(row.mode);
    EXPECT_EQ(matchCase, row.matchCase);
    EXPECT_EQ(wholeWord, row.wholeWord);
    EXPECT_EQ(regex, row.regex);
    EXPECT_TRUE(direction);
    // No mode changes GetFlags, and FIND_FLAG_DOWN is present because the constructor selects
    // downwards.
    EXPECT_EQ(dialog.GetFlags(),
              FIND_FLAG_DOWN | FIND_FLAG_MATCHCASE | FIND_FLAG_WHOLEWORD | FIND_FLAG_REGEX);
  }
}

TEST_F(FindReplaceDialogTest, FlagsWordRoundTrips) {
  myFindReplaceDlg fresh(nullptr);
  EXPECT_EQ(fresh.GetFlags(), FIND_FLAG_DOWN);

  // The constructor sets the boxes but always selects "&Downwards".
  myFindReplaceDlg upwards(nullptr, wxEmptyString, wxEmptyString, FIND_FLAG_SUBDIRS);
  EXPECT_EQ(upwards.GetFlags(), FIND_FLAG_DOWN | FIND_FLAG_SUBDIRS);

  // Every single bit and two mixed words must round-trip through the controls; 0x1f sets all five
  // low bits at once.
  for (int flags : {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1f, 0x0e}) {
    fresh.SetFlags(flags);
    EXPECT_EQ(fresh.GetFlags(), flags);
  }
  // FIND_FLAG_MATCHCASE alone lacks FIND_FLAG_DOWN, so SetFlags also moves the direction choice to
  // upwards.
  fresh.SetFlags(FIND_FLAG_MATCHCASE);
  EXPECT_TRUE(findChild<wxCheckBox>(fresh, "Match &case")->GetValue());
  EXPECT_EQ(findChild<wxRadioBox>(fresh, "Direction")->GetSelection(), 0); // "&Upwards"
}

TEST_F(FindReplaceDialogTest, EveryWayOutReturnsItsId) {
  const struct {
    const char* way;
    ModalDriver::Step step;
    int result;
  } cases[] = {
      {"&Find", [](wxDialog& d) { clickButton(d, wxID_OK); }, 5100},
      {"&Replace", [](wxDialog& d) { clickButton(d, ID_REPLACE); }, 6021},
      {"Replace &all", [](wxDialog& d) { clickButton(d, ID_REPLACE_ALL); }, 6023},
      {"Cancel", [](wxDialog& d) { clickButton(d, wxID_CANCEL); }, 5101},
      {"Enter", [](wxDialog& d) { pressKey(*d.FindWindow(ID_FIND_TEXT), WXK_RETURN); }, 5100},
      {"Esc", [](wxDialog& d) { pressKey(*d.FindWindow(ID_FIND_TEXT), WXK_ESCAPE); }, 5101},
      {"close box", [](wxDialog& d) { closeWithCloseBox(d); }, 5101},
  };
  myFindReplaceDlg dialog(nullptr);
  for (const auto& row : cases) {
    SCOPED_TRACE(row.way);
    ModalDriver driver({row.step});
    // Replace mode is used so that all three buttons exist. The literals pin the exact ids: Enter
    // matches Find, while Esc and the close box match Cancel.
    EXPECT_EQ(dialog.ShowModal(FIND_MODE_REPLACE), row.result);
    EXPECT_EQ(driver.done(), 1u);
  }
}

TEST_F(FindReplaceDialogTest, TextsAreSetAndReadWhetherShownOrNot) {
  // Texts given to the constructor can be read back before the dialog is ever shown.
  myFindReplaceDlg dialog(nullptr, "needle", "thread");
  EXPECT_EQ(dialog.GetFindString(), "needle");
  EXPECT_EQ(dialog.GetReplaceString(), "thread");
  // The lists are empty: the texts are set all the same.
  dialog.SetFindString("pin");
  dialog.SetReplaceString("nail");
  dialog.SetFindDirectory("/tmp/src");
  dialog.SetFindFilespec("*.tmc");
  // Directory and filespec are set and read even though the dialog was never shown in the files
  // layout.
  EXPECT_EQ(dialog.GetFindString(), "pin");
  EXPECT_EQ(dialog.GetReplaceString(), "nail");
  EXPECT_EQ(dialog.GetFindDirectory(), "/tmp/src");
  EXPECT_EQ(dialog.GetFindFilespec(), "*.tmc");
}

} // namespace
