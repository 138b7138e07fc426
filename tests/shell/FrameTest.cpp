// The main window: pages and titles, menus, tool bar, status bar, page
// switching and the frame list.
#include "ShellTestSupport.h"

#include "AppBook.h"
#include "AppFrame.h"
#include "CommandIds.h"
#include "DropTargets.h"
#include "EventPump.h"
#include "FrameList.h"
#include "LogRecorder.h"
#include "MainFrame.h"
#include "PreferenceRecords.h"
#include "PreferenceStore.h"
#include "ShellGlobals.h"
#include "wxFileList.h"

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/aui/aui.h>
#include <wx/combobox.h>
#include <wx/confbase.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/stc/stc.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using FrameTest = ShellTest;

std::string title(const AppFrame* frame) { return frame->GetTitle().utf8_string(); }

TEST_F(FrameTest, NewFrameHasOneUntitledPageAndItsTitle) {
  AppFrame* frame = newFrame();
  // A new frame holds one page, Untitled1.tmc, which is selected, and the status text is "Ready".
  EXPECT_EQ(tabTexts(frame), std::vector<std::string>{"Untitled1.tmc"});
  EXPECT_EQ(frame->GetCurrentPage(), 0);
  ASSERT_NE(frame->GetCurrentEditor(), nullptr);
  EXPECT_EQ(g_statustext, "Ready");

  frame->UpdateTitle();
  EXPECT_EQ(title(frame), "vorlaControl   [ Untitled1.tmc ]");
  frame->GetCurrentEditor()->GetEditor()->AddText("x");
  frame->UpdateTitle();
  // The title gains " *" once the page has unsaved text.
  EXPECT_EQ(title(frame), "vorlaControl   [ Untitled1.tmc * ]");
}

TEST_F(FrameTest, IdleTimeRefreshesTitleAndStatus) {
  AppFrame* frame = newFrame();
  frame->GetCurrentEditor()->GetEditor()->AddText("ab\ncd");
  g_statustext = "Somewhere";
  // UpdateTitle is never called here, so the star and the caret position can only appear through
  // idle processing. "Line: 2, Col: 3" is the caret after "ab\ncd": second line, after two
  // characters, with columns counted from 1.
  ASSERT_TRUE(EventPump::until([&] { return title(frame).find(" * ]") != std::string::npos; }));
  ASSERT_TRUE(EventPump::until(
      [&] { return frame->GetFrameStatusBar()->GetStatusText(2) == "Line: 2, Col: 3"; }));
  // Field 0 shows g_statustext as set, and field 1 the insert mode.
  EXPECT_EQ(frame->GetFrameStatusBar()->GetStatusText(0), "Somewhere");
  EXPECT_EQ(frame->GetFrameStatusBar()->GetStatusText(1), "INS");
}

// An idle main window sleeps: nothing wakes it to refresh what did not change.
TEST_F(FrameTest, AnIdleFrameSleeps) {
  AppFrame* frame = newFrame();
  ASSERT_TRUE(
      EventPump::until([&] { return title(frame).find("Untitled1") != std::string::npos; }));
  // Lets start-up work finish first, so only timers that fire while the frame is idle are counted.
  EventPump::runLoopFor(std::chrono::milliseconds(300));
  int ticks = 0;
  frame->Bind(wxEVT_TIMER, [&ticks](wxTimerEvent& event) {
    ++ticks;
    // Skip passes each timer event on, so the frame's own handlers still run; any tick in the next
    // second fails the test.
    event.Skip();
  });
  EventPump::runLoopFor(std::chrono::milliseconds(1000));
  EXPECT_EQ(ticks, 0);
}

TEST_F(FrameTest, EveryFrameCountsItsUntitledPagesItself) {
  AppFrame* first = newFrame();
  command(first, wxID_NEW);
  AppFrame* second = newFrame();
  // A New in the first frame does not move the second frame's numbering: that frame starts again
  // at Untitled1, and its frame number is 1.
  EXPECT_EQ(tabTexts(first), (std::vector<std::string>{"Untitled1.tmc", "Untitled2.tmc"}));
  EXPECT_EQ(tabTexts(second), std::vector<std::string>{"Untitled1.tmc"});
  EXPECT_EQ(second->GetFrameNumber(), 1);
}

