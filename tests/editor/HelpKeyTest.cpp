/*
 * Checks that F1 in each of four dialogs opens the installed help controller at that dialog's page
 * and anchor, and that F1 is harmless when no controller is set. A fixture writes a small HTML
 * help book into a temporary folder and loads it into a wxHtmlHelpController, which the first test
 * installs as g_help. pressF1In drives each dialog through three steps. It presses F1, then waits
 * for the help window and closes it (or just pumps events), then records whether the dialog is
 * still modal and cancels it.
 */
#include "CharPickerDlg.h"
#include "CommandIds.h"
#include "EventPump.h"
#include "ModalDriver.h"
#include "PreferenceDlg.h"
#include "ShellGlobals.h"
#include "TestEnvironment.h"
#include "myFindReplaceDlg.h"
#include "myGotoDlg.h"

#include <gtest/gtest.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>
#include <wx/toplevel.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

// A help book of two pages in a temporary folder, shown by a real help
// controller installed as g_help for the test.
class HelpKeyTest : public testing::Test {
protected:
  void SetUp() override {
    // wxLog output goes to stderr during the test; the previous target is put back in TearDown.
    previousLog = wxLog::SetActiveTarget(&log);
    g_appname = APP_NAME;
    const std::string folder = makeTempDir("help");
    write(folder + "/book.hhp", "[OPTIONS]\nTitle=Test book\nContents file=book.hhc\n"
                                "Index file=book.hhk\nDefault topic=dialogs.html\n\n"
                                "[FILES]\ndialogs.html\ncharpick.html\npreferences.html\n");
    // The same one-entry list serves as both the contents file and the index file.
    const std::string entries =
        "<html><body><ul><li><object type=\"text/sitemap\"><param name=\"Name\" "
        "value=\"Dialogs\"><param name=\"Local\" value=\"dialogs.html\"></object>"
        "</ul></body></html>\n";
    write(folder + "/book.hhc", entries);
    write(folder + "/book.hhk", entries);
    // These anchors are the ones the expected results name; preferences.html has none, so its
    // result ends in a bare "#".
    write(folder + "/dialogs.html", "<html><body><a name=\"findreplace\">Find</a>"
                                    "<p>text</p><a name=\"gotoposition\">Goto</a></body></html>");
    write(folder + "/charpick.html",
          "<html><body><a name=\"CharPicker\">Characters</a></body></html>");
    write(folder + "/preferences.html", "<html><body>Preferences</body></html>");
    help = std::make_unique<wxHtmlHelpController>();
    // Every case depends on the book, so the fixture stops if it fails to load.
    ASSERT_TRUE(help->AddBook(wxString::FromUTF8(folder + "/book.hhp")));
  }

  void TearDown() override {
    // g_help is cleared before the controller it points to is destroyed, and pending events are
    // flushed before the log target is restored.
    g_help = nullptr;
    help.reset();
    EventPump::flush();
    wxLog::SetActiveTarget(previousLog);
  }

  static void write(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
  }

  std::unique_ptr<wxHtmlHelpController> help;
  wxLogStderr log;
  wxLog* previousLog = nullptr;
};

// Presses F1 in the running dialog, then cancels it. Shown from a modal
// dialog, the help window takes the input itself until it is closed: the
// anchor it shows is read and the window closed. Returns whether the dialog
// stayed open after F1.
bool pressF1In(const std::function<void()>& run, wxHtmlHelpController* help, std::string& shown) {
  bool stillOpen = false;
  // The second step waits until the controller has created its help window.
  const auto helpWindowUp = [help] { return help && help->GetHelpWindow(); };
  const auto readAndClose = [&](wxDialog&) {
    const wxHtmlWindow* page = help->GetHelpWindow()->GetHtmlWindow();
    // For a page opened as ".../dialogs.html" with anchor "findreplace", this yields
    // "dialogs.html#findreplace". The directory part and any fragment on the page name are
    // dropped.
    shown = (page->GetOpenedPage().BeforeFirst('#').AfterLast('/') + "#" + page->GetOpenedAnchor())
                .utf8_string();
    // Closing the help window's top-level window hands input back so the third step can reach the
    // dialog.
    wxGetTopLevelParent(help->GetHelpWindow())->Close();
  };
  // Without a controller, the second step only pumps events for 200 ms, giving any help window
  // time to appear.
  const auto wait = [](wxDialog&) { EventPump::pumpFor(std::chrono::milliseconds(200)); };
  ModalDriver driver({[](wxDialog& d) { pressKey(d, WXK_F1); },
                      help ? ModalDriver::whenReady(helpWindowUp, readAndClose) : wait,
                      [&](wxDialog& d) {
                        // IsModal tells whether F1 left the dialog running.
                        stillOpen = d.IsModal();
                        clickButton(d, wxID_CANCEL);
                      }});
  run();
  // All three steps must run, so the dialog must have lasted until the cancel.
  EXPECT_EQ(driver.done(), 3u);
  return stillOpen;
}

void runFind() {
  myFindReplaceDlg dialog(nullptr);
  dialog.ShowModal(wxDEFAULT_DIALOG_STYLE);
}

void runGoto() {
  myGotoDlg dialog(nullptr);
  dialog.ShowModal(0);
}

// No ShowModal follows, so for these cases to pass, constructing the picker or preference dialog
// must itself run the modal loop.
void runPicker() {
  wxString picked;
  CharPickerDlg dialog(nullptr, &picked);
}

void runPreferences() { PreferenceDlg dialog(nullptr, 0); }

TEST_F(HelpKeyTest, F1ShowsTheDialogsAnchor) {
  const struct {
    const char* dialog;
    std::function<void()> run;
    const char* anchor;
  } cases[] = {
      {"find", runFind, "dialogs.html#findreplace"},
      {"goto", runGoto, "dialogs.html#gotoposition"},
      {"picker", runPicker, "charpick.html#CharPicker"},
      {"preferences", runPreferences, "preferences.html#"},
  };
  // Installed here rather than in SetUp, so the second test runs with g_help null.
  g_help = help.get();
  for (const auto& row : cases) {
    SCOPED_TRACE(row.dialog);
    std::string shown;
    EXPECT_TRUE(pressF1In(row.run, help.get(), shown));
    EXPECT_EQ(shown, row.anchor);
    // Flushing between rows lets closed windows be destroyed before the next dialog opens.
    EventPump::flush();
  }
}

TEST_F(HelpKeyTest, F1DoesNothingWithoutAHelpController) {
  const size_t windowsBefore = wxTopLevelWindows.size();
  for (const auto& run : {runFind, runGoto, runPicker, runPreferences}) {
    std::string shown;
    EXPECT_TRUE(pressF1In(run, nullptr, shown));
    EXPECT_EQ(shown, "");
    EventPump::flush();
  }
  // An unchanged count of top-level windows shows that F1 created no help window.
  EXPECT_EQ(wxTopLevelWindows.size(), windowsBefore);
}

} // namespace
