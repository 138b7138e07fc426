// Documents of the main window: open, save prompts, close, go to line,
// drops, the window list and the tab menus.
#include "ShellTestSupport.h"

#include "AllWindows.h"
#include "AppBook.h"
#include "AppFrame.h"
#include "CommandIds.h"
#include "DropTargets.h"
#include "EventPump.h"
#include "FileTestHelpers.h"
#include "FrameList.h"
#include "MainFrame.h"
#include "MessageBoard.h"
#include "PreferenceRecords.h"
#include "wxFileList.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/stc/stc.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using DocumentTest = ShellTest;

// Reads the page list's entry for page index as UTF-8. It holds the full path, or the untitled
// name, whereas a tab shows only the file name.
std::string entry(const AppFrame* frame, int index) {
  return frame->GetPageList().GetEntry(index).utf8_string();
}

// Adds text at the current editor's caret. The tests use it to leave a page with unsaved changes,
// so that later close and open steps ask about saving.
void type(AppFrame* frame, const char* text) {
  frame->GetCurrentEditor()->GetEditor()->AddText(text);
}

// Two files share the name x.tmc in folders a and b. Their tabs read alike, but the page list
// keeps both full paths apart.
TEST_F(DocumentTest, FilesOfTheSameNameInTwoFoldersGiveTwoPages) {
  const std::string a = makeFile("a/x.tmc", "first");
  const std::string b = makeFile("b/x.tmc", "second");
  AppFrame* frame = newFrame({a, b});
  EXPECT_EQ(tabTexts(frame), (std::vector<std::string>{"x.tmc", "x.tmc"}));
  EXPECT_EQ(entry(frame, 0), a);
  EXPECT_EQ(entry(frame, 1), b);
  EXPECT_EQ(frame->GetCurrentPage(), 0);
  EXPECT_EQ(pageText(frame), "first");

  // From page 1 the file a is changed on disk and opened again. The test expects FileOpen to
  // switch back to a's page with its loaded text, to move a to the front of the recent list, and
  // to show no dialog.
  command(frame, ID_PAGE_NEXT);
  EXPECT_EQ(pageText(frame), "second");
  writeFile(a, "changed on disk");
  // A different path is put at the head of the recent list first, so a reaching entry 0 shows that
  // FileOpen moved it there.
  recent->Add("/elsewhere/y.tmc");
  frame->FileOpen(paths({a}));
  // Reopening must reuse page 0. The count stays 2 and the text is still "first", not the "changed
  // on disk" now in the file.
  EXPECT_EQ(frame->GetBook()->GetPageCount(), 2u);
  EXPECT_EQ(frame->GetCurrentPage(), 0);
  EXPECT_EQ(pageText(frame), "first");
  EXPECT_EQ(recent->GetEntry(0), a);
  EXPECT_TRUE(dialogs->shown().empty());
}

// folder/b/../a/./x.tmc names the same file as a, so opening it must find a's page rather than add
// a second one.
TEST_F(DocumentTest, ARelativePathFindsItsOpenPage) {
  const std::string a = makeFile("a/x.tmc", "first");
  AppFrame* frame = newFrame({a});
  frame->FileOpen(paths({folder + "/b/../a/./x.tmc"}));
  EXPECT_EQ(frame->GetBook()->GetPageCount(), 1u);
  EXPECT_EQ(entry(frame, 0), a);
}

// A file opened while only the untouched untitled page exists takes that page's place in the tab,
// the page list and the combo box.
TEST_F(DocumentTest, AFileOpenedIntoTheUntitledPageIsNamedInTabListAndBox) {
  const std::string path = makeFile("doc.tmc", "text");
  AppFrame* frame = newFrame();
  frame->FileOpen(paths({path}));
  EXPECT_EQ(tabTexts(frame), std::vector<std::string>{"doc.tmc"});
  EXPECT_EQ(entry(frame, 0), path);
  // The combo box holds one item. That item is selected and shown, and it ends with the file name.
  const wxComboBox* box = frame->GetPageCombo();
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->GetCount(), 1u);
  EXPECT_EQ(box->GetSelection(), 0);
  EXPECT_EQ(box->GetValue().utf8_string(), box->GetString(0).utf8_string());
  EXPECT_TRUE(box->GetValue().EndsWith("doc.tmc")) << box->GetValue().utf8_string();
}

