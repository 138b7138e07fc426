/*
 * Tests the preference store. Each test points HOME at a fresh temporary directory and resets the
 * three preference groups (common, editor and communication) to their defaults; it then writes
 * store text by hand, loads and saves, and compares the globals and the file contents.
 * Parameterized suites cover number parsing held at the 32-bit bounds, the usable* fallbacks, odd
 * or damaged lines that must be kept and reported by line number, and stores in UTF-8, Latin-1,
 * UTF-16 and UTF-32, which a save rewrites in UTF-8.
 */
#include "PreferenceStore.h"
#include "LogRecorder.h"
#include "PreferenceRecords.h"
#include "ShellGlobals.h"
#include "StoreFile.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/convauto.h>
#include <wx/log.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each test gets its own empty HOME, so the store starts empty.
class PreferenceStoreTest : public testing::Test {
protected:
  // HOME is saved and replaced before any load, so the store path lies in the temporary directory.
  // The loads with true reset all three groups to defaults without reading a file.
  void SetUp() override {
    const char* home = std::getenv("HOME");
    previousHome = home ? home : "";
    home_ = makeTempDir("prefs");
    setenv("HOME", home_.c_str(), 1);
    g_appname = APP_NAME;
    // The search path is cleared by hand, because a reset to defaults leaves it as it is (see
    // DefaultsOnlyResetsItsOwnGroupAndLeavesTheStore).
    g_appDirectory.clear();
    PreferenceStore::LoadValuesPageCommon(true);
    PreferenceStore::LoadValuesPageEditor(true);
    PreferenceStore::LoadValuesPageCommunication(true);
  }
  // Restores HOME; when HOME was unset, it comes back as an empty string.
  void TearDown() override { setenv("HOME", previousHome.c_str(), 1); }

  std::string storePath() const { return home_ + "/.vorlaControl"; }