TEST_F(FrameTest, ClosingTheLastPageResetsItUnderTheNextName) {
  AppFrame* frame = newFrame();
  frame->GetCurrentEditor()->GetEditor()->AddText("text");
  // The save prompt is answered No, so the text is dropped. The last page is not removed but
  // reset, empty and clean, under the next untitled name.
  dialogs->answer({wxID_NO});
  command(frame, wxID_CLOSE);
  EXPECT_EQ(tabTexts(frame), std::vector<std::string>{"Untitled2.tmc"});
  EXPECT_EQ(frame->GetPageList().GetEntry(0), "Untitled2.tmc");
  EXPECT_EQ(pageText(frame), "");
  EXPECT_FALSE(frame->GetCurrentEditor()->IsDirty());
  EXPECT_TRUE(isOpen(frame));
}

TEST_F(FrameTest, ClosingTheLastPageClosesTheFrameWhenSoPreferred) {
  g_CommonPrefs.quitLastClosed = true;
  newFrame();
  AppFrame* frame = newFrame();
  frame->GetCurrentEditor()->GetEditor()->AddText("text");
  dialogs->answer({wxID_NO, wxID_NO});
  command(frame, wxID_CLOSE);
  settle();
  // Both boxes are answered No, and exactly two must appear before the frame closes, leaving the
  // other frame open.
  EXPECT_EQ(dialogs->shown().size(), 2u);
  EXPECT_FALSE(isOpen(frame));
  EXPECT_EQ(FrameList::Get().Count(), 1);
}

TEST_F(FrameTest, QuitClosesOnlyItsOwnFrame) {
  AppFrame* first = newFrame();
  AppFrame* second = newFrame();
  // Quit sent to the second frame closes only that frame, and the first stays in the frame list.
  command(second, wxID_EXIT);
  settle();
  EXPECT_EQ(FrameList::Get().Count(), 1);
  EXPECT_TRUE(isOpen(first));
  EXPECT_EQ(FrameList::Get().Frames().front(), first);
}

TEST_F(FrameTest, QuitAnsweredCancelKeepsTheFrame) {
  AppFrame* frame = newFrame();
  frame->GetCurrentEditor()->GetEditor()->AddText("keep");
  // Cancel at the save prompt on Quit keeps the frame open and its text unchanged.
  dialogs->answer({wxID_CANCEL});
  command(frame, wxID_EXIT);
  settle();
  EXPECT_TRUE(isOpen(frame));
  EXPECT_EQ(pageText(frame), "keep");
}

