/*
 * Drives the preferences dialog through its modal run and checks what reaches the global records
 * and the configuration store. Each test starts with a fresh home and default records. It then
 * runs a script inside the dialog that edits controls found by window name, switches notebook
 * pages and presses buttons. The outcome is read afterwards from the globals (g_EditorPrefs,
 * g_CommunicationPrefs, g_CommonPrefs, g_appDirectory) and from OpenConfigStore. A FileChooser
 * subclass answers Browse, and readNumberField, which reads the number fields, is checked on its
 * own first.
 */
#include "PreferenceDlg.h"

#include "CommandIds.h"
#include "FileChooser.h"
#include "ModalDriver.h"
#include "PreferenceRecords.h"
#include "PreferenceStore.h"
#include "ShellGlobals.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

struct NumberCase {
  const char* text;
  int value;
};

class NumberFieldTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberFieldTest, ReadsLikeAtoiHeldAtTheIntBounds) {
  EXPECT_EQ(readNumberField(GetParam().text), GetParam().value);
}

// The rows fix these rules. Leading spaces and tabs are skipped. One optional sign must be
// followed directly by digits, so "- 5" gives 0. Leading zeros are dropped. Digits are read up to
// the first other character, so "1 2" gives 1. Results beyond int are held at INT_MAX or INT_MIN
// instead of wrapping.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberFieldTest,
    testing::Values(NumberCase{"12", 12}, NumberCase{"12abc", 12}, NumberCase{"012", 12},
                    NumberCase{"abc", 0}, NumberCase{"", 0}, NumberCase{"  \t-7x", -7},
                    NumberCase{"+42", 42}, NumberCase{"- 5", 0}, NumberCase{"1 2", 1},
                    NumberCase{"2147483647", INT_MAX}, NumberCase{"2147483648", INT_MAX},
                    NumberCase{"99999999999", INT_MAX}, NumberCase{"-2147483648", INT_MIN},
                    NumberCase{"-99999999999999999999", INT_MIN}));

// Stands in for the folder chooser: answers with the given path and records
// where it started.
class FolderChooser : public FileChooser {
public:
  // Installing in the constructor and clearing in the destructor ties the override to this
  // object's scope, so the object must outlive every dialog run that may call chooseDirectory.
  explicit FolderChooser(wxString answer) : m_answer(std::move(answer)) { install(this); }
  ~FolderChooser() override { install(nullptr); }

  // The open and save choices are not exercised here and answer with an empty path.
  wxString chooseOpen(wxWindow*, const wxString&, bool) override { return wxString(); }
  wxString chooseSave(wxWindow*, const wxString&) override { return wxString(); }
  wxString chooseDirectory(wxWindow*, const wxString& message, const wxString& start) override {
    // Every call is recorded, so a test can check both how often the chooser ran and which folder
    // it started from.
    messages.push_back(message.utf8_string());
    starts.push_back(start.utf8_string());
    return m_answer;
  }

  std::vector<std::string> messages;
  std::vector<std::string> starts;

private:
  wxString m_answer;
};

wxTextCtrl* text(wxDialog& dialog, const char* name) {
  // Searches only the dialog's descendants by window name; a missing control counts as a failure
  // and null is returned.
  auto* found = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName(name, &dialog));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