  std::string storeText() const {
    std::ifstream in(storePath());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  void writeStore(const std::string& text) const {
    std::ofstream out(storePath());
    out << text;
  }

  // Loading with false reads the store file, one group after another in this order.
  static void loadAll() {
    PreferenceStore::LoadValuesPageCommon(false);
    PreferenceStore::LoadValuesPageEditor(false);
    PreferenceStore::LoadValuesPageCommunication(false);
  }

  std::string home_;
  std::string previousHome;
};

// The defaults of every preference the tests check, as the store gives them when nothing overrides
// them.
void expectDefaults() {
  EXPECT_TRUE(g_CommonPrefs.noSplash);
  EXPECT_TRUE(g_CommonPrefs.showToolbar);
  EXPECT_TRUE(g_CommonPrefs.showStatusbar);
  EXPECT_TRUE(g_CommonPrefs.usePages);
  EXPECT_TRUE(g_CommonPrefs.quitConfirm);
  EXPECT_FALSE(g_CommonPrefs.quitLastClosed);
  EXPECT_TRUE(g_CommonPrefs.autoSave);
  EXPECT_EQ(g_CommonPrefs.currentLayout, "");
  EXPECT_FALSE(g_EditorPrefs.displayEOL);
  EXPECT_FALSE(g_EditorPrefs.whiteSpace);
  EXPECT_EQ(g_EditorPrefs.fontSize, 12);
  EXPECT_EQ(g_EditorPrefs.sliderTextSize, 40);
  EXPECT_EQ(g_CommunicationPrefs.host, "localhost");
  EXPECT_EQ(g_CommunicationPrefs.service, 3000);
  EXPECT_EQ(g_CommunicationPrefs.delay, 1);
  EXPECT_TRUE(g_CommunicationPrefs.blockSend);
}

TEST_F(PreferenceStoreTest, FirstLoadGivesEveryDefault) {
  // The globals are changed first, so the test can tell that loading without a store file puts
  // every default back.
  g_EditorPrefs.fontSize = 99;
  g_CommunicationPrefs.host = "elsewhere";
  g_CommonPrefs.autoSave = false;
  loadAll();
  expectDefaults();
  EXPECT_EQ(g_appDirectory, "");
}

TEST_F(PreferenceStoreTest, SaveWritesTheThreeGroups) {
  PreferenceStore::SaveValuesPageCommon();
  PreferenceStore::SaveValuesPageEditor();
  PreferenceStore::SaveValuesPageCommunication();
  const std::string text = storeText();
  // Each line is searched for on its own, so presence is checked but not order; CurrentLayout is
  // followed by a newline to show that its stored value is empty.
  const char* const lines[] = {
      "[Common]",       "NoSplashScreen=1", "ShowToolbar=1", "ShowStatusbar=1",   "UsePages=1",
      "QuitConfirm=1",  "QuitLastClosed=0", "AutoSave=1",    "CurrentLayout=\n",  "[Editor/GUI]",
      "DisplayEOL=0",   "WhiteSpace=0",     "FontSize=12",   "SliderTextSize=40", "[Communication]",
      "Host=localhost", "Service=3000",     "Delay=1",       "BlockSend=1",
  };
  for (const char* line : lines)
    EXPECT_NE(text.find(line), std::string::npos) << line << " missing in\n" << text;
  // An empty search path is never stored.
  EXPECT_EQ(text.find("AppDirectory"), std::string::npos) << text;
}

TEST_F(PreferenceStoreTest, ValuesSetByHandLoadBackAndOthersKeepDefaults) {
  // Only some keys are written, and every key left out must keep its default.
  writeStore("[Common]\nAutoSave=0\nQuitConfirm=0\n"
             "[Editor/GUI]\nFontSize=20\n"
             "[Communication]\nHost=peer.example\nDelay=250\nBlockSend=0\n");
  loadAll();
  EXPECT_FALSE(g_CommonPrefs.autoSave);
  EXPECT_FALSE(g_CommonPrefs.quitConfirm);
  EXPECT_TRUE(g_CommonPrefs.noSplash);
  EXPECT_EQ(g_EditorPrefs.fontSize, 20);
  EXPECT_EQ(g_EditorPrefs.sliderTextSize, 40);
  EXPECT_EQ(g_CommunicationPrefs.host, "peer.example");
  EXPECT_EQ(g_CommunicationPrefs.service, 3000);
  EXPECT_EQ(g_CommunicationPrefs.delay, 250);
  EXPECT_FALSE(g_CommunicationPrefs.blockSend);
}

TEST_F(PreferenceStoreTest, PreferenceTextsExpandEnvironmentReferencesAndTheLayoutDoesNot) {
  setenv("VORLA_PEER", "peer", 1);
  // Both $NAME and ${NAME} are expanded in the search path and the host, while the layout keeps
  // its text exactly.
  writeStore("[Common]\nAppDirectory=$HOME/share;${HOME}/lang\n"
             "CurrentLayout=$HOME|${VORLA_PEER}\n"
             "[Communication]\nHost=${VORLA_PEER}.example\n");
  loadAll();
  EXPECT_EQ(g_appDirectory, home_ + "/share;" + home_ + "/lang");
  EXPECT_EQ(g_CommonPrefs.currentLayout, "$HOME|${VORLA_PEER}");
  EXPECT_EQ(g_CommunicationPrefs.host, "peer.example");
  unsetenv("VORLA_PEER");

  // A layout goes through a save and a load as it is.
  PreferenceStore::SaveValuesPageCommon();
  // Resetting to defaults before loading shows that the layout read back comes from the file and
  // not from memory.
  PreferenceStore::LoadValuesPageCommon(true);
  PreferenceStore::LoadValuesPageCommon(false);
  EXPECT_EQ(g_CommonPrefs.currentLayout, "$HOME|${VORLA_PEER}");
}

TEST_F(PreferenceStoreTest, SavedValuesRoundTrip) {
  g_CommonPrefs.quitLastClosed = true;
  g_CommonPrefs.currentLayout = "layout2|name=nb1";
  g_EditorPrefs.whiteSpace = true;
  g_EditorPrefs.sliderTextSize = 64;
  g_CommunicationPrefs.service = 4100;
  PreferenceStore::SaveValuesPageCommon();
  PreferenceStore::SaveValuesPageEditor();
  PreferenceStore::SaveValuesPageCommunication();
  // Loading with true must ignore the file just written: the defaults come back, and only the
  // loads with false restore the saved values.
  PreferenceStore::LoadValuesPageCommon(true);
  PreferenceStore::LoadValuesPageEditor(true);
  PreferenceStore::LoadValuesPageCommunication(true);
  expectDefaults();
  loadAll();
  EXPECT_TRUE(g_CommonPrefs.quitLastClosed);
  EXPECT_EQ(g_CommonPrefs.currentLayout, "layout2|name=nb1");
  EXPECT_TRUE(g_EditorPrefs.whiteSpace);
  EXPECT_EQ(g_EditorPrefs.sliderTextSize, 64);
  EXPECT_EQ(g_CommunicationPrefs.service, 4100);
}

TEST_F(PreferenceStoreTest, DefaultsOnlyResetsItsOwnGroupAndLeavesTheStore) {
  writeStore("[Common]\nAutoSave=0\n");
  g_CommonPrefs.autoSave = false;
  g_CommonPrefs.currentLayout = "x";
  g_appDirectory = "/opt/vorla";
  g_EditorPrefs.fontSize = 30;
  g_CommunicationPrefs.delay = 7;
  // Loading with true touches only the common group's values, and neither the search path nor the
  // file.
  PreferenceStore::LoadValuesPageCommon(true);
  EXPECT_TRUE(g_CommonPrefs.autoSave);
  EXPECT_EQ(g_CommonPrefs.currentLayout, "");
  EXPECT_EQ(g_appDirectory, "/opt/vorla");
  EXPECT_EQ(g_EditorPrefs.fontSize, 30);
  EXPECT_EQ(g_CommunicationPrefs.delay, 7);
  EXPECT_EQ(storeText(), "[Common]\nAutoSave=0\n");
}

TEST_F(PreferenceStoreTest, SavingAnEmptySearchPathRemovesTheStoredOne) {
  g_appDirectory = "/opt/vorla";
  PreferenceStore::SaveValuesPageCommon();
  EXPECT_NE(storeText().find("AppDirectory=/opt/vorla"), std::string::npos);
  g_appDirectory.clear();
  // Saving an empty path removes the key from the file instead of writing it empty.
  PreferenceStore::SaveValuesPageCommon();
  EXPECT_EQ(storeText().find("AppDirectory"), std::string::npos);
  // A later load keeps whatever path is in memory.
  g_appDirectory = "/in/memory";
  PreferenceStore::LoadValuesPageCommon(false);
  EXPECT_EQ(g_appDirectory, "/in/memory");
}

TEST_F(PreferenceStoreTest, NumbersAreWrittenAndReadWithoutTheLocale) {
  // While comma is in scope, the delay must still be written as plain digits and read back
  // unchanged.
  CommaLocale comma;
  g_CommunicationPrefs.delay = 1234;
  PreferenceStore::SaveValuesPageCommunication();
  EXPECT_NE(storeText().find("Delay=1234\n"), std::string::npos);
  g_CommunicationPrefs.delay = 0;
  PreferenceStore::LoadValuesPageCommunication(false);
  EXPECT_EQ(g_CommunicationPrefs.delay, 1234);
}

// The switches of the three groups, by key.
const std::pair<const char*, bool*> SWITCHES[] = {
    {"Common/NoSplashScreen", &g_CommonPrefs.noSplash},
    {"Common/ShowToolbar", &g_CommonPrefs.showToolbar},
    {"Common/ShowStatusbar", &g_CommonPrefs.showStatusbar},
    {"Common/UsePages", &g_CommonPrefs.usePages},
    {"Common/QuitConfirm", &g_CommonPrefs.quitConfirm},
    {"Common/QuitLastClosed", &g_CommonPrefs.quitLastClosed},
    {"Common/AutoSave", &g_CommonPrefs.autoSave},
    {"Editor/GUI/DisplayEOL", &g_EditorPrefs.displayEOL},
    {"Editor/GUI/WhiteSpace", &g_EditorPrefs.whiteSpace},
    {"Communication/BlockSend", &g_CommunicationPrefs.blockSend},
};

// Every number entry of the three groups holding the same text.
std::string everyNumberEntryHolding(const std::string& text) {
  // The groups are gathered in a std::map, so each header is written once and the groups come out
  // sorted by name. A switch key is split at its last slash, so Editor/GUI/DisplayEOL lands in
  // group Editor/GUI under the key DisplayEOL.
  std::map<std::string, std::string> groups;
  for (const auto& [key, field] : SWITCHES) {
    const std::string path = key;
    const size_t slash = path.rfind('/');
    groups[path.substr(0, slash)] += path.substr(slash + 1) + "=" + text + "\n";
  }
  // The four number entries follow the switches of their groups, all holding the same text.
  groups["Editor/GUI"] += "FontSize=" + text + "\nSliderTextSize=" + text + "\n";
  groups["Communication"] += "Service=" + text + "\nDelay=" + text + "\n";
  std::string store;
  for (const auto& [group, entries] : groups)
    store += "[" + group + "]\n" + entries;
  return store;
}

// Each number entry holding the same text: no assertion, no message, no
// wrap. A whole number is held at the bound nearest to it and switches it
// on; any other text keeps the defaults.
struct StoredTextCase {
  const char* text;
  // The value read into every number field, or empty when the text is no whole number and the
  // defaults stay.
  std::optional<int> held;
  int sliderTextSize; // as used: the others fall back to their defaults
};

void PrintTo(const StoredTextCase& row, std::ostream* out) { *out << row.text; }

class EveryNumberEntry : public PreferenceStoreTest,
                         public testing::WithParamInterface<StoredTextCase> {};

TEST_P(EveryNumberEntry, HoldsAnyTextWithoutAMessage) {
  writeStore(everyNumberEntryHolding(GetParam().text));
  const LogRecorder log;
  loadAll();
  // No message may be logged for any of these texts, even when they are far out of range.
  EXPECT_EQ(log.messages, std::vector<std::string>{});
  const std::optional<int> held = GetParam().held;
  if (!held) {
    expectDefaults();
    return;
  }
  // Every switch holding the same whole number is read as on.
  for (const auto& [key, field] : SWITCHES)
    EXPECT_TRUE(*field) << key;
  EXPECT_EQ(g_EditorPrefs.fontSize, *held);
  EXPECT_EQ(g_EditorPrefs.sliderTextSize, *held);
  EXPECT_EQ(g_CommunicationPrefs.service, *held);
  EXPECT_EQ(g_CommunicationPrefs.delay, *held);
  // The held values stay in the fields, but the usable* functions fall back. Font size, service
  // and delay get their defaults at both bounds, while the slider text size keeps INT_MAX and
  // falls back to 40 at INT_MIN.
  EXPECT_EQ(usableFontSize(g_EditorPrefs), 12);
  EXPECT_EQ(usableSliderTextSize(g_EditorPrefs), GetParam().sliderTextSize);
  EXPECT_EQ(usableService(g_CommunicationPrefs), 3000);
  EXPECT_EQ(usableDelay(g_CommunicationPrefs), 1u);
}

// Each out-of-range number is held at the nearer 32-bit bound; a plus sign and surrounding blanks
// are accepted. "yes", "1e3" and the control bytes are no whole numbers, so all defaults stay.
INSTANTIATE_TEST_SUITE_P(
    Rows, EveryNumberEntry,
    testing::Values(
        StoredTextCase{"3000000000", INT_MAX, INT_MAX}, StoredTextCase{"-3000000000", INT_MIN, 40},
        StoredTextCase{"4294970296", INT_MAX, INT_MAX}, // wrapped, it reads 3000
        StoredTextCase{"-4294967295", INT_MIN, 40},     // wrapped, it reads 1
        StoredTextCase{"2147483648", INT_MAX, INT_MAX}, StoredTextCase{"-2147483649", INT_MIN, 40},
        StoredTextCase{"99999999999", INT_MAX, INT_MAX},
        StoredTextCase{"-99999999999", INT_MIN, 40},
        StoredTextCase{"99999999999999999999999", INT_MAX, INT_MAX},
        StoredTextCase{"-99999999999999999999999", INT_MIN, 40},
        StoredTextCase{"  +3000000000 ", INT_MAX, INT_MAX}, StoredTextCase{"yes", {}, 40},
        StoredTextCase{"1e3", {}, 40}, StoredTextCase{"\x01\xff\xfe", {}, 40}));

// A damaged store: every open repeats its messages, which reach the log
// once, together, when shown; the program runs on with what could be read,
// and a save keeps the damaged lines.
TEST_F(PreferenceStoreTest, DamagedStoreIsReportedOnceWhenShown) {
  writeStore("[Common]\nnot a key and a value\n=novalue\nAutoSave=0\n");
  const LogRecorder log;
  loadAll();
  PreferenceStore::SaveValuesPageCommon();
  EXPECT_EQ(log.messages, std::vector<std::string>{});
  EXPECT_FALSE(g_CommonPrefs.autoSave);

  ShowStoreMessages();
  ASSERT_EQ(log.messages.size(), 2u);
  // The messages come in line order, each naming the store path followed by its own line number.
  EXPECT_NE(log.messages[0].find(storePath() + "', line 2"), std::string::npos) << log.messages[0];
  EXPECT_NE(log.messages[1].find(storePath() + "', line 3"), std::string::npos) << log.messages[1];

  // Opening the store again logs nothing more, and the save keeps the three original lines
  // together and in order.
  loadAll();
  PreferenceStore::SaveValuesPageEditor();
  EXPECT_EQ(log.messages.size(), 2u);
  EXPECT_NE(storeText().find("\nnot a key and a value\n=novalue\nAutoSave=0\n"), std::string::npos)
      << storeText();
}

// A value for a key that a "!" entry made immutable is passed over where it
// stands; a group the save adds after the entry before it does not take it
// in (there its value would be read).
TEST_F(PreferenceStoreTest, PassedOverValueStaysWhereItStands) {
  // The first line makes AutoSave immutable, so the value on the second line is passed over and
  // AutoSave keeps its default, true.
  const std::string text = "!AutoSave=0\nAutoSave=0\n";
  writeStore(text);
  loadAll();
  EXPECT_TRUE(g_CommonPrefs.autoSave);
  PreferenceStore::SaveValuesPageCommon();
  // text.size() + 9 covers the original text plus the nine characters of "[Common]\n" that the
  // save puts after it; the second AutoSave line stays outside that group.
  EXPECT_EQ(storeText().substr(0, text.size() + 9), text + "[Common]\n");
  loadAll();
  EXPECT_TRUE(g_CommonPrefs.autoSave);
}

// Texts that are not whole numbers keep the defaults; the 32-bit bounds
// themselves are read exactly.
struct StoredNumberCase {
  const char* text;
  std::optional<int> number;
};

void PrintTo(const StoredNumberCase& row, std::ostream* out) { *out << '"' << row.text << '"'; }

class StoredNumbers : public testing::TestWithParam<StoredNumberCase> {};

TEST_P(StoredNumbers, AreWholeDecimalNumbers) {
  EXPECT_EQ(storedNumber(GetParam().text), GetParam().number);
}

// Surrounding blanks and a plus sign are accepted, and both 32-bit bounds are read exactly.
// Trailing letters, an inner blank, an empty text, a lone sign and hexadecimal all give no number.
INSTANTIATE_TEST_SUITE_P(Rows, StoredNumbers,
                         testing::Values(StoredNumberCase{"12", 12}, StoredNumberCase{" -7 ", -7},
                                         StoredNumberCase{"+42", 42},
                                         StoredNumberCase{"2147483647", INT_MAX},
                                         StoredNumberCase{"-2147483648", INT_MIN},
                                         StoredNumberCase{"12abc", {}}, StoredNumberCase{"", {}},
                                         StoredNumberCase{"-", {}}, StoredNumberCase{"1 2", {}},
                                         StoredNumberCase{"0x10", {}}));

struct UsableCase {
  int stored;
  int used;
};

void PrintTo(const UsableCase& row, std::ostream* out) { *out << row.stored; }

class UsableDelay : public testing::TestWithParam<UsableCase> {};
TEST_P(UsableDelay, FallsBackToTheDefaultOutsideZeroToTenSeconds) {
  CommunicationPrefs prefs = g_CommunicationTable;
  prefs.delay = GetParam().stored;
  EXPECT_EQ(usableDelay(prefs), static_cast<unsigned long>(GetParam().used));
}
// The delay is kept from 0 to 10000 inclusive; 10001, -1 and INT_MIN all fall back to 1.
INSTANTIATE_TEST_SUITE_P(Rows, UsableDelay,
                         testing::Values(UsableCase{0, 0}, UsableCase{1, 1}, UsableCase{50, 50},
                                         UsableCase{10000, 10000}, UsableCase{10001, 1},
                                         UsableCase{-1, 1}, UsableCase{-2147483647 - 1, 1}));

class UsableService : public testing::TestWithParam<UsableCase> {};
TEST_P(UsableService, FallsBackToTheDefaultOutsideThePortRange) {
  CommunicationPrefs prefs = g_CommunicationTable;
  prefs.service = GetParam().stored;
  EXPECT_EQ(usableService(prefs), GetParam().used);
}
// The service is kept from 1 to 65535; 0, a negative number and 65536 fall back to 3000.
INSTANTIATE_TEST_SUITE_P(Rows, UsableService,
                         testing::Values(UsableCase{1, 1}, UsableCase{3000, 3000},
                                         UsableCase{65535, 65535}, UsableCase{65536, 3000},
                                         UsableCase{0, 3000}, UsableCase{-80, 3000}));

class UsableSizes : public testing::TestWithParam<UsableCase> {};
// Both sizes are set to the same stored value. Values of 1 and up are used as they stand, while
// lower ones give 12 for the font and 40 for the slider text.
TEST_P(UsableSizes, FallBackToTheirDefaultsBelowOne) {
  EditorPrefs prefs = g_EditorTable;
  prefs.fontSize = GetParam().stored;
  prefs.sliderTextSize = GetParam().stored;
  const bool usable = GetParam().stored >= 1;
  EXPECT_EQ(usableFontSize(prefs), usable ? GetParam().stored : 12);
  EXPECT_EQ(usableSliderTextSize(prefs), usable ? GetParam().stored : 40);
}
INSTANTIATE_TEST_SUITE_P(Rows, UsableSizes,
                         testing::Values(UsableCase{1, 1}, UsableCase{80, 80}, UsableCase{0, 0},
                                         UsableCase{-3, 0}));

} // namespace

