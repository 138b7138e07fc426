/*
 * Drives a running snapshot panel through its bank commands: save, load, merge, clear, import,
 * close and auto-save. The fixture builds a panel for a document in a fresh folder. Scripted
 * dialogs and a scripted file chooser answer each prompt in order and record what was shown, so
 * tests compare those lines, the snapshot list, the title and the written files. Closing a panel
 * can end the socket connection to the test sink, so newBuilder reconnects before building the
 * next panel, and tests call start after each rebuild.
 */
#include "BaseDialog.h"
#include "BasicParser.h"
#include "EventPump.h"
#include "FileTestHelpers.h"
#include "PreferenceRecords.h"
#include "ShellGlobals.h"
#include "SnapshotBank.h"
#include "SnapshotTestSupport.h"
#include "SocketIPC.h"
#include "StatusValue.h"
#include "TestEnvironment.h"
#include "UserVariable.h"
#include "VirtualMachine.h"

#include <wx/timer.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Names = std::vector<std::string>;

// The exact texts the scripted dialogs record for the load and quit questions, with title and
// message joined by a colon.
constexpr char kLoadQuestion[] =
    "Load bank: This operation will delete all current snapshots; do you want to continue?";
constexpr char kQuitQuestion[] =
    "Quit confirmation: Snaphot bank or current state unsaved; do you really want to quit?";

// Sets a flag when the machine that owns it deletes its variables.
class DeletionProbe : public UserVariable {
public:
  // deleted must outlive the probe; the fixture passes its own machineDeleted.
  explicit DeletionProbe(bool& deleted) : UserVariable("probe", 0), m_deleted(deleted) {}
  ~DeletionProbe() override { m_deleted = true; }

private:
  bool& m_deleted;
};

// A running panel of a document in a fresh folder: an integer "voices"
// (1..16) on channel 4 and a real "gain" (0..1) on channel 3.
class BankCommands : public SnapshotPanel {
protected:
  // Every test begins with a running panel for doc.tmc in its own folder.
  void SetUp() override {
    SnapshotPanel::SetUp();
    folder = makeTempDir("bank");
    rebuildFor(folder + "/doc.tmc");
    start();
  }

  // A new, empty panel for the document; closing the old one ended the
  // connection.
  void newBuilder(const std::string& document) {
    // Resetting first closes the old panel; if that ended the connection, the code reconnects to
    // the sink and waits for it before building the new panel.
    builder.reset();
    SocketIPC* socket = SocketIPC::instance();
    if (!socket->isConnected()) {
      ASSERT_TRUE(socket->connect("127.0.0.1", sink.port()));
      ASSERT_TRUE(EventPump::until([socket] { return socket->isConnected(); }));
    }
    builder = std::make_unique<PanelBuilder>(frame, document);
  }

  void rebuildFor(const std::string& document, bool extraVariable = false) {
    newBuilder(document);
    // Variables go in the order voices, pan, gain; with extraVariable each snapshot holds three
    // values instead of two.
    builder->addInteger("voices", 4, 1, 16, 8);
    if (extraVariable)
      builder->addReal("pan", 5, 0, 1, 0.5f);
    builder->addReal("gain", 3, 0, 1, 0.5f);
    builder->panel().setTitle("Synth");
  }

  void addSnapshot(const char* name, long voices) {
    // voices is set before the click so the new snapshot stores it, and the OK answer supplies the
    // name the panel asks for.
    builder->machine().getVar("voices")->set(voices);
    ScriptedDialogs dialogs;
    dialogs.then(wxID_OK, name);
    click(ID_SNAPSHOT_ADD);
  }

  // Loads through the Load button, answering every question with answer;
  // returns the dialogs shown.
  Names load(const std::string& path, int answer = wxID_YES) {
    // The chooser returns path for the single file prompt, and every question gets answer.
    ScriptedFileChooser chooser;
    chooser.then(path);
    ScriptedDialogs dialogs(answer);
    click(ID_BANK_LOAD);
    EXPECT_EQ(chooser.messages(), Names{"Load bank"});
    return dialogs.lines();
  }

  // Default and Soft (2 voices) saved to bank.txt; returns its path.
  std::string savedBank() {
    addSnapshot("Soft", 2);
    const std::string path = folder + "/bank.txt";
    save(path);
    return path;
  }

  bool closeAnswering(int answer, Names& shown) {
    ScriptedDialogs dialogs(answer);
    click(ID_SNAPSHOT_CLOSE);
    // The flush lets a close that was posted as an event finish before panelAlive is read; false
    // means the panel closed.
    EventPump::flush();
    shown = dialogs.lines();
    return builder->panelAlive();
  }

