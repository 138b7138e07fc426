/*
 * These tests drive the snapshot buttons of a running panel through simulated clicks and scripted
 * dialog answers. After each step they check the combo list, the bank, the panel's current
 * snapshot index and the "voices" value stored in the snapshots. Every test starts from a bank
 * holding only "Default", which the fixture captures with voices at 8. A ScriptedDialogs object
 * answers dialogs only while it exists, so it must be created before the clicks it answers. Two
 * parameterized suites run one test body for each button refused on Default and for each refused
 * name.
 */
#include "BaseDialog.h"
#include "SnapshotBank.h"
#include "SnapshotTestSupport.h"
#include "StatusValue.h"
#include "VirtualMachine.h"

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// A running panel with an integer "voices" (1..16) on channel 4.
class SnapshotCommands : public SnapshotPanel {
protected:
  void SetUp() override {
    // The variable is added before start() so the "Default" snapshot captured there already holds
    // voices at its initial value of 8, which later tests expect to be restored.
    SnapshotPanel::SetUp();
    builder->addInteger("voices", 4, 1, 16, 8);
    start();
  }

  void setVoices(long value) { builder->machine().getVar("voices")->set(value); }
  long voices() const { return static_cast<long>(*builder->machine().getVar("voices")); }
  long voicesIn(unsigned index) const {
    // Reads the first element of the snapshot at that bank index as its stored voices value.
    return static_cast<long>(*builder->panel().getBank().get(index)->get(0));
  }

  // Adds a snapshot of the given name (the proposal when empty).
  void add(const char* name = nullptr) {
    // This dialog hook lives only for this click. With no name, the fallback wxID_OK accepts the
    // proposed name as it stands.
    ScriptedDialogs dialogs;
    if (name)
      dialogs.then(wxID_OK, wxString::FromUTF8(name));
    click(ID_SNAPSHOT_ADD);
  }
};

TEST_F(SnapshotCommands, AddTwiceGivesSnapshot1AndSnapshot2) {
  ScriptedDialogs dialogs;
  click(ID_SNAPSHOT_ADD);
  // The second add therefore captures 3, which voicesIn(2) checks in the new entry at index 2.
  setVoices(3);
  click(ID_SNAPSHOT_ADD);
  EXPECT_EQ(dialogs.lines(), (Names{"Save: Snapshot1", "Save: Snapshot2"}));
  EXPECT_EQ(listed(), (Names{"Default", "Snapshot1", "Snapshot2"}));
  EXPECT_EQ(bankNames(), listed());
  EXPECT_EQ(selected(), 2);
  EXPECT_EQ(builder->panel().getCurrentSnapshot(), 2u);
  EXPECT_EQ(voicesIn(2), 3);
}

// After Snapshot1 is deleted, two entries remain. The proposal is Snapshot2 again, which the
// remaining entry already holds, so the add is refused and the list is unchanged.
TEST_F(SnapshotCommands, AfterADeleteTheDefaultNameIsRefusedAsPresent) {
  add();
  add();
  choose(1);
  ScriptedDialogs dialogs;
  // Only the deletion question gets the scripted YES. The later Save prompt falls back to wxID_OK
  // and keeps its proposal.
  dialogs.then(wxID_YES);
  click(ID_SNAPSHOT_DELETE);
  ASSERT_EQ(listed(), (Names{"Default", "Snapshot2"}));
  EXPECT_EQ(selected(), 0);
  click(ID_SNAPSHOT_ADD);
  EXPECT_EQ(dialogs.lines(), (Names{"Snapshot deletion: This is undoable; do you want to continue?",
                                    "Save: Snapshot2",
                                    "Runtime error: Invalid operation: snapshot Snapshot2 already "
                                    "present"}));
  EXPECT_EQ(listed(), (Names{"Default", "Snapshot2"}));
}

// Deleting the only added snapshot applies the Default entry, so voices goes from 3 back to the 8
// captured at start.
TEST_F(SnapshotCommands, DeleteAppliesTheFirstSnapshot) {
  setVoices(3);
  add("Three");
  // Here wxID_YES is the fallback rather than a scripted answer, so it answers the deletion
  // question.
  ScriptedDialogs dialogs(wxID_YES);
  click(ID_SNAPSHOT_DELETE);
  EXPECT_EQ(bankNames(), Names{"Default"});
  EXPECT_EQ(voices(), 8);
  EXPECT_EQ(builder->panel().getCurrentSnapshot(), 0u);
}