// Hand-edited store contents, placed after "[Common]" and "AutoSave=0" (lines
// 3 on), between a group read before and one read after them.
struct StoreContentCase {
  const char* name;
  std::string lines;
  std::vector<size_t> reported; // lines with a message of their own
};

void PrintTo(const StoreContentCase& row, std::ostream* out) { *out << row.name; }

class StoreContents : public PreferenceStoreTest,
                      public testing::WithParamInterface<StoreContentCase> {
protected:
  // Splits text the way the store does, with StoreLines on the text decoded by wxConvAuto, and
  // returns each line as UTF-8, so saved and original lines compare byte for byte.
  static std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    for (const wxString& line : StoreLines(wxString(text.data(), wxConvAuto(), text.size())))
      result.push_back(line.utf8_string());
    return result;
  }
};

// Nothing the toolkit checks fails (the test's assertion handler fails
// the test), the entries around the contents are read, the lines that
// cannot be read are reported, and a save keeps every line of the file.
TEST_P(StoreContents, AreReadWithoutAssertionAndKeptBySaving) {
  const std::string text = "[Editor/GUI]\nFontSize=17\n[Common]\nAutoSave=0\n" + GetParam().lines +
                           "\n[Communication]\nDelay=7\n";
  writeStore(text);
  loadAll();
  EXPECT_EQ(g_EditorPrefs.fontSize, 17);
  EXPECT_FALSE(g_CommonPrefs.autoSave);
  // quitConfirm stays true in every case, so no odd group name, not even RepeatedGroup's second
  // [Common], is read as the common group.
  EXPECT_TRUE(g_CommonPrefs.quitConfirm);
  EXPECT_EQ(g_CommunicationPrefs.delay, 7);

  std::vector<size_t> reported;
  for (const UnreadableLine& line :
       UnreadableLines(StoreLines(wxString(text.data(), wxConvAuto(), text.size())), "store")) {
    // Only lines with a message count. Each message names its line as "line N:", with N counting
    // from 1.
    if (!line.message.empty()) {
      reported.push_back(line.index + 1);
      EXPECT_NE(line.message.find(wxString::Format("line %zu:", line.index + 1)), wxString::npos)
          << line.message;
    }
  }
  EXPECT_EQ(reported, GetParam().reported);

  // The changed switch makes the save write a new value, which must appear as ShowToolbar=0, while
  // every original line is still somewhere in the saved file.
  g_CommonPrefs.showToolbar = false;
  PreferenceStore::SaveValuesPageCommon();
  const std::vector<std::string> saved = lines(storeText());
  for (const std::string& line : lines(text))
    EXPECT_NE(std::find(saved.begin(), saved.end(), line), saved.end()) << line;
  EXPECT_NE(std::find(saved.begin(), saved.end(), "ShowToolbar=0"), saved.end());

  // Reading the saved file gives the same values, so the lines that were kept do not change how
  // the surrounding entries are read.
  loadAll();
  EXPECT_EQ(g_EditorPrefs.fontSize, 17);
  EXPECT_FALSE(g_CommonPrefs.autoSave);
  EXPECT_FALSE(g_CommonPrefs.showToolbar);
  EXPECT_EQ(g_CommunicationPrefs.delay, 7);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StoreContents,
    testing::Values(
        StoreContentCase{"EmptyKey", "=novalue", {5}}, StoreContentCase{"BlankKey", "  =  x", {5}},
        StoreContentCase{"EscapedBlankKey", "\\ =x", {5}}, StoreContentCase{"OnlyEquals", "=", {5}},
        StoreContentCase{"EmptyKeyAfterCarriageReturn", "UsePages=1\r=x", {6}},
        StoreContentCase{"RepeatedGroup", "[Common]\nQuitConfirm=0", {5}},
        StoreContentCase{"RepeatedGroupInOtherCase", "[COMMON]\nQuitConfirm=0", {5}},
        StoreContentCase{"RepeatedGroupAsPath", "[/Common/]\nQuitConfirm=0", {5}},
        StoreContentCase{"RepeatedGroupThroughParent", "[x/../Common]\nQuitConfirm=0", {5}},
        StoreContentCase{"GroupWithDotPart", "[x/./../Common]\nQuitConfirm=0\n[./Common]", {}},
        StoreContentCase{"RepeatedGroupEscaped", "[Com\\mon]\nQuitConfirm=0", {5}},
        StoreContentCase{"RepeatedNestedGroup", "[Editor//GUI]\nFontSize=3", {5}},
        StoreContentCase{"RepeatedGroupTwice", "[Common]\n[common]\nQuitConfirm=0", {5, 6}},
        StoreContentCase{"RepeatedOddGroup", "[a//b]\nx=1\n[a/b/]\ny=2\n=", {7}},
        StoreContentCase{"EmptyGroup", "[]\nx=1", {}},
        StoreContentCase{"RootGroup", "[/]\nx=1\n[/]", {}},
        StoreContentCase{"GroupAboveTheRoot", "[..]\nx=1\n[.]", {}},
        StoreContentCase{"KeyThatIsAPath", "a/b=1\n/c=2\n../d=3", {}},
        StoreContentCase{"Latin1Bytes", "Host=caf\xe9", {}},
        StoreContentCase{"ControlBytes", "x=\x01\x02\x7f", {}},
        StoreContentCase{"NulByte", std::string("x\0=y\n=\0z", 9), {6}},
        StoreContentCase{"NulByteInLatin1", std::string("x=\xe9\0y\nz=1", 9), {}},
        StoreContentCase{"LongLine", std::string(100000, 'k') + "=v", {}},
        StoreContentCase{"UnclosedGroup", "[Common\nx=", {}},
        StoreContentCase{"TextAfterGroup", "[x]]\ny=1", {}},
        StoreContentCase{"NoEquals", "key without value\n\\", {}},
        StoreContentCase{"OddValues", "x=\"open\ny=trailing\\\nz=a\"b\"\nw=\"a\\\"b\"", {}},
        StoreContentCase{"QuoteInsideQuotes", "x=\"a\"b\"\ny= \"\"\"", {5, 6}},
        StoreContentCase{"KeptCommentLookAlike",
                         "#\x01"
                         "0\n=",
                         {6}},
        StoreContentCase{"ImmutableNames", "!=1\n!x=1\nx=2\nX=3\n!y=4", {7, 8}}));