// The toolkit drops the accelerator texts that it cannot bind on this
// platform ("Tab", "Shift+Tab", "Ctrl+Tab", "Ctrl+Shift+Tab").
TEST_F(FrameTest, MenuBarHoldsEveryMenuInOrder) {
  AppFrame* frame = newFrame();
  const wxMenuBar* bar = frame->GetMenuBar();
  // Each menu's title and item labels in order. "-" marks a separator, and the text after a tab is
  // the accelerator.
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"&File",
       {"&New\tCtrl+N", "&Open ...\tCtrl+O", "&Save\tCtrl+S", "Save &as ...\tCtrl+Shift+S",
        "&Close\tCtrl+W", "-", "Propert&ies ...\tCtrl+I", "-", "Print Set&up ...",
        "Print Pre&view\tCtrl+Shift+P", "&Print ...\tCtrl+P", "-", "&Quit\tCtrl+Q"}},
      {"&Edit",
       {"&Undo\tCtrl+Z",
        "&Redo\tCtrl+Y",
        "-",
        "Cu&t\tCtrl+X",
        "&Copy\tCtrl+C",
        "&Paste\tCtrl+V",
        "&Delete\tDel",
        "-",
        "Indent increase",
        "Indent decrease",
        "-",
        "&Select all\tCtrl+A",
        "&Select line\tCtrl+L",
        "-",
        "&Find ...\tCtrl+F",
        "Find &next\tF3",
        "Find pre&vious\tShift+F3",
        "&Replace ...\tCtrl+H",
        "Replace &again\tShift+F4",
        "-",
        "&Goto ...\tCtrl+G",
        "&Match brace\tCtrl+F1",
        "-",
        "Toggle bookmark\tCtrl+D",
        "Next &bookmark\tCtrl+B",
        "Previous bookmark\tCtrl+Shift+B",
        "Clear all bookmarks",
        "-",
        "Pr&eferences ..."}},
      {"&Templates",
       {"Empty &GUI\tCtrl+0", "-", "&Datatable", "-", "&Window section\tCtrl+1",
        "&Page section\tCtrl+2", "&Frame section\tCtrl+3", "-", "&Slider\tCtrl+4",
        "&Button\tCtrl+5", "&Combo\tCtrl+6", "&Text control\tCtrl+7", "&Keyboard\tCtrl+8",
        "&Envelope\tCtrl+9"}},
      {"&View",
       {"Tool &bar", "Status b&ar", "-", "&Toggle fold\tCtrl+T", "-", "Show white &space",
        "Show &end of lines"}},
      {"B&uild", {"&Run\tF5", "-", "Clear &message board"}},
      {"T&ools", {"&Show charset table ...", "-", "Convert &end of lines to"}},
      {"&Window",
       {"&Next", "&Previous", "-", "&1 Untitled1.tmc\tCtrl+1", "-", "&All windows ...", "-",
        "Restore default layout"}},
      {"&Help", {"&Content\tF1", "-", "&About ...\tShift+F1"}},
  };
  ASSERT_EQ(bar->GetMenuCount(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    EXPECT_EQ(bar->GetMenuLabel(i).utf8_string(), expected[i].first);
    EXPECT_EQ(menuLabels(bar->GetMenu(i)), expected[i].second);
  }
  // The line-end conversion item opens a submenu whose first entry is the CR+LF command.
  const wxMenuItem* lineEnds = bar->FindItem(ID_CONVERT_EOL);
  ASSERT_NE(lineEnds, nullptr);
  ASSERT_NE(lineEnds->GetSubMenu(), nullptr);
  EXPECT_EQ(menuLabels(lineEnds->GetSubMenu()),
            (std::vector<std::string>{"CR+LF (&Windows)", "CR (&Macintosh)", "LF (&Unix)"}));
  EXPECT_EQ(lineEnds->GetSubMenu()->FindItemByPosition(0)->GetId(), ID_EOL_TO_CRLF);
  EXPECT_EQ(bar->FindItem(ID_VIEW_TOOLBAR)->IsCheckable(), true);
  // Indent decrease starts disabled, while indent increase is enabled.
  EXPECT_FALSE(bar->IsEnabled(ID_INDENT_LESS));
  EXPECT_TRUE(bar->IsEnabled(ID_INDENT_MORE));
  // GetAccel returns a new entry that the caller owns, hence the unique_ptr. Delete must be bound
  // to the Del key with no modifier.
  const std::unique_ptr<wxAcceleratorEntry> del(bar->FindItem(wxID_CLEAR)->GetAccel());
  ASSERT_NE(del, nullptr);
  EXPECT_EQ(del->GetKeyCode(), WXK_DELETE);
  EXPECT_EQ(del->GetFlags(), wxACCEL_NORMAL);
}

TEST_F(FrameTest, EveryMenuKeyNameIsOneTheToolkitKnows) {
  std::vector<std::string> unknown;
  {
    // Records debug log messages during frame creation. Any message about accelerators other than
    // "not supported" (raised for the Tab keys) names a key the toolkit did not recognise.
    const LogRecorder log(wxLOG_Debug);
    newFrame();
    for (const std::string& message : log.messages)
      if (message.find("accel") != std::string::npos &&
          message.find("not supported") == std::string::npos) // Tab keys, taken by MenuKeys
        unknown.push_back(message);
  }
  EXPECT_EQ(unknown, std::vector<std::string>());
}