TEST_F(SnapshotCommands, NoToTheDeleteQuestionKeepsTheSnapshot) {
  add("Kept");
  ScriptedDialogs dialogs(wxID_NO);
  click(ID_SNAPSHOT_DELETE);
  EXPECT_EQ(bankNames(), (Names{"Default", "Kept"}));
}

// Pairs a snapshot button with the bank error it must raise when the Default entry is selected.
struct Refusal {
  int button;
  const char* message;
};

class DefaultSnapshotRefusals : public SnapshotCommands,
                                public testing::WithParamInterface<Refusal> {};

// The dialog record holds the bank error alone, so the refusal comes before any confirmation
// question, even with YES as the fallback.
TEST_P(DefaultSnapshotRefusals, ShowABankError) {
  add("Other");
  choose(0);
  ScriptedDialogs dialogs(wxID_YES);
  click(GetParam().button);
  EXPECT_EQ(dialogs.lines(), Names{std::string("Bank error: ") + GetParam().message});
  EXPECT_EQ(bankNames(), (Names{"Default", "Other"}));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, DefaultSnapshotRefusals,
    testing::Values(Refusal{ID_SNAPSHOT_DELETE, "Could not delete default snapshot"},
                    Refusal{ID_SNAPSHOT_OVERWRITE, "Could not overwrite default snapshot"},
                    Refusal{ID_SNAPSHOT_RENAME, "Could not edit default snapshot"}));

// The field what only names the test instance; name is typed into the dialog; message is the text
// expected after the runtime error prefix.
struct NameRefusal {
  const char* what;
  const char* name;
  const char* message;
};

const NameRefusal kNameRefusals[] = {
    {"Empty", "", "a snapshot needs a name"},
    {"LeadingBlank", " Soft", "snapshot name \" Soft\" begins or ends with a blank"},
    {"TrailingBlank", "Soft ", "snapshot name \"Soft \" begins or ends with a blank"},
    {"Bracket", "So]ft", "a snapshot name cannot hold \"]\" or a line end"},
    {"LineEnd", "So\nft", "a snapshot name cannot hold \"]\" or a line end"},
};

class NameRefusals : public SnapshotCommands, public testing::WithParamInterface<NameRefusal> {};

TEST_P(NameRefusals, AtAdd) {
  ScriptedDialogs dialogs;
  dialogs.then(wxID_OK, wxString::FromUTF8(GetParam().name));
  click(ID_SNAPSHOT_ADD);
  // Only the last dialog is compared, because the Save prompt is recorded first.
  EXPECT_EQ(dialogs.lines().back(),
            std::string("Runtime error: Invalid operation: ") + GetParam().message);
  EXPECT_EQ(listed(), Names{"Default"});
}

TEST_P(NameRefusals, AtRename) {
  add("Soft");
  ScriptedDialogs dialogs;
  dialogs.then(wxID_OK, wxString::FromUTF8(GetParam().name));
  click(ID_SNAPSHOT_RENAME);
  EXPECT_EQ(dialogs.lines().back(),
            std::string("Runtime error: Invalid operation: ") + GetParam().message);
  // A refused rename leaves both the combo and the bank with the old name.
  EXPECT_EQ(listed(), (Names{"Default", "Soft"}));
  EXPECT_EQ(bankNames(), listed());
}

// Supplies the instance name from what, since gtest accepts only letters, digits and underscores
// in parameter names, and several refused names contain none of these or hold blanks.
std::string refusalName(const testing::TestParamInfo<NameRefusal>& row) { return row.param.what; }

INSTANTIATE_TEST_SUITE_P(Names, NameRefusals, testing::ValuesIn(kNameRefusals), refusalName);

TEST_F(SnapshotCommands, CancelAtAddAddsNothing) {
  // A cancelled add uses up no number: the next add still proposes Snapshot1.
  ScriptedDialogs dialogs(wxID_CANCEL);
  click(ID_SNAPSHOT_ADD);
  EXPECT_EQ(listed(), Names{"Default"});
  ScriptedDialogs accepted;
  click(ID_SNAPSHOT_ADD);
  EXPECT_EQ(accepted.lines(), Names{"Save: Snapshot1"});
}