// The missing file is reported once, in a box titled with the program's name. The other two still
// open, in the order given.
TEST_F(DocumentTest, AMissingFileIsReportedAndTheOthersOpen) {
  const std::string missing = folder + "/missing.tmc";
  const std::string one = makeFile("one.tmc", "1");
  const std::string two = makeFile("two.tmc", "2");
  AppFrame* frame = newFrame();
  frame->FileOpen(paths({missing, one, two}));
  EXPECT_EQ(dialogs->messages(), std::vector<std::string>{"File " + missing + " doesn't exist"});
  EXPECT_EQ(dialogs->shown().at(0).title, "vorlaControl");
  EXPECT_EQ(tabTexts(frame), (std::vector<std::string>{"one.tmc", "two.tmc"}));
}

// chooser.opens queues what the file dialog returns. The Open command then opens all three files
// and leaves the first one current.
TEST_F(DocumentTest, OpenCommandLeavesTheFirstOfThreeFilesCurrent) {
  const std::string one = makeFile("one.tmc", "1");
  const std::string two = makeFile("two.tmc", "2");
  const std::string three = makeFile("three.tmc", "3");
  AppFrame* frame = newFrame();
  chooser.opens.push_back(paths({one, two, three}));
  command(frame, wxID_OPEN);
  EXPECT_EQ(tabTexts(frame), (std::vector<std::string>{"one.tmc", "two.tmc", "three.tmc"}));
  // The frame's current page, the book's selection and the page list's selection must all agree on
  // page 0.
  EXPECT_EQ(frame->GetCurrentPage(), 0);
  EXPECT_EQ(frame->GetBook()->GetSelection(), 0);
  EXPECT_EQ(pageText(frame), "1");
  EXPECT_EQ(frame->GetPageList().GetSelection(), 0);
}

// dialogs->answer queues the replies to the next prompts. Cancel at the save question must stop
// the open before any file loads.
TEST_F(DocumentTest, CancelAtTheUntitledPagesPromptOpensNothing) {
  const std::string one = makeFile("one.tmc", "1");
  const std::string two = makeFile("two.tmc", "2");
  AppFrame* frame = newFrame();
  type(frame, "unsaved");
  dialogs->answer({wxID_CANCEL});
  frame->FileOpen(paths({one, two}));
  EXPECT_EQ(dialogs->messages(),
            std::vector<std::string>{"Do you want to save changes to Untitled1.tmc?"});
  EXPECT_EQ(tabTexts(frame), std::vector<std::string>{"Untitled1.tmc"});
  EXPECT_EQ(pageText(frame), "unsaved");

  // Yes whose Save As is cancelled stops the open as well.
  dialogs->answer({wxID_YES});
  frame->FileOpen(paths({one, two}));
  // One Save As request shows that Yes led to Save As. Because that Save As was cancelled, the
  // untitled page is left untouched.
  EXPECT_EQ(chooser.saveRequests, 1);
  EXPECT_EQ(tabTexts(frame), std::vector<std::string>{"Untitled1.tmc"});
  EXPECT_EQ(pageText(frame), "unsaved");
}