TEST_F(FrameTest, RecentFilesStandAfterCloseWithTheirSeparator) {
  AppFrame* frame = newFrame();
  const std::string file = makeFile("recent.tmc", "x");
  frame->FileOpen(paths({file}));
  const std::vector<std::string> items = menuLabels(frame->GetFileMenu());
  // The recent list stands in the File menu after Close, between two separators. Thirteen items
  // plus one entry and one separator make 15.
  ASSERT_EQ(items.size(), 15u);
  EXPECT_EQ(items[4], "&Close\tCtrl+W");
  EXPECT_EQ(items[5], "-");
  // The toolkit keeps no accelerator text that it cannot bind ("Ctrl + Shift + 1").
  EXPECT_EQ(items[6].rfind("&1 ", 0), 0u) << items[6];
  // The entry shows a shortened path that ends in the file's name.
  EXPECT_NE(items[6].find("...recent.tmc"), std::string::npos) << items[6];
  EXPECT_EQ(items[7], "-");
  EXPECT_EQ(items[8], "Propert&ies ...\tCtrl+I");
}

std::vector<std::string> comboItems(const wxComboBox* box) {
  std::vector<std::string> items;
  for (unsigned i = 0; i < box->GetCount(); ++i)
    items.push_back(box->GetString(i).utf8_string());
  return items;
}

bool storedShowToolbar() {
  bool shown = true;
  // Reads the stored tool-bar flag from the config store, and gives true when no value is stored.
  OpenConfigStore()->Read(wxString(PAGE_COMMON) + "/" + SHOWTOOLBAR, &shown);
  return shown;
}

TEST_F(FrameTest, ToolBarOffAndOnKeepsThePagesOfItsComboBox) {
  AppFrame* frame = newFrame();
  command(frame, wxID_NEW);
  command(frame, wxID_NEW);
  command(frame, ID_PAGE_NEXT); // wraps to the first page
  ASSERT_EQ(frame->GetCurrentPage(), 0);
  ASSERT_NE(frame->GetPageCombo(), nullptr);
  const std::vector<std::string> pages = comboItems(frame->GetPageCombo());
  EXPECT_EQ(pages.size(), 3u);

  // Hiding the tool bar destroys it together with its combo box, and stores the choice both in the
  // preferences and in the config store.
  command(frame, ID_VIEW_TOOLBAR);
  EXPECT_EQ(frame->GetFrameToolBar(), nullptr);
  EXPECT_EQ(frame->GetPageCombo(), nullptr);
  EXPECT_FALSE(g_CommonPrefs.showToolbar);
  EXPECT_FALSE(storedShowToolbar());

  command(frame, ID_VIEW_TOOLBAR);
  ASSERT_NE(frame->GetPageCombo(), nullptr);
  // Showing it again rebuilds the combo with the same three pages and the current first page
  // selected; the rebuilt bar has 13 tools.
  EXPECT_EQ(comboItems(frame->GetPageCombo()), pages);
  EXPECT_EQ(frame->GetPageCombo()->GetSelection(), 0);
  EXPECT_TRUE(g_CommonPrefs.showToolbar);
  EXPECT_TRUE(storedShowToolbar());
  EXPECT_EQ(frame->GetFrameToolBar()->GetToolsCount(), 13u);
}

// A page name shortened to 32 characters ("/..." and the file's name) is shown
// whole: the box's text area, beside its drop-down button, holds the text.
TEST_F(FrameTest, PageComboShowsAThirtyTwoCharacterNameWhole) {
  AppFrame* frame = newFrame({makeFile("control-surface-of-demo1.tmc", "")});
  wxComboBox* box = frame->GetPageCombo();
  ASSERT_NE(box, nullptr);
  EventPump::flush();
  const wxString shown = box->GetStringSelection();
  ASSERT_EQ(shown, "/...control-surface-of-demo1.tmc");
  // The toolkit's width for this text plus the box's button and borders; the box must be at least
  // that wide.
  const int needed = box->GetSizeFromTextSize(box->GetTextExtent(shown)).x;
  EXPECT_GE(box->GetSize().x, needed);
}