TEST_F(SnapshotCommands, RenameChangesTheSnapshotAndItsEntry) {
  add("Soft");
  {
    ScriptedDialogs dialogs;
    dialogs.then(wxID_OK, "Loud");
    click(ID_SNAPSHOT_RENAME);
    // The rename dialog is titled Edit and proposes the current name.
    EXPECT_EQ(dialogs.lines(), Names{"Edit: Soft"});
  }
  EXPECT_EQ(listed(), (Names{"Default", "Loud"}));
  EXPECT_EQ(bankNames(), listed());
  EXPECT_EQ(selected(), 1);
  EXPECT_EQ(shown(), "Loud");

  // Again, on an entry chosen from the list.
  add("Third");
  // Third is now current, so this rename checks that the action applies to the entry chosen in the
  // list.
  choose(1);
  ASSERT_EQ(shown(), "Loud");
  ScriptedDialogs dialogs;
  dialogs.then(wxID_OK, "Quiet");
  click(ID_SNAPSHOT_RENAME);
  EXPECT_EQ(dialogs.lines(), Names{"Edit: Loud"});
  EXPECT_EQ(listed(), (Names{"Default", "Quiet", "Third"}));
  EXPECT_EQ(selected(), 1);
  EXPECT_EQ(shown(), "Quiet");
}

TEST_F(SnapshotCommands, RenameKeepingTheNameIsAccepted) {
  add("Soft");
  ScriptedDialogs dialogs;
  // The fallback OK keeps the proposal Soft. Renaming an entry to its own name is not taken as a
  // duplicate.
  click(ID_SNAPSHOT_RENAME);
  EXPECT_EQ(dialogs.lines(), Names{"Edit: Soft"});
  EXPECT_EQ(listed(), (Names{"Default", "Soft"}));
}

TEST_F(SnapshotCommands, RenameToAnotherSnapshotsNameIsRefused) {
  add("Soft");
  add("Loud");
  ScriptedDialogs dialogs;
  dialogs.then(wxID_OK, "Soft");
  click(ID_SNAPSHOT_RENAME);
  // Loud is the current entry, and renaming it to Soft collides with the other entry.
  EXPECT_EQ(dialogs.lines().back(),
            "Runtime error: Invalid operation: snapshot Soft already present");
  EXPECT_EQ(bankNames(), (Names{"Default", "Soft", "Loud"}));
  EXPECT_EQ(listed(), bankNames());
}

// The overwrite asks nothing. B leaves index 2 and is appended at index 3 holding voices at 12,
// and both the selection and the current snapshot follow it to 3.
TEST_F(SnapshotCommands, OverwriteMovesTheSnapshotToTheEndWithTheCurrentState) {
  add("A");
  add("B");
  add("C");
  choose(2);
  setVoices(12);
  ScriptedDialogs dialogs;
  click(ID_SNAPSHOT_OVERWRITE);
  EXPECT_TRUE(dialogs.shown().empty());
  EXPECT_EQ(listed(), (Names{"Default", "A", "C", "B"}));
  EXPECT_EQ(bankNames(), listed());
  EXPECT_EQ(selected(), 3);
  EXPECT_EQ(builder->panel().getCurrentSnapshot(), 3u);
  EXPECT_EQ(voicesIn(3), 12);
  EXPECT_EQ(voices(), 12);
}

TEST_F(SnapshotCommands, AFailedOverwriteCaptureLosesNothing) {
  add("A");
  // A keyboard key variable without its keyboard: every capture fails.
  builder->machine().addVar(
      "ghost_1", std::make_unique<StatusValue>("ghost_1", 0.0f, SUBTYPE_KEYBOARD, 49999u));
  setVoices(12);
  ScriptedDialogs dialogs;
  click(ID_SNAPSHOT_OVERWRITE);
  EXPECT_EQ(dialogs.lines(), Names{"Runtime error: Invalid operation: keyboard 49999 not found"});
  EXPECT_EQ(bankNames(), (Names{"Default", "A"}));
  EXPECT_EQ(listed(), bankNames());
  // Snapshot A still holds the 8 captured when it was added, not the 12 set afterwards.
  EXPECT_EQ(voicesIn(1), 8);
}

} // namespace