TEST_F(DocumentTest, AFailedLoadChangesNothing) {
  // Too large for an editor page: its load fails for every user.
  const std::string unreadable = makeFile("huge.tmc", "");
  // Grows the empty file to 2^31 = 2147483648 bytes without writing any of them.
  std::filesystem::resize_file(unreadable, std::uintmax_t{1} << 31);
  const std::string other = makeFile("other.tmc", "other");
  AppFrame* frame = newFrame();
  type(frame, "mine");
  // No declines saving "mine". When the load then fails, the untitled page keeps its tab, its list
  // entry and its text.
  dialogs->answer({wxID_NO});
  frame->FileOpen(paths({unreadable}));
  EXPECT_EQ(dialogs->messages().back(), "Can't open " + unreadable);
  EXPECT_EQ(tabTexts(frame), std::vector<std::string>{"Untitled1.tmc"});
  EXPECT_EQ(entry(frame, 0), "Untitled1.tmc");
  EXPECT_EQ(pageText(frame), "mine");

  // After other.tmc replaces the untitled page, a failing load must add no page. The single list
  // entry and the current index stay consistent with it.
  dialogs->answer({wxID_NO});
  frame->FileOpen(paths({other}));
  frame->FileOpen(paths({unreadable}));
  EXPECT_EQ(tabTexts(frame), std::vector<std::string>{"other.tmc"});
  EXPECT_EQ(frame->GetPageList().GetCount(), 1);
  EXPECT_EQ(frame->GetCurrentPage(), 0);
}

// Both the Close command and closing the whole frame ask the same question. Each Yes opens one
// Save As, and neither path may drop the page once that Save As is cancelled.
TEST_F(DocumentTest, YesWithACancelledSaveAsKeepsPageAndFrame) {
  AppFrame* frame = newFrame();
  type(frame, "precious");
  dialogs->answer({wxID_YES});
  command(frame, wxID_CLOSE);
  EXPECT_EQ(chooser.saveRequests, 1);
  EXPECT_EQ(tabTexts(frame), std::vector<std::string>{"Untitled1.tmc"});
  EXPECT_EQ(pageText(frame), "precious");

  dialogs->answer({wxID_YES});
  frame->Close();
  // settle lets the events of the frame's close run before the test checks whether the frame is
  // still open.
  settle();
  EXPECT_EQ(chooser.saveRequests, 2);
  EXPECT_TRUE(isOpen(frame));
  EXPECT_EQ(pageText(frame), "precious");
}

// Each close needs two answers: Yes to the save prompt, then OK to the error box that follows the
// failed write. That gives the four messages checked below.
TEST_F(DocumentTest, YesWithAFailingSaveKeepsPageAndFrame) {
  const std::string file = makeFile("full.tmc", "");
  AppFrame* frame = newFrame({file});
  type(frame, std::string(4096, 'x').c_str());
  {
    // This limit holds only inside the block. It makes saving the 4096 characters fail, and it is
    // lifted before the checks.
    const FileSizeLimit fullDisk(16);
    dialogs->answer({wxID_YES, wxID_OK});
    command(frame, wxID_CLOSE);
    dialogs->answer({wxID_YES, wxID_OK});
    frame->Close();
    settle();
  }
  EXPECT_EQ(dialogs->messages(),
            (std::vector<std::string>{
                "Do you want to save changes to " + file + "?", "Can't save " + file,
                "Do you want to save changes to " + file + "?", "Can't save " + file}));
  EXPECT_TRUE(isOpen(frame));
  EXPECT_EQ(tabTexts(frame), std::vector<std::string>{"full.tmc"});
  EXPECT_EQ(pageText(frame), std::string(4096, 'x'));
  // After both failed saves the editor must still count as changed, so no later step takes the
  // text for saved.
  EXPECT_TRUE(frame->GetCurrentEditor()->IsDirty());
}

