/*
 * Drives the find-and-replace dialog through an ordered sequence of searches and checks its three
 * history lists (search text, directory, replacement) after each one. Histories are seeded by
 * writing keys under FindReplaceDlg/History into the configuration store before the first dialog
 * is built. They are then read back both through the config API and from the raw store file. Each
 * search shows the dialog modally with a ModalDriver step that fills the boxes and presses a
 * button, as a user would.
 */
#include "CommandIds.h"
#include "ModalDriver.h"
#include "PreferenceStore.h"
#include "ShellGlobals.h"
#include "myFindReplaceDlg.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// The search, directory and replacement boxes, in the dialog's order.
std::vector<wxComboBox*> boxes(const wxWindow& dialog) {
  // Only the first box's id is checked, which guards the positional indexing used by findList,
  // dirList, replaceList and search.
  std::vector<wxComboBox*> found = childrenOfType<wxComboBox>(dialog);
  EXPECT_EQ(found.size(), 3u);
  EXPECT_EQ(found.at(0)->GetId(), ID_FIND_TEXT);
  return found;
}

Texts listOf(const wxComboBox* box) {
  Texts texts;
  // Collects the drop-down entries, not the box's current value, as UTF-8 so they compare with
  // std::string literals.
  for (const wxString& text : box->GetStrings())
    texts.push_back(text.utf8_string());
  return texts;
}

Texts findList(const wxWindow& dialog) { return listOf(boxes(dialog).at(0)); }
Texts dirList(const wxWindow& dialog) { return listOf(boxes(dialog).at(1)); }
Texts replaceList(const wxWindow& dialog) { return listOf(boxes(dialog).at(2)); }

// One search as a user makes it: type the texts, press a button.
int search(myFindReplaceDlg& dialog, long mode, const char* findText, int button,
           const char* replaceText = "", const char* directory = "") {
  // All three boxes are overwritten on every call, so a directory or replacement typed for an
  // earlier row never carries into the next.
  ModalDriver driver({[&](wxDialog& running) {
    const std::vector<wxComboBox*> found = boxes(running);
    found.at(0)->SetValue(findText);
    found.at(1)->SetValue(directory);
    found.at(2)->SetValue(replaceText);
    clickButton(running, button);
  }});
  // ShowModal returns once the step's button press ends the modal loop; the mode picks the layout,
  // which decides which boxes get recorded.
  const int result = dialog.ShowModal(mode);
  // Exactly one step must have run; otherwise the dialog closed some other way and the lists would
  // not reflect the typed texts.
  EXPECT_EQ(driver.done(), 1u);
  return result;
}

std::string key(const char* stem, int index) {
  // For example key("Findtext", 5) gives "FindReplaceDlg/History/Findtext5".
  return std::string("FindReplaceDlg/History/") + stem + std::to_string(index);
}

void storeEntry(const char* stem, int index, const char* text) {
  OpenConfigStore()->Write(key(stem, index), wxString::FromUTF8(text));
}

// The stored text of a key, or "(none)".
std::string stored(const char* stem, int index) {
  wxString value;
  // Read returns false for an absent key, and the "(none)" marker keeps that apart from any key
  // that exists.
  if (!OpenConfigStore()->Read(key(stem, index), &value))
    return "(none)";
  return value.utf8_string();
}

