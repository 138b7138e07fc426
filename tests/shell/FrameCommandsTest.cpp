// Preferences, help and properties commands of real main windows.
#include "AppFrame.h"
#include "CommandIds.h"
#include "EventPump.h"
#include "MainFrame.h"
#include "PreferenceRecords.h"
#include "ShellGlobals.h"
#include "ShellTestSupport.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/stc/stc.h>

namespace {

class FrameCommandsTest : public ShellTest {};

// An empty untitled page counts one line and zero characters, and it counts as saved.
TEST_F(FrameCommandsTest, PropertiesOfAnEmptyUntitledPage) {
  AppFrame* frame = newFrame();
  command(frame, ID_FILE_PROPERTIES);
  ASSERT_EQ(dialogs->shown().size(), 1u);
  EXPECT_EQ(dialogs->shown()[0].title, "Properties");
  EXPECT_EQ(dialogs->shown()[0].message,
            "File: Untitled1.tmc \n\nTotal lines: 1 \nTotal characters: 0\nBuffer saved: yes");
}

TEST_F(FrameCommandsTest, PropertiesOfAChangedFile) {
  const std::string path = makeFile("doc.tmc", "one\ntwo\n");
  AppFrame* frame = newFrame({path});
  frame->GetCurrentEditor()->GetEditor()->AppendText("three");
  command(frame, ID_FILE_PROPERTIES);
  ASSERT_EQ(dialogs->shown().size(), 1u);
  // "one\ntwo\n" (8 characters) plus "three" (5) gives 13 characters on 3 lines, and the appended
  // text leaves the buffer unsaved.
  EXPECT_EQ(dialogs->shown()[0].message, "File: " + path +
                                             " \n\nTotal lines: 3 \nTotal characters: 13\n"
                                             "Buffer saved: no");
}

// Finds the child window of dialog that test accepts.
wxWindow* findChild(wxWindow* parent, const std::function<bool(wxWindow*)>& test) {
  // Searches depth first: each child is tested before its own children, and those before the next
  // sibling.
  for (wxWindow* child : parent->GetChildren()) {
    if (test(child))
      return child;
    if (wxWindow* found = findChild(child, test))
      return found;
  }
  return nullptr;
}

// Runs the preferences dialog for real: unticks the named boxes, then OK.
ScriptedDialogs::Answer untickAndConfirm(std::vector<std::string> labels) {
  // wxID_NONE lets the real dialog run. The deferred call then finds each check box by its label,
  // clears it, and clicks OK as a user would.
  return [labels](wxDialog* dialog) {
    wxTheApp->CallAfter([dialog, labels] {
      for (const std::string& label : labels) {
        auto* box = dynamic_cast<wxCheckBox*>(findChild(dialog, [&](wxWindow* window) {
          return dynamic_cast<wxCheckBox*>(window) && window->GetLabel() == label;
        }));
        // A missing box stops only this deferred call, so OK is not pressed and the checks that
        // follow report it.
        ASSERT_NE(box, nullptr) << label;
        box->SetValue(false);
      }
      wxWindow* ok = dialog->FindWindow(wxID_OK);
      wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
      click.SetEventObject(ok);
      ok->GetEventHandler()->ProcessEvent(click);
    });
    return wxID_NONE;
  };
}

// The test expects unticking both boxes to clear the shared settings and to remove this frame's
// toolbar, combo box and status bar. The other frame keeps its bars.
TEST_F(FrameCommandsTest, PreferencesRemoveTheBarsOfThisWindowOnly) {
  AppFrame* frame = newFrame();
  AppFrame* other = newFrame();
  ASSERT_NE(frame->GetFrameToolBar(), nullptr);
  ASSERT_NE(frame->GetFrameStatusBar(), nullptr);
  dialogs->answerWith(untickAndConfirm({"Show toolbar", "Show statusbar"}));
  command(frame, ID_EDIT_PREFERENCES);
  settle();

  EXPECT_EQ(dialogs->shown().front().title, "Preferences");
  EXPECT_FALSE(g_CommonPrefs.showToolbar);
  EXPECT_FALSE(g_CommonPrefs.showStatusbar);
  EXPECT_EQ(frame->GetFrameToolBar(), nullptr);
  EXPECT_EQ(frame->GetPageCombo(), nullptr);
  EXPECT_EQ(frame->GetFrameStatusBar(), nullptr);
  EXPECT_NE(other->GetFrameToolBar(), nullptr);
  EXPECT_NE(other->GetFrameStatusBar(), nullptr);
}

TEST_F(FrameCommandsTest, PreferencesBringTheWindowInLineWhateverClosesThem) {
  AppFrame* frame = newFrame({makeFile("doc.tmc", "text\n")});
  g_CommonPrefs.showToolbar = false; // as the View menu of another window left it
  g_EditorPrefs.whiteSpace = true;
  dialogs->answer({wxID_CANCEL});
  command(frame, ID_EDIT_PREFERENCES);
  // Building the dialog reloads the stored values: nothing was stored.
  EXPECT_TRUE(g_CommonPrefs.showToolbar);
  EXPECT_NE(frame->GetFrameToolBar(), nullptr);
  // Cancel reloads the stored values, so the white space view forced on above is switched off in
  // the open editor too.
  EXPECT_FALSE(g_EditorPrefs.whiteSpace);
  EXPECT_EQ(frame->GetCurrentEditor()->GetEditor()->GetViewWhiteSpace(), 0);
}

class FrameHelpTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The help book is read through archive paths. The handler is added only if no handler yet
    // serves such a path, so repeated setups do not add it twice.
    if (!wxFileSystem::HasHandlerForPath("file:x.htb#zip:index.html"))
      wxFileSystem::AddHandler(new wxArchiveFSHandler);
    // g_help is global and shared. Each test makes its own controller, and TearDown deletes it and
    // resets the pointer.
    g_help = new wxHtmlHelpController(wxHF_DEFAULT_STYLE);
    ASSERT_TRUE(g_help->AddBook(wxFileName(VORLA_HELP_BOOK), false));
  }
  void TearDown() override {
    delete g_help;
    g_help = nullptr;
    ShellTest::TearDown();
  }
};

TEST_F(FrameHelpTest, ShowsTheStartPageOfTheBook) {
  AppFrame* frame = newFrame();
  for (const int id : {wxID_HELP_CONTENTS, wxID_HELP}) {
    command(frame, id);
    EventPump::flush();
    ASSERT_NE(g_help->GetHelpWindow(), nullptr);
    EXPECT_TRUE(g_help->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage().EndsWith("index.html"));
    // Loading a blank page afterwards means the second command's check cannot pass on the page
    // left by the first.
    g_help->GetHelpWindow()->GetHtmlWindow()->LoadPage("about:blank");
  }
}

} // namespace