// All three pages are changed. At the frame's close the first prompt is answered No, which drops
// one.tmc, and the second Cancel, which stops the close with two pages left.
TEST_F(DocumentTest, CancelAtTheSecondOfThreePromptsLeavesTwoPages) {
  const std::string one = makeFile("one.tmc", "1");
  const std::string two = makeFile("two.tmc", "2");
  const std::string three = makeFile("three.tmc", "3");
  AppFrame* frame = newFrame({one, two, three});
  // ID_PAGE_FIRST + i is used as the command for page i, so each of the three pages gets a "+".
  for (int i = 0; i < 3; ++i) {
    command(frame, ID_PAGE_FIRST + i);
    type(frame, "+");
  }
  command(frame, ID_PAGE_FIRST);
  dialogs->answer({wxID_NO, wxID_CANCEL});
  frame->Close();
  settle();
  EXPECT_EQ(dialogs->shown().size(), 2u) << testing::PrintToString(dialogs->messages());
  EXPECT_TRUE(isOpen(frame));
  EXPECT_EQ(tabTexts(frame), (std::vector<std::string>{"two.tmc", "three.tmc"}));
  EXPECT_EQ(frame->GetPageList().GetCount(), 2);

  // Outside the frame's close the last page is kept and reset.
  dialogs->answer({wxID_NO, wxID_NO});
  // The first Close drops two.tmc after No. The second Close meets the last page, which the test
  // expects to become a fresh untitled page.
  command(frame, wxID_CLOSE);
  command(frame, wxID_CLOSE);
  EXPECT_EQ(tabTexts(frame), std::vector<std::string>{"Untitled2.tmc"});
}

// Save stays disabled while the page has no file, even after typing. Save As writes the page once,
// renames its tab and list entry, and puts the target at the front of the recent list.
TEST_F(DocumentTest, SaveAsRenamesThePageAndWritesItOnce) {
  AppFrame* frame = newFrame();
  EXPECT_FALSE(enabled(frame, wxID_SAVE));
  EXPECT_TRUE(enabled(frame, wxID_SAVEAS));
  type(frame, "body");
  EXPECT_FALSE(enabled(frame, wxID_SAVE));
  const std::string target = folder + "/saved.tmc";
  chooser.saves.push_back(wxString::FromUTF8(target));
  command(frame, wxID_SAVEAS);
  EXPECT_EQ(tabTexts(frame), std::vector<std::string>{"saved.tmc"});
  EXPECT_EQ(entry(frame, 0), target);
  EXPECT_EQ(readFile(target), "body");
  EXPECT_EQ(recent->GetEntry(0), target);
  type(frame, "!");
  // Once a further edit follows Save As, Save is enabled and writes to the same target.
  EXPECT_TRUE(enabled(frame, wxID_SAVE));
  command(frame, wxID_SAVE);
  EXPECT_EQ(readFile(target), "body!");
}

// length - 4 leaves room for ".tmc": 246 + 4 = 250 and 251 + 4 = 255 characters. Each round adds
// one "x", so the second file must read "xx", the whole page text.
TEST_F(DocumentTest, SaveAsUnderTheLongestNamesWritesTheFileAndNamesThePage) {
  AppFrame* frame = newFrame();
  std::string body;
  for (const size_t length : {250u, 255u}) {
    const std::string name = std::string(length - 4, 'n') + ".tmc";
    const std::string target = folder + "/" + name;
    body += "x";
    type(frame, "x");
    chooser.saves.push_back(wxString::FromUTF8(target));
    command(frame, wxID_SAVEAS);
    EXPECT_TRUE(dialogs->shown().empty()) << testing::PrintToString(dialogs->messages());
    EXPECT_EQ(readFile(target), body);
    EXPECT_FALSE(frame->GetCurrentEditor()->IsDirty());
    EXPECT_EQ(tabTexts(frame), std::vector<std::string>{name});
    EXPECT_EQ(entry(frame, 0), target);
  }
}

// Sends the message board's goto event straight to the frame, carrying text as the line number, as
// a chosen board line does.
void postGoto(AppFrame* frame, const char* text) {
  wxCommandEvent event(myEVT_RESULT_SELECTED, ID_BOARD_GOTO);
  event.SetString(text);
  frame->ProcessWindowEvent(event);
}