TEST_F(FrameTest, StatusBarFieldsKeepTheirWidthsWhenShownAgain) {
  AppFrame* frame = newFrame();
  // Widths are measured in the frame's character width, so the expected values follow the font.
  const int c = frame->GetCharWidth();
  // Runs twice, so the widths are checked again after hiding and showing the bar has recreated it.
  for (int round = 0; round < 2; ++round) {
    wxStatusBar* bar = frame->GetFrameStatusBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetFieldsCount(), 3);
    // Four and twenty characters of text, with the field's borders and its
    // text margins of 2 pixels on either side.
    const int fieldFrame = 2 * (bar->GetBorders().x + 2);
    EXPECT_EQ(bar->GetStatusWidth(0), -1);
    EXPECT_EQ(bar->GetStatusWidth(1), 4 * c + fieldFrame);
    EXPECT_EQ(bar->GetStatusWidth(2), 20 * c + fieldFrame);
    EXPECT_EQ(bar->GetId(), ID_VIEW_STATUSBAR);
    command(frame, ID_VIEW_STATUSBAR);
    EXPECT_EQ(frame->GetFrameStatusBar(), nullptr);
    EXPECT_FALSE(g_CommonPrefs.showStatusbar);
    command(frame, ID_VIEW_STATUSBAR);
    EXPECT_TRUE(g_CommonPrefs.showStatusbar);
  }
}

// Fields 1 and 2 show their texts whole, with no ellipsis: "INS" and "OVR"
// in the four characters of field 1, a position of twenty characters in the
// twenty of field 2.
TEST_F(FrameTest, StatusFieldsShowTheirTextsWhole) {
  AppFrame* frame = newFrame();
  wxStatusBar* bar = frame->GetFrameStatusBar();
  ASSERT_NE(bar, nullptr);
  EventPump::flush();
  const struct {
    int field;
    const char* text;
  } cases[] = {{1, "INS"}, {1, "OVR"}, {2, "Line: 1234, Col: 567"}};
  for (const auto& row : cases) {
    bar->SetStatusText(row.text, row.field);
    // The field is painted at once, so its ellipsis state reflects this text.
    bar->Update(); // paints the field now
    EXPECT_EQ(bar->GetStatusText(row.field), row.text);
    EXPECT_FALSE(bar->GetField(row.field).IsEllipsized()) << row.text;
  }
}

TEST_F(FrameTest, NextAndPreviousWrapAndNeedTwoPages) {
  AppFrame* frame = newFrame();
  EXPECT_FALSE(enabled(frame, ID_PAGE_NEXT));
  EXPECT_FALSE(enabled(frame, ID_PAGE_PREVIOUS));
  command(frame, wxID_NEW);
  command(frame, wxID_NEW);
  EXPECT_TRUE(enabled(frame, ID_PAGE_NEXT));
  EXPECT_TRUE(enabled(frame, ID_PAGE_PREVIOUS));
  ASSERT_EQ(frame->GetCurrentPage(), 2);

  const struct {
    int command;
    int page;
  } steps[] = {{ID_PAGE_NEXT, 0},     {ID_PAGE_NEXT, 1},     {ID_PAGE_PREVIOUS, 0},
               {ID_PAGE_PREVIOUS, 2}, {ID_PAGE_PREVIOUS, 1}, {ID_PAGE_NEXT, 2}};
  for (const auto& step : steps) {
    command(frame, step.command);
    EXPECT_EQ(frame->GetCurrentPage(), step.page);
    EXPECT_EQ(frame->GetBook()->GetSelection(), step.page);
    EXPECT_EQ(frame->GetPageList().GetSelection(), step.page);
    EXPECT_EQ(frame->GetCurrentEditor(), frame->GetBook()->GetPage(step.page));
  }
}