  void autoSaveTick() {
    // A timer event carrying the auto-save id, handled at once, acts as one tick without waiting
    // for the real timer.
    wxTimer timer(&builder->panel(), ID_AUTOSAVE_TIMER);
    wxTimerEvent event(timer);
    builder->panel().GetEventHandler()->ProcessEvent(event);
  }

  std::string folder;
  // Set by DeletionProbe's destructor.
  bool machineDeleted = false;
};

TEST_F(BankCommands, SaveWritesABankThatLoadReadsBackIntoTheSameList) {
  addSnapshot("Soft", 2);
  addSnapshot("Loud", 16);
  const std::string path = folder + "/bank.txt";
  EXPECT_TRUE(save(path).empty());
  EXPECT_EQ(title(), "Synth [bank.txt]");
  // The hash right after saving is the reference the loaded bank must match.
  const int savedHash = builder->panel().getBank().closeHashCode();

  rebuildFor(folder + "/doc.tmc");
  start();
  EXPECT_TRUE(load(path).empty());
  EXPECT_EQ(listed(), (Names{"Default", "Soft", "Loud"}));
  EXPECT_EQ(bankNames(), listed());
  EXPECT_EQ(selected(), 0);
  // An equal hash means the loaded bank counts as saved, so the close below asks nothing.
  EXPECT_EQ(builder->panel().getBank().closeHashCode(), savedHash);
  EXPECT_EQ(title(), "Synth [bank.txt]");

  // The counter went from 1 to 4: the next proposal is Snapshot4.
  ScriptedDialogs proposal(wxID_CANCEL);
  click(ID_SNAPSHOT_ADD);
  EXPECT_EQ(proposal.lines(), Names{"Save: Snapshot4"});

  Names shown;
  EXPECT_FALSE(closeAnswering(wxID_NO, shown));
  EXPECT_TRUE(shown.empty());
}

TEST_F(BankCommands, SaveUnderALongNameWritesABankThatLoadReadsBack) {
  addSnapshot("Soft", 2);
  // 246 'b' plus ".txt" makes a 250-character name.
  const std::string name = std::string(246, 'b') + ".txt";
  const std::string path = folder + "/" + name;
  EXPECT_TRUE(save(path).empty());
  EXPECT_EQ(title(), "Synth [" + name + "]");
  // The folder holds one entry, the bank, so no temporary file stayed.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);

  rebuildFor(folder + "/doc.tmc");
  start();
  EXPECT_TRUE(load(path).empty());
  EXPECT_EQ(listed(), (Names{"Default", "Soft"}));
}

TEST_F(BankCommands, SaveAndLoadWriteNumbersTheSameUnderACommaLocale) {
  CommaLocale comma;
  builder->machine().getVar("gain")->set(0.25f);
  addSnapshot("Quarter", 8);
  const std::string path = folder + "/bank.txt";
  save(path);
  // The file holds a point even under a comma locale.
  EXPECT_NE(readFile(path).find("Value = 0.25\n"), std::string::npos);

  builder->machine().getVar("gain")->set(0.75f);
  // gain is changed first so that loading back is visible, and the current bank holds Quarter, so
  // load asks the question.
  EXPECT_EQ(load(path), Names{kLoadQuestion});
  // Selecting the loaded Quarter restores gain to 0.25, read back with the point.
  choose(1);
  EXPECT_FLOAT_EQ(static_cast<float>(*builder->machine().getVar("gain")), 0.25f);
}

TEST_F(BankCommands, NoToTheLoadQuestionKeepsTheBank) {
  const std::string path = savedBank();
  // Answering yes deletes Soft before Hard is added.
  ScriptedDialogs deletion(wxID_YES);
  click(ID_SNAPSHOT_DELETE);
  addSnapshot("Hard", 3);
  EXPECT_EQ(load(path, wxID_NO), Names{kLoadQuestion});
  EXPECT_EQ(listed(), (Names{"Default", "Hard"}));
}

TEST_F(BankCommands, LoadOfAnotherVersionAdaptsAndSaysSo) {
  const std::string path = savedBank();
  rebuildFor(folder + "/doc.tmc", true);
  start();
  EXPECT_EQ(load(path), Names{"Load bank: The loaded bank was different from the current "
                              "datatable; some adaptions may have occured."});
  EXPECT_EQ(listed(), (Names{"Default", "Soft"}));
  // Soft now holds voices, pan and gain: its two saved values were adapted to three variables.
  EXPECT_EQ(builder->panel().getBank().get(1)->size(), 3u);
}