TEST_F(DocumentTest, GoToLineTakesTheNumberOfTheBoardLine) {
  std::string text;
  for (int i = 1; i <= 60; ++i)
    text += "line " + std::to_string(i) + "\n";
  const std::string file = makeFile("lines.tmc", text);
  AppFrame* frame = newFrame({file});
  const struct {
    const char* text;
    int line;
  } cases[] = {{"12", 11}, {"0", 0}, {"x", 0}, {"40", 39}, {"", 0}, {"-3", 0}};
  for (const auto& c : cases) {
    postGoto(frame, c.text);
    EXPECT_EQ(frame->GetCurrentEditor()->GetCurrentLine(), c.line) << c.text;
    // A line further down shows as the third visible line.
    if (c.line > 2) {
      EXPECT_EQ(frame->GetCurrentEditor()->GetFirstVisibleLine(), c.line - 2) << c.text;
    }
  }
  EXPECT_TRUE(dialogs->shown().empty()) << testing::PrintToString(dialogs->messages());
}

TEST_F(DocumentTest, GoToLineOnAnUntitledPageShowsNoBox) {
  AppFrame* frame = newFrame();
  type(frame, "a\nb\nc\nd\n");
  postGoto(frame, "3");
  EXPECT_EQ(frame->GetCurrentEditor()->GetCurrentLine(), 2);
  EXPECT_TRUE(dialogs->shown().empty());
  EXPECT_EQ(tabTexts(frame), std::vector<std::string>{"Untitled1.tmc"});
}

// A template event carrying no string still inserts text into the empty untitled page.
TEST_F(DocumentTest, TemplateEventsInsertIntoTheCurrentPage) {
  AppFrame* frame = newFrame();
  wxCommandEvent event(myEVT_RESULT_SELECTED, ID_TEMPLATE_SLIDER);
  frame->ProcessWindowEvent(event);
  EXPECT_FALSE(pageText(frame).empty());
}

// A drop that holds a folder path (ending in "/") is refused as a whole. The frame's target
// returns false, shows the error box, and opens not even the file dropped with it.
TEST_F(DocumentTest, ADroppedFolderShowsTheDirectoryBoxAndOpensNothing) {
  const std::string file = makeFile("dropped.tmc", "d");
  AppFrame* frame = newFrame();
  auto* target = dynamic_cast<DropTargets*>(frame->GetDropTarget());
  ASSERT_NE(target, nullptr);
  EXPECT_FALSE(target->OnDataFiles(0, 0, paths({file, folder + "/"})));
  EXPECT_EQ(dialogs->messages(),
            std::vector<std::string>{
                "It is currently not allowed to drop \ndirectories onto the editor!"});
  EXPECT_EQ(dialogs->shown().at(0).title, "Error");
  EXPECT_EQ(tabTexts(frame), std::vector<std::string>{"Untitled1.tmc"});

  auto* bookTarget = dynamic_cast<DropTargets*>(frame->GetBook()->GetDropTarget());
  ASSERT_NE(bookTarget, nullptr);
  // The book's own target accepts the file alone. The page it opens gets a drop target of its own
  // on its editor.
  EXPECT_TRUE(bookTarget->OnDataFiles(0, 0, paths({file})));
  EXPECT_EQ(tabTexts(frame), std::vector<std::string>{"dropped.tmc"});
  EXPECT_NE(dynamic_cast<DropTargets*>(frame->GetCurrentEditor()->GetDropTarget()), nullptr);
}