namespace {

// Builds a wxString one code point at a time, so expected texts can be given as code points
// without decoding any bytes.
wxString fromCodePoints(const std::u32string& text) {
  wxString result;
  for (const char32_t c : text)
    result += wxUniChar(static_cast<wxUint32>(c));
  return result;
}

// The text's code points in an encoding, after its byte-order mark (none
// for Latin-1); a code point is written as it stands, even where it is no
// character, and in UTF-8 U+FFFF stands for a byte 0xFF, which no UTF-8
// holds.
std::string encodeStore(const std::u32string& text, StoreEncoding encoding, bool bigEnd) {
  std::string bytes;
  // unit writes the low size bytes of value, most significant first when bigEnd: 0xFEFF in two
  // bytes gives FE FF big-end and FF FE little-end.
  const auto unit = [&](char32_t value, size_t size) {
    for (size_t i = 0; i < size; ++i)
      bytes += static_cast<char>(value >> 8 * (bigEnd ? size - 1 - i : i) & 0xff);
  };
  switch (encoding) {
  case StoreEncoding::Utf8:
    bytes = "\xef\xbb\xbf";
    for (const char32_t c : text)
      bytes += c == 0xFFFF ? std::string("\xff") : fromCodePoints({c}).utf8_string();
    break;
  case StoreEncoding::Latin1:
    for (const char32_t c : text)
      bytes += static_cast<char>(c);
    break;
  case StoreEncoding::Utf16:
    unit(0xFEFF, 2);
    for (const char32_t c : text) {
      // Code points above U+FFFF become a surrogate pair: U+1F600 gives 0xD83D, then 0xDE00, the
      // same units the Utf16BigEndPair row decodes.
      if (c > 0xFFFF) {
        unit(0xD800 + ((c - 0x10000) >> 10), 2);
        unit(0xDC00 + ((c - 0x10000) & 0x3FF), 2);
      } else {
        unit(c, 2);
      }
    }
    break;
  case StoreEncoding::Utf32:
    unit(0xFEFF, 4);
    // Each code point takes four bytes, even one above U+10FFFF such as 0x110000.
    for (const char32_t c : text)
      unit(c, 4);
    break;
  }
  return bytes;
}

} // namespace