TEST_F(BankCommands, AFailedLoadChangesNothing) {
  addSnapshot("Soft", 2);
  const std::string path = folder + "/other.txt";
  // The signature does not match the document, so the load fails after the question and the list
  // and title stay as they were.
  writeFile(path, "[Bank]\nDataSignature = 1\nSnapshots = 2\n");
  EXPECT_EQ(load(path),
            (Names{kLoadQuestion, "Runtime error: Invalid operation: different bank signature"}));
  EXPECT_EQ(listed(), (Names{"Default", "Soft"}));
  EXPECT_EQ(title(), "Synth");
}

// Names edited by hand in another encoding than UTF-8 are listed as text,
// and saving the bank writes their bytes back unchanged.
TEST_F(BankCommands, NamesEditedByHandAreListedAndKept) {
  addSnapshot("Soft", 2);
  addSnapshot("Loud", 16);
  const std::string path = folder + "/bank.txt";
  save(path);
  std::string text = readFile(path);
  // Every occurrence of both names is replaced with bytes that are not valid UTF-8.
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{"Soft", "Caf\xe9"}, {"Loud", "Lo\xf4\x90\x80\x80ud"}}) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
      text.replace(at, from.size(), to);
  }
  writeFile(path, text);

  rebuildFor(folder + "/doc.tmc");
  start();
  EXPECT_TRUE(load(path).empty());
  // The list shows converted text, not the raw bytes.
  EXPECT_EQ(listed(), (Names{"Default", "Caf\xc3\xa9", "Lo\xef\xbf\xbdud"}));
  choose(1);
  EXPECT_EQ(shown(), "Caf\xc3\xa9");
  EXPECT_EQ(static_cast<long>(*builder->machine().getVar("voices")), 2);
  EXPECT_TRUE(save(path).empty());
  // Saving writes the file's original bytes back, not the listed text.
  EXPECT_EQ(readFile(path), text);
}

TEST_F(BankCommands, MergeAppendsTheFilesLaterSnapshots) {
  const std::string path = savedBank();
  ScriptedDialogs deletion(wxID_YES);
  // Only Default remains, so the merged Soft must come from the file.
  click(ID_SNAPSHOT_DELETE);
  ASSERT_EQ(listed(), Names{"Default"});
  ScriptedFileChooser chooser;
  chooser.then(path);
  ScriptedDialogs dialogs;
  dialogs.then(wxID_YES);
  click(ID_BANK_MERGE);
  EXPECT_EQ(dialogs.lines(),
            Names{"Bank merging: This is a dangerous operation; do you want to continue?"});
  EXPECT_EQ(chooser.messages(), Names{"Merge bank"});
  EXPECT_EQ(listed(), (Names{"Default", "Soft"}));
  // After a merge the title shows [merged] instead of a file name.
  EXPECT_EQ(title(), "Synth [merged]");
}

TEST_F(BankCommands, ClearAllMakesCloseAskAndNoKeepsThePanelRunning) {
  savedBank();
  ScriptedDialogs clear(wxID_YES);
  click(ID_BANK_CLEAR);
  EXPECT_EQ(clear.lines(), Names{"Load bank: This is undoable; are you sure?"});
  EXPECT_EQ(listed(), Names{"Default"});
  EXPECT_EQ(title(), "Synth [cleared]");

  Names shown;
  // Clearing left the bank unsaved, so close asks, and No must keep the document, the auto-save
  // timer and the connection alive.
  EXPECT_TRUE(closeAnswering(wxID_NO, shown));
  EXPECT_EQ(shown, Names{kQuitQuestion});
  EXPECT_TRUE(g_running);
  EXPECT_TRUE(builder->panel().hasAutoSaveTimer());
  EXPECT_TRUE(SocketIPC::instance()->isConnected());
  // Gives any close message time to reach the sink before the count is checked.
  EventPump::pumpFor(50ms);
  EXPECT_EQ(sink.closedByPeer(), 0);
}

TEST_F(BankCommands, AFailingUnsavedTestCountsAsUnsaved) {
  g_CommonPrefs.quitConfirm = true;
  // With quitConfirm set, this variable makes the unsaved check fail, and close still asks the
  // quit question.
  builder->machine().addVar(
      "ghost_1", std::make_unique<StatusValue>("ghost_1", 0.0f, SUBTYPE_KEYBOARD, 49999u));
  Names shown;
  EXPECT_TRUE(closeAnswering(wxID_NO, shown));
  EXPECT_EQ(shown, Names{kQuitQuestion});
}

TEST_F(BankCommands, WithoutQuitConfirmCloseNeverAsks) {
  // With quitConfirm off, a changed value does not make close ask, and the No answer is never
  // used.
  g_CommonPrefs.quitConfirm = false;
  builder->machine().getVar("voices")->set(3L);
  Names shown;
  EXPECT_FALSE(closeAnswering(wxID_NO, shown));
  EXPECT_TRUE(shown.empty());
}