// A file named like an untitled page, reached again on every path that opens
// files: the page list keeps one entry per page and Properties reports the
// current one after each step.
TEST_F(DocumentTest, AFileNamedUntitledKeepsOneListEntryPerPageOnEveryPath) {
  const std::string b = makeFile("b.tmc", "b");
  const std::string untitled = makeFile("Untitled5.tmc", "u");
  const std::string other = makeFile("other.tmc", "o");
  const std::string renamed = folder + "/Untitled7.tmc";
  AppFrame* frame = newFrame({b, untitled});
  recent->Add(untitled);
  auto* drop = dynamic_cast<DropTargets*>(frame->GetDropTarget());
  ASSERT_NE(drop, nullptr);
  // With two pages, ID_PAGE_NEXT from page 1 is expected to land on page 0, so each step can begin
  // on page 0.
  const auto toFirstPage = [frame] {
    if (frame->GetCurrentPage() != 0)
      command(frame, ID_PAGE_NEXT);
  };
  const struct {
    const char* name;
    std::function<void()> step;
  } steps[] = {
      {"start", [] {}},
      {"hand-over from another page",
       [&] {
         toFirstPage();
         frame->FileOpen(paths({untitled}));
       }},
      {"hand-over onto itself", [&] { frame->FileOpen(paths({untitled})); }},
      {"recent file",
       [&] {
         toFirstPage();
         command(frame, wxID_FILE1);
       }},
      {"drop",
       [&] {
         toFirstPage();
         EXPECT_TRUE(drop->OnDataFiles(0, 0, paths({untitled})));
       }},
      {"save as to such a name",
       [&] {
         toFirstPage();
         chooser.saves.push_back(renamed);
         command(frame, wxID_SAVEAS);
       }},
      {"open onto the renamed page", [&] { frame->FileOpen(paths({other})); }},
      {"open again",
       [&] {
         frame->FileOpen(paths({untitled, other, b}));
       }},
  };
  // After each step, the page list must hold one entry per book page and the current index must
  // lie in range. Properties must then name that index's entry.
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    step();
    const int pages = static_cast<int>(frame->GetBook()->GetPageCount());
    ASSERT_EQ(frame->GetPageList().GetCount(), pages);
    ASSERT_GE(frame->GetCurrentPage(), 0);
    ASSERT_LT(frame->GetCurrentPage(), pages);
    // Clearing earlier dialogs makes shown()[0] the Properties box this step opens.
    dialogs->clear();
    command(frame, ID_FILE_PROPERTIES);
    ASSERT_EQ(dialogs->shown().size(), 1u);
    // rfind with position 0 only matches at the start, so this checks that the message begins with
    // the line naming the file.
    EXPECT_EQ(dialogs->shown()[0].message.rfind(
                  "File: " + entry(frame, frame->GetCurrentPage()) + " \n", 0),
              0u);
  }
  // Page 0 went from b to Untitled7.tmc through Save As, and was then replaced by other.tmc. The
  // last open adds b.tmc again, as a third page.
  EXPECT_EQ(tabTexts(frame), (std::vector<std::string>{"other.tmc", "Untitled5.tmc", "b.tmc"}));
}

// Runs the window list of frame and drives it with action once it shows.
void runWindowList(ScriptedDialogs& dialogs, AppFrame* frame,
                   std::function<void(wxDialog*)> action) {
  // CallAfter defers action until the shown dialog handles events. The answer returns wxID_NONE
  // instead of a scripted result.
  dialogs.answerWith([action](wxDialog* dialog) {
    dialog->CallAfter([dialog, action] { action(dialog); });
    return wxID_NONE;
  });
  wxCommandEvent event(wxEVT_MENU, ID_ALL_WINDOWS);
  frame->ProcessWindowEvent(event);
}