TEST_F(FrameTest, WindowMenuEntriesAndComboSelectPages) {
  AppFrame* frame = newFrame();
  command(frame, wxID_NEW);
  command(frame, wxID_NEW);
  command(frame, ID_PAGE_FIRST);
  EXPECT_EQ(frame->GetCurrentPage(), 0);
  // SetSelection sends no event, so the combo's select event is built and sent to the combo by
  // hand.
  frame->GetPageCombo()->SetSelection(1);
  wxCommandEvent select(wxEVT_COMBOBOX, ID_PAGE_COMBO);
  select.SetEventObject(frame->GetPageCombo());
  frame->GetPageCombo()->ProcessWindowEvent(select);
  EXPECT_EQ(frame->GetCurrentPage(), 1);
  EXPECT_EQ(frame->GetBook()->GetSelection(), 1);
}

TEST_F(FrameTest, PicturesAreSixteenByFifteen) {
  AppFrame* frame = newFrame();
  const wxToolBar* bar = frame->GetFrameToolBar();
  ASSERT_NE(bar, nullptr);
  for (const int id :
       std::initializer_list<int>{wxID_NEW, wxID_OPEN, wxID_SAVE, wxID_COPY, wxID_CUT, wxID_PASTE,
                                  ID_RUN, wxID_HELP_CONTENTS}) {
    // Each listed tool, and the Print menu item below, must have a picture of 16 by 15 pixels.
    const wxToolBarToolBase* tool = bar->FindById(id);
    ASSERT_NE(tool, nullptr) << id;
    const wxBitmap picture = tool->GetNormalBitmap();
    ASSERT_TRUE(picture.IsOk()) << id;
    EXPECT_EQ(picture.GetSize(), wxSize(16, 15)) << id;
  }
  const wxMenuItem* print = frame->GetMenuBar()->FindItem(wxID_PRINT);
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->GetBitmap().GetSize(), wxSize(16, 15));
}

} // namespace