TEST_F(BankCommands, ClosingAFreshPanelEndsTheDocument) {
  // The probe is destroyed together with the machine's variables, which shows the machine was
  // deleted.
  builder->machine().addVar("probe", std::make_unique<DeletionProbe>(machineDeleted));
  Names shown;
  EXPECT_FALSE(closeAnswering(wxID_NO, shown));
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(g_running);
  EXPECT_TRUE(machineDeleted);
  // The sink sees the connection closed exactly once.
  EXPECT_TRUE(EventPump::until([this] { return sink.closedByPeer() == 1; }));
}

TEST_F(BankCommands, SaveIntoAFolderThatCannotExistShowsTheErrorAndChangesNothing) {
  writeFile(folder + "/plain", "not a folder");
  addSnapshot("Soft", 2);
  const std::string path = folder + "/plain/bank.txt";
  // The error names the full path, and the title gets no file name.
  EXPECT_EQ(save(path), Names{"I/O error: Could not create/overwrite " + path});
  EXPECT_EQ(title(), "Synth");
  ScriptedDialogs dialogs(wxID_NO);
  click(ID_SNAPSHOT_CLOSE);
  // A failed save leaves the bank unsaved, so close still asks.
  EXPECT_EQ(dialogs.lines(), Names{kQuitQuestion});
}

TEST_F(BankCommands, APartialSaveLeavesTheOldFile) {
  const std::string path = folder + "/bank.txt";
  save(path);
  const std::string old = readFile(path);
  addSnapshot("Soft", 2);
  Names shown;
  {
    // There is room for the old size plus 10 bytes; the bank with Soft needs more, so this save is
    // cut short.
    FileSizeLimit limit(old.size() + 10);
    shown = save(path);
  }
  EXPECT_EQ(shown, Names{"I/O error: Could not create/overwrite " + path});
  EXPECT_EQ(readFile(path), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(BankCommands, AutoSaveWritesTheBankBesideTheDocument) {
  addSnapshot("Soft", 2);
  ScriptedDialogs dialogs;
  autoSaveTick();
  EXPECT_TRUE(dialogs.shown().empty());
  // Auto-save names the bank after the document with .snapshots.txt appended.
  const BasicParser parser(folder + "/doc.tmc.snapshots.txt");
  EXPECT_EQ(static_cast<std::string>(parser.val("Snapshot2", "Name")), "Soft");
  // Auto-save shows no dialog, puts no file name in the title, and leaves the timer running.
  EXPECT_EQ(title(), "Synth");
  EXPECT_TRUE(builder->panel().hasAutoSaveTimer());
}

TEST_F(BankCommands, AFailedAutoSaveShowsItsBoxOnceAndStops) {
  writeFile(folder + "/plain", "not a folder");
  rebuildFor(folder + "/plain/doc.tmc");
  start();
  ScriptedDialogs dialogs;
  // Two ticks but only one box: the first failure stops the timer.
  autoSaveTick();
  autoSaveTick();
  EXPECT_EQ(dialogs.lines(), Names{"Fatal error: Could not create " + folder +
                                   "/plain/doc.tmc.snapshots.txt; auto-save failed"});
  EXPECT_FALSE(builder->panel().hasAutoSaveTimer());
}

TEST_F(BankCommands, ImportReadsTheFileInMasterMode) {
  newBuilder(folder + "/master.tmc");
  builder->addInteger("voices", 4, 1, 16, 8);
  builder->beginPage("Master");
  // Master mode adds a generated slider, voices_mastergui, on its own page.
  builder->addSlider("voices_mastergui", 1, 16, 8, {});
  builder->endPage();
  builder->panel().MasterGUI(true);
  start();
  addSnapshot("Soft", 2);
  const std::string path = folder + "/bank.txt";
  save(path);

  ScriptedFileChooser chooser;
  chooser.then(path);
  ScriptedDialogs dialogs;
  click(ID_BANK_IMPORT);
  // Unlike load, import asks no question.
  EXPECT_TRUE(dialogs.shown().empty());
  EXPECT_EQ(chooser.messages(), Names{"Datatable import"});
  EXPECT_EQ(listed(), (Names{"Default", "Soft"}));
  // The integer entry brings its generated slider state; the file's own
  // status entry is skipped.
  const Snapshot& soft = *builder->panel().getBank().get(1);
  ASSERT_EQ(soft.size(), 2u);
  EXPECT_EQ(soft.get(0)->name, "voices");
  EXPECT_EQ(soft.get(1)->name, "voices_mastergui");
  EXPECT_FLOAT_EQ(static_cast<float>(*soft.get(1)), 2.0f);
}

} // namespace