// Bytes as the store's reader takes them: by the byte-order mark, else UTF-8,
// else Latin-1; what is no character in its encoding is U+FFFD.
struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u32string text;
  StoreEncoding encoding;
  bool replaced;
};

void PrintTo(const DecodeCase& row, std::ostream* out) { *out << row.name; }

class DecodedStore : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodedStore, ReadsEachEncodingAndReplacesWhatIsNoCharacter) {
  // Each row checks the decoded text, the encoding chosen and whether anything was replaced.
  const StoreText decoded = DecodeStore(GetParam().bytes);
  EXPECT_EQ(decoded.text, fromCodePoints(GetParam().text));
  EXPECT_EQ(decoded.encoding, GetParam().encoding);
  EXPECT_EQ(decoded.replaced, GetParam().replaced);
}

using namespace std::string_literals;

// Without a mark, the Latin1 row's bytes are read as Latin-1 with nothing replaced, while
// Utf8BeyondUnicode stays UTF-8 with one replacement. After a mark each bad byte counts on its
// own: the five bytes of the two overlong forms give five U+FFFD, and a trailing odd byte in
// UTF-16 or a cut-short unit in UTF-32 gives one.
INSTANTIATE_TEST_SUITE_P(
    Rows, DecodedStore,
    testing::Values(
        DecodeCase{"Empty", "", U"", StoreEncoding::Utf8, false},
        DecodeCase{"Utf8", "a=caf\xc3\xa9\n", U"a=caf\u00e9\n", StoreEncoding::Utf8, false},
        DecodeCase{"Utf8WithNul", "a\0b"s, U"a\0b"s, StoreEncoding::Utf8, false},
        DecodeCase{"Utf8Mark", "\xef\xbb\xbf[x]", U"[x]", StoreEncoding::Utf8, false},
        DecodeCase{"OnlyUtf8Mark", "\xef\xbb\xbf", U"", StoreEncoding::Utf8, false},
        DecodeCase{"Utf8BeyondUnicode", "\xf4\x90\x80\x80x", U"\ufffdx", StoreEncoding::Utf8, true},
        DecodeCase{"Latin1", "caf\xe9\xff", U"caf\u00e9\u00ff", StoreEncoding::Latin1, false},
        DecodeCase{"Utf8MarkThenBrokenByte",
                   "\xef\xbb\xbf"
                   "a\xe9z",
                   U"a\ufffdz", StoreEncoding::Utf8, true},
        DecodeCase{"Utf8MarkThenOverlong", "\xef\xbb\xbf\xc0\x80\xe0\x80\x80",
                   U"\ufffd\ufffd\ufffd\ufffd\ufffd", StoreEncoding::Utf8, true},
        DecodeCase{"Utf8MarkThenBeyondUnicode", "\xef\xbb\xbf\xf4\x90\x80\x80x", U"\ufffdx",
                   StoreEncoding::Utf8, true},
        DecodeCase{"Utf8MarkThenCutShort", "\xef\xbb\xbf\xe6\x97", U"\ufffd\ufffd",
                   StoreEncoding::Utf8, true},
        DecodeCase{"Utf8MarkThenWhole", "\xef\xbb\xbf\xe6\x97\xa5\xf0\x9f\x98\x80\xff",
                   U"\u65e5\U0001F600\ufffd", StoreEncoding::Utf8, true},
        DecodeCase{"Utf16LittleEnd",
                   "\xff\xfe"
                   "a\0\xe5\x65"s,
                   U"a\u65e5", StoreEncoding::Utf16, false},
        DecodeCase{"Utf16BigEndPair", "\xfe\xff\xd8\x3d\xde\x00"s, U"\U0001F600",
                   StoreEncoding::Utf16, false},
        DecodeCase{"Utf16LoneHighSurrogate",
                   "\xff\xfe\x00\xd8"
                   "a\0"s,
                   U"\ufffda", StoreEncoding::Utf16, true},
        DecodeCase{"Utf16LoneLowSurrogateAtEnd",
                   "\xff\xfe"
                   "a\0\x00\xdc"s,
                   U"a\ufffd", StoreEncoding::Utf16, true},
        DecodeCase{"Utf16OddByte",
                   "\xff\xfe"
                   "a\0b"s,
                   U"a\ufffd", StoreEncoding::Utf16, true},
        DecodeCase{"OnlyUtf16Mark", "\xff\xfe", U"", StoreEncoding::Utf16, false},
        DecodeCase{"Utf32LittleEnd",
                   "\xff\xfe\0\0"
                   "a\0\0\0\x00\xf6\x01\0"s,
                   U"a\U0001F600", StoreEncoding::Utf32, false},
        DecodeCase{"Utf32BeyondUnicode", "\0\0\xfe\xff\0\x11\0\0\0\0\0a"s, U"\ufffda",
                   StoreEncoding::Utf32, true},
        DecodeCase{"Utf32Surrogate", "\0\0\xfe\xff\0\0\xd8\0"s, U"\ufffd", StoreEncoding::Utf32,
                   true},
        DecodeCase{"Utf32CutShort",
                   "\xff\xfe\0\0"
                   "a\0\0\0b\0"s,
                   U"a\ufffd", StoreEncoding::Utf32, true}));