namespace {

void activate(AppFrame* frame) {
  // Sends an activation event straight to the frame, without the window manager, so the handler
  // alone must make the frame the app's top window.
  wxActivateEvent event(wxEVT_ACTIVATE, true, frame->GetId());
  event.SetEventObject(frame);
  frame->ProcessWindowEvent(event);
}

TEST_F(FrameTest, ActivationMakesTheFrameTheTopWindow) {
  AppFrame* first = newFrame();
  AppFrame* second = newFrame();
  EXPECT_EQ(wxTheApp->GetTopWindow(), second);
  activate(first);
  EXPECT_EQ(wxTheApp->GetTopWindow(), first);
  activate(second);
  EXPECT_EQ(wxTheApp->GetTopWindow(), second);
}

TEST_F(FrameTest, DroppedTextOnlyActivatesTheFrame) {
  AppFrame* first = newFrame();
  newFrame();
  auto* target = dynamic_cast<DropTargets*>(first->GetDropTarget());
  ASSERT_NE(target, nullptr);
  // Dropped text is accepted but only brings the frame to the top: no page is opened and no text
  // is inserted.
  EXPECT_TRUE(target->OnDataText(0, 0, "some text"));
  EXPECT_TRUE(EventPump::until([&] { return wxTheApp->GetTopWindow() == first; }));
  EXPECT_EQ(tabTexts(first), std::vector<std::string>{"Untitled1.tmc"});
  EXPECT_EQ(pageText(first), "");
}

TEST_F(FrameTest, NewAndItsOtherIdFollowUsePages) {
  AppFrame* frame = newFrame();
  const struct {
    bool usePages;
    int id;
    int frames;
    int pages;
  } cases[] = {{true, wxID_NEW, 1, 2},
               {true, ID_FILE_NEW_ALT, 2, 2},
               {false, wxID_NEW, 3, 2},
               {false, ID_FILE_NEW_ALT, 3, 3}};
  for (const auto& c : cases) {
    g_CommonPrefs.usePages = c.usePages;
    command(frame, c.id);
    EXPECT_EQ(FrameList::Get().Count(), c.frames) << c.id;
    EXPECT_EQ(static_cast<int>(frame->GetBook()->GetPageCount()), c.pages) << c.id;
  }
  const AppFrame* last = FrameList::Get().Frames().back();
  // The last frame, the third, is numbered 2 and starts with its own Untitled1 page.
  EXPECT_EQ(last->GetFrameNumber(), 2);
  EXPECT_EQ(tabTexts(last), std::vector<std::string>{"Untitled1.tmc"});
}

TEST_F(FrameTest, OpenIntoANewFrameWhenPagesAreOff) {
  const std::string file = makeFile("other.tmc", "other");
  AppFrame* frame = newFrame();
  g_CommonPrefs.usePages = false;
  // The scripted chooser answers the Open with this file. With pages off, the file opens in a new
  // frame, and the first frame keeps its untitled page.
  chooser.opens.push_back(paths({file}));
  command(frame, wxID_OPEN);
  ASSERT_EQ(FrameList::Get().Count(), 2);
  const AppFrame* opened = FrameList::Get().Frames().back();
  EXPECT_EQ(tabTexts(opened), std::vector<std::string>{"other.tmc"});
  EXPECT_EQ(tabTexts(frame), std::vector<std::string>{"Untitled1.tmc"});
}

TEST_F(FrameTest, RecentEntryOpensInThisFrame) {
  const std::string file = makeFile("remembered.tmc", "kept");
  recent->Add(wxString::FromUTF8(file));
  AppFrame* frame = newFrame();
  // wxID_FILE1 opens the first recent entry, and the unchanged untitled page is replaced rather
  // than kept beside it.
  command(frame, wxID_FILE1);
  EXPECT_EQ(tabTexts(frame), std::vector<std::string>{"remembered.tmc"});
  EXPECT_EQ(pageText(frame), "kept");
}

TEST_F(FrameTest, EditingCommandsReachTheCurrentPage) {
  AppFrame* frame = newFrame();
  wxStyledTextCtrl* editor = frame->GetCurrentEditor()->GetEditor();
  editor->AddText("select me");
  editor->GotoPos(0);
  command(frame, wxID_SELECTALL);
  EXPECT_EQ(editor->GetSelectedText(), "select me");
  // The template command changes the page's text and leaves Undo enabled.
  command(frame, ID_TEMPLATE_BUTTON);
  EXPECT_NE(pageText(frame), "select me");
  EXPECT_TRUE(enabled(frame, wxID_UNDO));
}

TEST_F(FrameTest, RestoreDefaultLayoutBringsBackBothPanes) {
  AppFrame* frame = newFrame();
  wxAuiManager& manager = frame->GetManager();
  // The saved perspective string is the reference: hiding the tree pane must change it, and
  // restoring the layout must give back the exact same string.
  const wxString original = manager.SavePerspective();
  manager.GetPane("tree").Hide();
  manager.Update();
  ASSERT_NE(manager.SavePerspective(), original);
  command(frame, ID_RESTORE_LAYOUT);
  EXPECT_TRUE(manager.GetPane("tree").IsShown());
  EXPECT_EQ(manager.SavePerspective(), original);
}

TEST_F(FrameTest, AStoredLayoutIsAppliedToNewFrames) {
  AppFrame* first = newFrame();
  first->GetManager().GetPane("tree").Hide();
  first->GetManager().Update();
  // The closed frame leaves its hidden tree pane stored, so the next frame starts with it hidden
  // until the layout is restored.
  first->Close();
  settle();
  AppFrame* second = newFrame();
  EXPECT_FALSE(second->GetManager().GetPane("tree").IsShown());
  command(second, ID_RESTORE_LAYOUT);
  EXPECT_TRUE(second->GetManager().GetPane("tree").IsShown());
}

} // namespace