wxCheckBox* check(wxDialog& dialog, const char* name) {
  auto* found = dynamic_cast<wxCheckBox*>(wxWindow::FindWindowByName(name, &dialog));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

void showPage(wxDialog& dialog, int index) {
  // The notebook is found by its window name "notebook"; the page indices below follow its page
  // order.
  auto* book = dynamic_cast<wxNotebook*>(wxWindow::FindWindowByName("notebook", &dialog));
  ASSERT_NE(book, nullptr);
  book->SetSelection(static_cast<size_t>(index));
}

// Apply's state once the idle-time update has run.
bool applyEnabled(wxDialog& dialog) {
  // Update-UI events normally run at idle time; sending them recursively now lets Apply's enabled
  // state be read without pumping the event loop.
  dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
  return dialog.FindWindow(wxID_APPLY)->IsEnabled();
}

constexpr int COMMON = 0;
constexpr int EDITOR = 1;
constexpr int COMMUNICATION = 2;

// Each test starts with an empty store and default records.
class PreferenceDlgTest : public testing::Test {
protected:
  void SetUp() override {
    // The records are reset before each test so that nothing left in the globals by an earlier
    // test reaches the dialog; the true argument loads the defaults rather than the store.
    g_appname = APP_NAME;
    g_appDirectory.clear();
    PreferenceStore::LoadValuesPageCommon(true);
    PreferenceStore::LoadValuesPageEditor(true);
    PreferenceStore::LoadValuesPageCommunication(true);
  }
  // Runs the dialog with the script acting inside its modal run; the script
  // ends it with one of its buttons.
  static void run(std::function<void(wxDialog&)> script) {
    // ModalDriver runs the script once the dialog's modal loop is up. Constructing PreferenceDlg
    // runs that loop and returns only after the script closes the dialog, so done() must report
    // the single script as run.
    const ModalDriver driver({std::move(script)});
    PreferenceDlg dialog(nullptr, 0);
    EXPECT_EQ(driver.done(), 1u);
  }

  // Absent keys read as -1 or "(missing)", which tells "never written" apart from any stored value
  // the tests expect.
  static long stored(const char* key) { return OpenConfigStore()->ReadLong(key, -1); }
  static std::string storedText(const char* key) {
    return OpenConfigStore()->Read(key, "(missing)").utf8_string();
  }

  // Gives each test its own empty configuration store.
  const FreshHome m_home{"prefdlg"};
};

TEST_F(PreferenceDlgTest, ShowsTheStoredValuesNotTheUnsavedOnes) {
  {
    const auto store = OpenConfigStore();
    store->Write("Editor/GUI/FontSize", 15);
    store->Write("Communication/Host", "remote");
    store->Write("Common/AppDirectory", "/opt/a;/opt/b");
  }
  // Opening the dialog reloads the records from the store. The unsaved 20 is replaced by the
  // stored 15, which shows in the field and is still in the record after Cancel.
  g_EditorPrefs.fontSize = 20; // changed in memory only
  run([](wxDialog& dialog) {
    EXPECT_EQ(dialog.GetTitle(), "Preferences");
    EXPECT_EQ(text(dialog, FONTSIZE)->GetValue(), "15");
    // The slider size of 40, the service of 3000 and the delay of 1 are defaults, since the store
    // holds no value for them.
    EXPECT_EQ(text(dialog, SLIDERTEXTSIZE)->GetValue(), "40");
    EXPECT_EQ(text(dialog, HOSTNAME)->GetValue(), "remote");
    EXPECT_EQ(text(dialog, SERVICE)->GetValue(), "3000");
    EXPECT_EQ(text(dialog, DELAY)->GetValue(), "1");
    EXPECT_EQ(text(dialog, APPDIRECTORY)->GetValue(), "/opt/a;/opt/b");
    EXPECT_TRUE(check(dialog, NOSPLASH)->GetValue());
    EXPECT_FALSE(check(dialog, QUITLASTCLOSED)->GetValue());
    EXPECT_TRUE(check(dialog, BLOCKSEND)->GetValue());
    auto* book = dynamic_cast<wxNotebook*>(wxWindow::FindWindowByName("notebook", &dialog));
    EXPECT_EQ(book->GetSelection(), COMMON);
    EXPECT_EQ(book->GetPageText(EDITOR), "Editor/GUI");
    EXPECT_EQ(book->GetPageText(COMMUNICATION), "Communication");
    // Nothing has been edited, so every field equals its record and Apply stays off.
    EXPECT_FALSE(applyEnabled(dialog));
    clickButton(dialog, wxID_CANCEL);
  });
  EXPECT_EQ(g_EditorPrefs.fontSize, 15);
}

TEST_F(PreferenceDlgTest, NumberTextsThatReadAsTheRecordLeaveApplyOff) {
  run([](wxDialog& dialog) {
    showPage(dialog, EDITOR);
    // "12abc" and "012" both read as 12, which equals the default record, so neither counts as a
    // change. OK still stores the value read from the field, which is 12.
    text(dialog, FONTSIZE)->SetValue("12abc");
    EXPECT_FALSE(applyEnabled(dialog));
    text(dialog, FONTSIZE)->SetValue("012");
    EXPECT_FALSE(applyEnabled(dialog));
    text(dialog, FONTSIZE)->SetValue("12abc");
    clickButton(dialog, wxID_OK);
  });
  EXPECT_EQ(stored("Editor/GUI/FontSize"), 12);
  EXPECT_EQ(g_EditorPrefs.fontSize, 12);

  run([](wxDialog& dialog) {
    showPage(dialog, EDITOR);
    // "abc" reads as 0, which differs from 40, so Apply turns on and OK stores 0.
    text(dialog, SLIDERTEXTSIZE)->SetValue("abc");
    EXPECT_TRUE(applyEnabled(dialog));
    clickButton(dialog, wxID_OK);
  });
  EXPECT_EQ(stored("Editor/GUI/SliderTextSize"), 0);
}

TEST_F(PreferenceDlgTest, ApplyFollowsOnlyTheShownPage) {
  run([](wxDialog& dialog) {
    showPage(dialog, EDITOR);
    check(dialog, WHITESPACE)->SetValue(true);
    // Apply is enabled only while the page holding a change is shown.
    EXPECT_TRUE(applyEnabled(dialog));
    showPage(dialog, COMMON);
    EXPECT_FALSE(applyEnabled(dialog));
    showPage(dialog, COMMUNICATION);
    EXPECT_FALSE(applyEnabled(dialog));
    // Apply still stores the editor page's change while another page is shown, and leaves the
    // dialog open.
    clickButton(dialog, wxID_APPLY); // from another page: stored all the same
    EXPECT_TRUE(dialog.IsModal());
    EXPECT_EQ(OpenConfigStore()->ReadBool("Editor/GUI/WhiteSpace", false), true);
    showPage(dialog, EDITOR);
    // After Apply the record equals the field, so no change remains to apply.
    EXPECT_FALSE(applyEnabled(dialog));
    // Unchecking the box and then pressing Cancel must leave both the record and the store at the
    // applied true.
    check(dialog, WHITESPACE)->SetValue(false);
    clickButton(dialog, wxID_CANCEL);
  });
  EXPECT_TRUE(g_EditorPrefs.whiteSpace); // Cancel restores nothing
  EXPECT_EQ(OpenConfigStore()->ReadBool("Editor/GUI/WhiteSpace", false), true);
}

TEST_F(PreferenceDlgTest, DefaultOnCommunicationShowsTheDefaultsUntilOkStoresThem) {
  {
    const auto store = OpenConfigStore();
    store->Write("Communication/Host", "remote");
    store->Write("Communication/Service", 4000);
    store->Write("Communication/Delay", 5);
    store->Write("Communication/BlockSend", false);
    store->Write("Editor/GUI/FontSize", 16);
  }
  // Runs the same edit-and-reset script under either closing button, so the two runs differ only
  // in how the dialog ends.
  const auto resetThen = [](int button) {
    return [button](wxDialog& dialog) {
      showPage(dialog, COMMUNICATION);
      EXPECT_EQ(text(dialog, HOSTNAME)->GetValue(), "remote");
      text(dialog, HOSTNAME)->SetValue("typed");
      EXPECT_TRUE(applyEnabled(dialog));
      // Default (wxID_RESET) fills the shown page with its defaults. Apply going off right after
      // shows that the record takes the defaults too, while the store and the other pages keep
      // their values.
      clickButton(dialog, wxID_RESET);
      EXPECT_EQ(text(dialog, HOSTNAME)->GetValue(), "localhost");
      EXPECT_EQ(text(dialog, SERVICE)->GetValue(), "3000");
      EXPECT_EQ(text(dialog, DELAY)->GetValue(), "1");
      EXPECT_TRUE(check(dialog, BLOCKSEND)->GetValue());
      EXPECT_FALSE(applyEnabled(dialog));
      EXPECT_EQ(text(dialog, FONTSIZE)->GetValue(), "16"); // other pages keep theirs
      EXPECT_EQ(storedText("Communication/Host"), "remote");
      clickButton(dialog, button);
    };
  };

  run(resetThen(wxID_CANCEL));
  // After Cancel the record keeps the defaults that Default put there, while the store still holds
  // the old values.
  EXPECT_EQ(g_CommunicationPrefs.host, "localhost");
  EXPECT_EQ(g_CommunicationPrefs.service, 3000);
  EXPECT_EQ(storedText("Communication/Host"), "remote");
  EXPECT_EQ(stored("Communication/Service"), 4000);

  // OK writes the communication defaults to the store and leaves the editor page's stored 16
  // alone.
  run(resetThen(wxID_OK));
  EXPECT_EQ(storedText("Communication/Host"), "localhost");
  EXPECT_EQ(stored("Communication/Service"), 3000);
  EXPECT_EQ(stored("Communication/Delay"), 1);
  EXPECT_EQ(OpenConfigStore()->ReadBool("Communication/BlockSend", false), true);
  EXPECT_EQ(stored("Editor/GUI/FontSize"), 16);
}

TEST_F(PreferenceDlgTest, DefaultOnCommonResetsTheSwitchesAndKeepsTheSearchPath) {
  {
    const auto store = OpenConfigStore();
    store->Write("Common/AutoSave", false);
    store->Write("Common/QuitLastClosed", true);
    store->Write("Common/AppDirectory", "/opt/files");
  }
  run([](wxDialog& dialog) {
    EXPECT_FALSE(check(dialog, AUTOSAVE)->GetValue());
    // Default on the Common page turns AutoSave back on and QuitLastClosed off, but keeps the
    // search path in its field.
    clickButton(dialog, wxID_RESET);
    EXPECT_TRUE(check(dialog, AUTOSAVE)->GetValue());
    EXPECT_FALSE(check(dialog, QUITLASTCLOSED)->GetValue());
    EXPECT_EQ(text(dialog, APPDIRECTORY)->GetValue(), "/opt/files");
    clickButton(dialog, wxID_CANCEL);
  });
  // The reset AutoSave record survives Cancel even though the store keeps false, and the search
  // path was loaded from the store when the dialog opened.
  EXPECT_TRUE(g_CommonPrefs.autoSave);
  EXPECT_EQ(g_appDirectory, "/opt/files");
  EXPECT_EQ(OpenConfigStore()->ReadBool("Common/AutoSave", true), false);
}

TEST_F(PreferenceDlgTest, BrowseTakesOnlyAnExistingFolder) {
  const std::string folder = makeTempDir("appfiles");
  struct Case {
    wxString answer;
    std::string field;
  };
  // The three answers are an existing folder, which replaces the field; a path that doesn't exist;
  // and an empty answer. The last two leave the typed text in place.
  for (const Case& c : {Case{folder, folder}, Case{folder + "/gone", "/opt/a;/opt/b"},
                        Case{wxString(), "/opt/a;/opt/b"}}) {
    FolderChooser chooser(c.answer);
    run([&](wxDialog& dialog) {
      text(dialog, APPDIRECTORY)->SetValue("/opt/a;/opt/b");
      clickButton(dialog, ID_BROWSE_DIRECTORY);
      EXPECT_EQ(text(dialog, APPDIRECTORY)->GetValue().utf8_string(), c.field);
      clickButton(dialog, wxID_CANCEL);
    });
    // Browse calls the chooser exactly once and starts it from the field's current text.
    EXPECT_EQ(chooser.messages, std::vector<std::string>{"Select a directory"});
    EXPECT_EQ(chooser.starts, std::vector<std::string>{"/opt/a;/opt/b"});
    EXPECT_TRUE(g_appDirectory.empty()); // the record changes only with OK or Apply
  }
}

TEST_F(PreferenceDlgTest, OverlongNumbersStoreTheIntBounds) {
  run([](wxDialog& dialog) {
    showPage(dialog, COMMUNICATION);
    // "99999999999" must be held at INT_MAX and "-99999999999" at INT_MIN, and an empty host must
    // be stored as an empty string.
    text(dialog, DELAY)->SetValue("99999999999");
    text(dialog, SERVICE)->SetValue("-99999999999");
    text(dialog, HOSTNAME)->SetValue("");
    clickButton(dialog, wxID_OK);
  });
  EXPECT_EQ(g_CommunicationPrefs.delay, INT_MAX);
  EXPECT_EQ(stored("Communication/Delay"), 2147483647L);
  EXPECT_EQ(stored("Communication/Service"), -2147483648L);
  EXPECT_EQ(storedText("Communication/Host"), "");
}

TEST_F(PreferenceDlgTest, OpensOnStoredNumbersBeyond32Bits) {
  {
    const auto store = OpenConfigStore();
    // Written as strings so that they exceed 32 bits; the dialog must show them held at the int
    // bounds.
    store->Write("Editor/GUI/FontSize", "3000000000");
    store->Write("Editor/GUI/SliderTextSize", "-3000000000");
    store->Write("Communication/Service", "4294970296");
    store->Write("Communication/Delay", "-99999999999999999999");
  }
  run([](wxDialog& dialog) {
    EXPECT_EQ(text(dialog, FONTSIZE)->GetValue(), "2147483647");
    EXPECT_EQ(text(dialog, SLIDERTEXTSIZE)->GetValue(), "-2147483648");
    EXPECT_EQ(text(dialog, SERVICE)->GetValue(), "2147483647");
    EXPECT_EQ(text(dialog, DELAY)->GetValue(), "-2147483648");
    showPage(dialog, EDITOR);
    // The records are held at the same bounds as the fields, so the two agree and Apply stays off
    // on both pages.
    EXPECT_FALSE(applyEnabled(dialog));
    showPage(dialog, COMMUNICATION);
    EXPECT_FALSE(applyEnabled(dialog));
    clickButton(dialog, wxID_CANCEL);
  });
  EXPECT_EQ(g_EditorPrefs.fontSize, INT_MAX);
  EXPECT_EQ(g_CommunicationPrefs.service, INT_MAX);
}

TEST_F(PreferenceDlgTest, OkStoresEveryGroupAndTheSearchPath) {
  run([](wxDialog& dialog) {
    check(dialog, NOSPLASH)->SetValue(false);
    check(dialog, SHOWTOOLBAR)->SetValue(false);
    text(dialog, APPDIRECTORY)->SetValue("/opt/x");
    EXPECT_TRUE(applyEnabled(dialog));
    showPage(dialog, EDITOR);
    check(dialog, DISPLAYEOL)->SetValue(true);
    // The leading space is skipped when the text is read, so the stored value is 55.
    text(dialog, SLIDERTEXTSIZE)->SetValue(" 55");
    showPage(dialog, COMMUNICATION);
    check(dialog, BLOCKSEND)->SetValue(false);
    clickButton(dialog, wxID_OK);
  });
  const auto store = OpenConfigStore();
  EXPECT_FALSE(store->ReadBool("Common/NoSplashScreen", true));
  EXPECT_FALSE(store->ReadBool("Common/ShowToolbar", true));
  // ShowStatusbar was never touched yet reads true with a false fallback, which shows that OK
  // writes every key of every group, not only the edited ones.
  EXPECT_TRUE(store->ReadBool("Common/ShowStatusbar", false));
  EXPECT_EQ(store->Read("Common/AppDirectory"), "/opt/x");
  EXPECT_TRUE(store->ReadBool("Editor/GUI/DisplayEOL", false));
  EXPECT_EQ(store->ReadLong("Editor/GUI/SliderTextSize", 0), 55);
  EXPECT_FALSE(store->ReadBool("Communication/BlockSend", true));
  EXPECT_EQ(g_appDirectory, "/opt/x");
}

TEST_F(PreferenceDlgTest, CloseBoxActsAsCancel) {
  run([](wxDialog& dialog) {
    text(dialog, APPDIRECTORY)->SetValue("/opt/never");
    // Closing the window must act as Cancel: the typed path reaches neither the record nor the
    // store.
    dialog.Close();
  });
  EXPECT_TRUE(g_appDirectory.empty());
  EXPECT_FALSE(OpenConfigStore()->HasEntry("Common/AppDirectory"));
}

} // namespace