// A store written in another encoding is read, and the first save writes it
// in UTF-8 with every line, holding what that encoding could not (the
// toolkit by itself would write UTF-16 back without its mark, which it then
// reads as UTF-8, and fail to write to a Latin-1 store what Latin-1 cannot
// hold). What was no character stays as U+FFFD, with one message.
struct StoreEncodingCase {
  const char* name;
  StoreEncoding encoding;
  bool bigEnd;
  std::u32string damage; // a line with what is no character, or nothing
};

void PrintTo(const StoreEncodingCase& row, std::ostream* out) { *out << row.name; }

class StoreEncodings : public PreferenceStoreTest,
                       public testing::WithParamInterface<StoreEncodingCase> {};

TEST_P(StoreEncodings, AreReadAndSavedInUtf8) {
  const StoreEncodingCase& row = GetParam();
  // Besides AutoSave, the text has a line starting with ";" that carries the damage, a non-ASCII
  // host and a recent-file entry, so the save must carry all of them over.
  const std::u32string text = U"[Common]\nAutoSave=0\n; caf\u00e9 " + row.damage +
                              U"\n[Communication]\nHost=caf\u00e9\n[Recent "
                              U"Files]\nfile0=/tmp/\u00fc.tmc\n";
  writeStore(encodeStore(text, row.encoding, row.bigEnd));
  {
    // The copy's messages are logged inside this block only. Clean text logs nothing, while a
    // damage line gives exactly one message naming the encoding.
    const std::optional<ReadableStoreCopy> copy = ReadableStoreCopy::Of(storePath());
    const LogRecorder log;
    if (copy)
      copy->LogMessages();
    if (row.damage.empty()) {
      EXPECT_EQ(log.messages, std::vector<std::string>{});
    } else {
      ASSERT_EQ(log.messages.size(), 1u);
      EXPECT_EQ(log.messages[0], "file '" + storePath() + "': bytes that are not " +
                                     EncodingName(row.encoding) + " are read as '\xef\xbf\xbd'.");
    }
  }

  // The layout is given as UTF-8 bytes, saved, and must appear in the file as those same bytes.
  const wxString japan = wxString::FromUTF8("\xe6\x97\xa5\xe6\x9c\xac");
  loadAll();
  EXPECT_FALSE(g_CommonPrefs.autoSave);
  EXPECT_EQ(g_CommunicationPrefs.host, wxString::FromUTF8("caf\xc3\xa9"));
  g_CommonPrefs.currentLayout = japan;
  PreferenceStore::SaveValuesPageCommon();
  const std::string saved = storeText();
  for (const std::string& line :
       {"\nAutoSave=0\n"s, "\nCurrentLayout=\xe6\x97\xa5\xe6\x9c\xac\n"s, "\nHost=caf\xc3\xa9\n"s,
        "\nfile0=/tmp/\xc3\xbc.tmc\n"s,
        "\n; caf\xc3\xa9 "s + (row.damage.empty() ? "" : "\xef\xbf\xbd") + "\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line << " in " << saved;

  // Two more rounds of loading and saving check that the UTF-8 file from the first save reads back
  // the same each time.
  for (int again = 0; again < 2; ++again) {
    loadAll();
    EXPECT_FALSE(g_CommonPrefs.autoSave);
    EXPECT_EQ(g_CommonPrefs.currentLayout, japan);
    EXPECT_EQ(g_CommunicationPrefs.host, wxString::FromUTF8("caf\xc3\xa9"));
    PreferenceStore::SaveValuesPageEditor();
  }
}

// Each damage row uses what its encoding cannot hold: in UTF-8, U+FFFF is written as a lone 0xFF
// byte (see encodeStore); in UTF-16, a lone surrogate; in UTF-32, a value above U+10FFFF.
INSTANTIATE_TEST_SUITE_P(
    Rows, StoreEncodings,
    testing::Values(StoreEncodingCase{"Utf8Mark", StoreEncoding::Utf8, false, U""},
                    StoreEncodingCase{"Latin1", StoreEncoding::Latin1, false, U""},
                    StoreEncodingCase{"Utf16LittleEnd", StoreEncoding::Utf16, false, U""},
                    StoreEncodingCase{"Utf16BigEnd", StoreEncoding::Utf16, true, U""},
                    StoreEncodingCase{"Utf32LittleEnd", StoreEncoding::Utf32, false, U""},
                    StoreEncodingCase{"Utf32BigEnd", StoreEncoding::Utf32, true, U""},
                    StoreEncodingCase{"Utf8MarkThenBrokenByte", StoreEncoding::Utf8, false,
                                      U"\uffff"},
                    StoreEncodingCase{"Utf16LoneSurrogate", StoreEncoding::Utf16, false, U"\xd800"},
                    StoreEncodingCase{"Utf32BeyondUnicode", StoreEncoding::Utf32, true,
                                      std::u32string(1, 0x110000)}));