std::string storeFileText() {
  // Reads the store file from disk so the check below sees the text as written there rather than
  // as the config API returns it.
  std::ifstream in(std::string(std::getenv("HOME")) + "/.vorlaControl");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The histories are shared by every dialog of the process and read from the
// store only while empty, so the rows below run in order in one process.
TEST(FindHistoryTest, HistoriesAreSharedLimitedAndStored) {
  // The application name is set first, before anything touches the store or builds a dialog.
  g_appname = APP_NAME;
  storeEntry("Findtext", 0, "$HOME/x");
  storeEntry("Findtext", 1, "b");
  // Key 5 follows a gap after key 1 and still loads, so loading does not stop at the first missing
  // index.
  storeEntry("Findtext", 5, "c");
  // A lone directory at key 3 loads as the only directory entry.
  storeEntry("Directory", 3, "/src");
  // An empty entry, as a hand-edited store may hold, is no history entry.
  storeEntry("Replacetext", 2, "");

  // Stored keys 0, 1 and 5 load as three entries, read as written.
  {
    // The scope ends this dialog before the stored keys are read below, since those writes are
    // checked only after it is gone.
    myFindReplaceDlg first(nullptr);
    EXPECT_EQ(findList(first), (Texts{"$HOME/x", "b", "c"}));
    EXPECT_EQ(dirList(first), (Texts{"/src"}));
    EXPECT_EQ(replaceList(first), Texts{});
  }
  // The next store writes keys 0 to 2 and leaves key 5.
  EXPECT_EQ(stored("Findtext", 0), "$HOME/x");
  EXPECT_EQ(stored("Findtext", 1), "b");
  EXPECT_EQ(stored("Findtext", 2), "c");
  // Entries are renumbered without gaps: "c" moves from key 5 to key 2, and nothing lands at key
  // 3.
  EXPECT_EQ(stored("Findtext", 3), "(none)");
  EXPECT_EQ(stored("Findtext", 5), "c");
  EXPECT_EQ(stored("Directory", 0), "/src");
  // The whole file is streamed as the failure message so its contents show when the text is
  // missing.
  EXPECT_NE(storeFileText().find("Findtext0=$HOME/x"), std::string::npos) << storeFileText();

  // One dialog serves every row, so each row's expected lists build on the lists left by the row
  // before.
  myFindReplaceDlg dialog(nullptr);
  const long find = wxDEFAULT_DIALOG_STYLE;
  // Each row is one search plus the full expected contents of all three lists after it.
  const struct {
    const char* step;
    long mode;
    const char* findText;
    int button;
    const char* replaceText;
    const char* directory;
    Texts findHistory;
    Texts replaceHistory;
    Texts dirHistory;
  } rows[] = {
      {"first search", find, "abc", wxID_OK, "", "", {"abc", "$HOME/x", "b", "c"}, {}, {"/src"}},
      {"same text again", find, "abc", wxID_OK, "", "", {"abc", "$HOME/x", "b", "c"}, {}, {"/src"}},
      {"other case",
       find,
       "ABC",
       wxID_OK,
       "",
       "",
       {"ABC", "abc", "$HOME/x", "b", "c"},
       {},
       {"/src"}},
      {"older text moves up",
       find,
       "b",
       wxID_OK,
       "",
       "",
       {"b", "ABC", "abc", "$HOME/x", "c"},
       {},
       {"/src"}},
      {"empty box", find, "", wxID_OK, "", "", {"b", "ABC", "abc", "$HOME/x", "c"}, {}, {"/src"}},
      {"cancel",
       find,
       "never",
       wxID_CANCEL,
       "",
       "",
       {"b", "ABC", "abc", "$HOME/x", "c"},
       {},
       {"/src"}},
      {"find in replace layout",
       FIND_MODE_REPLACE,
       "f1",
       wxID_OK,
       "r1",
       "",
       {"f1", "b", "ABC", "abc", "$HOME/x", "c"},
       {"r1"},
       {"/src"}},
      {"replace",
       FIND_MODE_REPLACE,
       "f2",
       ID_REPLACE,
       "r2",
       "",
       {"f2", "f1", "b", "ABC", "abc", "$HOME/x", "c"},
       {"r2", "r1"},
       {"/src"}},
      {"replace all",
       FIND_MODE_REPLACE,
       "f3",
       ID_REPLACE_ALL,
       "r3",
       "",
       {"f3", "f2", "f1", "b", "ABC", "abc", "$HOME/x", "c"},
       {"r3", "r2", "r1"},
       {"/src"}},
      {"find layout records no replacement",
       find,
       "f3",
       wxID_OK,
       "r4",
       "/ignored",
       {"f3", "f2", "f1", "b", "ABC", "abc", "$HOME/x", "c"},
       {"r3", "r2", "r1"},
       {"/src"}},
      {"files layout records the directory",
       FIND_MODE_FILES,
       "f4",
       wxID_OK,
       "r5",
       "/tmp/d",
       {"f4", "f3", "f2", "f1", "b", "ABC", "abc", "$HOME/x", "c"},
       {"r3", "r2", "r1"},
       {"/tmp/d", "/src"}},
      {"tenth entry",
       find,
       "f5",
       wxID_OK,
       "",
       "",
       {"f5", "f4", "f3", "f2", "f1", "b", "ABC", "abc", "$HOME/x", "c"},
       {"r3", "r2", "r1"},
       {"/tmp/d", "/src"}},
      {"eleventh drops the oldest",
       find,
       "f6",
       wxID_OK,
       "",
       "",
       {"f6", "f5", "f4", "f3", "f2", "f1", "b", "ABC", "abc", "$HOME/x"},
       {"r3", "r2", "r1"},
       {"/tmp/d", "/src"}},
      {"a full history keeps ten",
       find,
       "f7",
       wxID_OK,
       "",
       "",
       {"f7", "f6", "f5", "f4", "f3", "f2", "f1", "b", "ABC", "abc"},
       {"r3", "r2", "r1"},
       {"/tmp/d", "/src"}},
  };
  // Read in order, the rows show that a repeated text moves to the front instead of duplicating,
  // that "ABC" and "abc" stay distinct, and that an empty find box or Cancel adds nothing.
  // Replacements are recorded only in the replace layout and directories only in the files layout.
  // At ten entries the oldest drops off, first "c" and then "$HOME/x".
  for (const auto& row : rows) {
    // Names the row in any failure, since the loop alone would report only the line.
    SCOPED_TRACE(row.step);
    // The returned id is not checked here; only the lists matter.
    search(dialog, row.mode, row.findText, row.button, row.replaceText, row.directory);
    EXPECT_EQ(findList(dialog), row.findHistory);
    EXPECT_EQ(replaceList(dialog), row.replaceHistory);
    EXPECT_EQ(dirList(dialog), row.dirHistory);
    // The box keeps the text typed.
    EXPECT_EQ(dialog.GetFindString(), row.findText);
  }

  // A dialog built after a search reads nothing from the store and lists the
  // entries gathered so far.
  storeEntry("Findtext", 0, "from the store");
  // Had this dialog reloaded the store, key 0 would put "from the store" first; matching the live
  // dialog's lists shows that it did not.
  myFindReplaceDlg later(nullptr);
  EXPECT_EQ(findList(later), findList(dialog));
  EXPECT_EQ(replaceList(later), replaceList(dialog));
}

} // namespace