// Sends a button event straight to the button with that id. If none exists, the failure is
// recorded but only press returns, not the test.
void press(wxDialog* dialog, int id) {
  auto* button = wxDynamicCast(dialog->FindWindow(id), wxButton);
  ASSERT_NE(button, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(button);
  button->ProcessWindowEvent(click);
}

// Finds the dialog's list box by its window name. It gives nullptr if there is none, and the
// callers do not check for that.
wxListBox* pathList(wxDialog* dialog) {
  return wxDynamicCast(wxWindow::FindWindowByName("listBox", dialog), wxListBox);
}

// The list starts with nothing selected. Activate switches to row 1's page at once, and Cancel
// afterwards does not undo that switch.
TEST_F(DocumentTest, WindowListActivateThenCancelKeepsTheChosenPage) {
  AppFrame* frame = newFrame();
  command(frame, wxID_NEW);
  command(frame, wxID_NEW);
  std::vector<std::string> listed;
  runWindowList(*dialogs, frame, [&](wxDialog* dialog) {
    wxListBox* list = pathList(dialog);
    for (unsigned i = 0; i < list->GetCount(); ++i)
      listed.push_back(list->GetString(i).utf8_string());
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
    list->SetSelection(1);
    press(dialog, ID_PAGE_ACTIVATE);
    EXPECT_EQ(frame->GetCurrentPage(), 1);
    press(dialog, wxID_CANCEL);
  });
  EXPECT_EQ(listed, (std::vector<std::string>{"Untitled1.tmc", "Untitled2.tmc", "Untitled3.tmc"}));
  EXPECT_EQ(dialogs->shown().at(0).title, "All windows");
  EXPECT_EQ(frame->GetCurrentPage(), 1);
  EXPECT_EQ(frame->GetBook()->GetSelection(), 1);
}

// OK with no row selected leaves page 1 current. OK with row 0 selected activates page 0.
TEST_F(DocumentTest, WindowListOkWithoutSelectionChangesNothing) {
  AppFrame* frame = newFrame();
  command(frame, wxID_NEW);
  bool ran = false;
  runWindowList(*dialogs, frame, [&](wxDialog* dialog) {
    ran = true;
    press(dialog, wxID_OK);
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(frame->GetCurrentPage(), 1);

  runWindowList(*dialogs, frame, [&](wxDialog* dialog) {
    pathList(dialog)->SetSelection(0);
    press(dialog, wxID_OK);
  });
  EXPECT_EQ(frame->GetCurrentPage(), 0);
}

// Only the current tab's menu offers page commands, in this order with a separator. Any other tab
// offers Activate alone.
TEST_F(DocumentTest, TabMenusOfferPageCommandsOrActivate) {
  AppFrame* frame = newFrame();
  command(frame, wxID_NEW);
  ASSERT_EQ(frame->GetCurrentPage(), 1);
  const wxMenu* current = frame->GetBook()->MenuForTab(1);
  EXPECT_EQ(menuLabels(current),
            (std::vector<std::string>{"&Save", "Save &as ...", "&Close", "-", "&Print ..."}));
  EXPECT_EQ(current->FindItemByPosition(0)->GetId(), wxID_SAVE);
  EXPECT_EQ(current->FindItemByPosition(4)->GetId(), wxID_PRINT);
  const wxMenu* other = frame->GetBook()->MenuForTab(0);
  EXPECT_EQ(menuLabels(other), std::vector<std::string>{"Activate"});
  EXPECT_EQ(other->FindItemByPosition(0)->GetId(), ID_PAGE_ACTIVATE);
}

} // namespace

namespace {

TEST_F(DocumentTest, ARightClickBesideTheTabsShowsNoMenu) {
  AppFrame* frame = newFrame();
  command(frame, wxID_NEW);
  AppBook* book = frame->GetBook();
  // A point at half the width and 5 pixels above the book's bottom lies on the page area, away
  // from the tabs, as the assertion checks.
  const wxPoint onPage(book->GetClientSize().GetWidth() / 2, book->GetClientSize().GetHeight() - 5);
  ASSERT_EQ(book->HitTest(onPage), wxNOT_FOUND);
  wxMouseEvent click(wxEVT_RIGHT_UP);
  click.SetPosition(onPage);
  click.SetEventObject(book);
  book->ProcessWindowEvent(click);
  // Activate after that click must leave page 1 current, so the right-click picked no tab for it.
  command(frame, ID_PAGE_ACTIVATE);
  EXPECT_EQ(frame->GetCurrentPage(), 1);
}

} // namespace
