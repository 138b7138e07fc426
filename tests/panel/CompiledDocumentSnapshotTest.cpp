/*
 * Runs the SYNTH document through CompiledDocumentPanel and checks snapshots end to end. It covers
 * the Run's single "Default" block on the wire, and applying a snapshot that sends one block and
 * restores variables, signature and user fields. It also covers keyboard breakpoints and envelope
 * points coming back from a snapshot. Last, a saved bank must load back with the same list, hash
 * and title. Each test starts from a freshly run document in its own temporary folder, and the
 * sink collects every byte sent on the connection.
 */
#include "BaseDialog.h"
#include "CompiledDocumentPanel.h"
#include "EventPump.h"
#include "FileTestHelpers.h"
#include "SnapshotBank.h"
#include "TestEnvironment.h"
#include "VirtualMachine.h"
#include "WidgetEvents.h"
#include "wxEnvelope.h"
#include "wxKeybPanel.h"
#include "wxKeyboard.h"

#include <wx/textctrl.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<unsigned char>;
using Names = std::vector<std::string>;

// An integer a (0..10, channel 5) and a real b (0..1, channel 2) set by two
// sliders; a keyboard of 24 keys from note 36 with breakpoints 0, 10 and 23;
// an envelope of 3 segments.
const char* const SYNTH = R"(datatable {
  signature = 5;
  user1 = 1;
  user2 = 2;
  user3 = 3;
  int a [0 : 10] = 3 channel 5;
  real b [0 : 1] = 0.5 channel 2;
}
window "Synth" [640 : 480] {
  page "Levels" {
    hframe "Main" {
      hslider "A" id s [0 : 10] = 3 { a = s; }
      hslider "B" id t [0 : 1] = 0.5 { b = t; }
    }
  }
  page "Shapes" {
    vframe "Editors" {
      keyboard "Keys" id k [0 : 1] base 36 notes 24 breakpoints [0 = 0, 10 = 0.8, 23 = 0.2] { }
      envelope "Env" id e [0, 10, 1, 20, 0.5, 30, 0] = 1 { }
    }
  }
}
)";

// The document written to a fresh folder and run.
class CompiledPanel : public CompiledDocumentPanel {
protected:
  void SetUp() override {
    CompiledDocumentPanel::SetUp();
    folder = makeTempDir("compiled");
    path = folder + "/synth.tmc";
    writeFile(path, SYNTH);
    runDocument();
  }

  // Reruns the same file, which resets the snapshot list to "Default" alone.
  void runDocument() { CompiledDocumentPanel::runDocument(path); }

  std::string folder;
  std::string path;
};

// Each header int becomes one byte, then the name's characters follow, ended by a zero byte.
Bytes block(const std::vector<int>& header, const std::string& name) {
  Bytes bytes(header.begin(), header.end());
  bytes.insert(bytes.end(), name.begin(), name.end());
  bytes.push_back(0);
  return bytes;
}

TEST_F(CompiledPanel, TheRunSendsTheCompiledStateOnceAsDefault) {
  const Bytes expected = block({0xFF, 0xFF, 0xFF, 0xFF, 0x28, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
                                0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x05, 0x00,
                                0x00, 0x00, 0x00, 0x00, 0x00, 0x3F, 0x03, 0x00, 0x00, 0x00},
                               "Default");
  // Waits for the expected length, then pumps 100 ms more so any extra byte would reach the sink
  // and fail the equality.
  ASSERT_TRUE(sink.waitForBytes(expected.size()));
  EventPump::pumpFor(100ms);
  EXPECT_EQ(sink.bytes(), expected);
  EXPECT_EQ(listed(), Names{"Default"});
  // The bank's name equals the declared signature 5.
  EXPECT_EQ(panel().getBank().name, "5");
  EXPECT_EQ(box(ID_USER_PARAM_2)->GetValue(), "3");
}

TEST_F(CompiledPanel, ApplyingSoftSendsExactlyOneBlockMessage) {
  enter(box(ID_USER_PARAM_2), "300"); // beyond what a document may declare
  add("Soft");
  ASSERT_EQ(listed(), (Names{"Default", "Soft"}));

  // Everything is changed after Soft was added, so applying Soft must bring each value back.
  enter(panel().getTextCtrl(1), "7");
  enter(panel().getTextCtrl(2), "0.25");
  enter(box(ID_SIGNATURE), "9");
  enter(box(ID_USER_PARAM_2), "4");
  ASSERT_EQ(value("a"), 7.0f);
  ASSERT_EQ(value("b"), 0.25f);
  ASSERT_EQ(machine().signature, 9);
  // The Run's Default block and the two single values of a and b arrive first.
  ASSERT_TRUE(sink.waitForBytes(40 + 2 * 12));
  EventPump::pumpFor(100ms);
  // The Default block is 32 header bytes plus 7 letters plus a zero, 40 bytes, and each single
  // value is 12, so 64 exactly. The signature and user edits therefore sent nothing.
  ASSERT_EQ(sink.bytes().size(), 40u + 2 * 12);
  // Cleared so only the apply's own message is compared.
  sink.clear();

  ScriptedDialogs dialogs(wxID_YES);
  // Index 1 in {Default, Soft} is Soft; Yes answers the unsaved-status question.
  choose(1);
  EXPECT_EQ(dialogs.lines(), (Names{"Load snapshot: Current status has not been saved; do you "
                                    "want to continue?"}));
  const Bytes expected = block({0xFF, 0xFF, 0xFF, 0xFF, 0x25, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
                                0x00, 0x02, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x05, 0x00,
                                0x00, 0x00, 0x00, 0x00, 0x00, 0x3F, 0x03, 0x00, 0x00, 0x00},
                               "Soft");
  ASSERT_TRUE(sink.waitForBytes(expected.size()));
  EventPump::pumpFor(100ms);
  EXPECT_EQ(sink.bytes(), expected);
  EXPECT_EQ(value("a"), 3.0f);
  EXPECT_EQ(value("b"), 0.5f);
  EXPECT_EQ(machine().signature, 5);
  // users[2] is back at 300, the value entered before Soft was added, not the 4 typed later.
  EXPECT_EQ(machine().users[2], 300);
  // Value boxes show %f formatting, so 3 reads "3.000000".
  EXPECT_EQ(panel().getTextCtrl(1)->GetValue(), "3.000000");
  EXPECT_EQ(box(ID_SIGNATURE)->GetValue(), "5");
  EXPECT_EQ(box(ID_USER_PARAM_2)->GetValue(), "300");
}

class CompiledKeyboard : public CompiledPanel {
protected:
  wxKeyboard& keyboard() const { return *panel().getKeyboard(40001); }
  const KeyboardModel& model() const { return keyboard().GetPanel()->GetModel(); }

  // Moves the breakpoints as a drag would, and lets the machine follow.
  void shape(std::vector<unsigned char> keys, std::vector<float> values) {
    keyboard().SetValues(keys.size(), keys.data(), values.data());
    keyboard().SendRefreshEvent();
    // Flushing lets the refresh event reach the machine before the next check.
    EventPump::flush();
  }

  std::vector<int> breakpoints() const { return breakpointKeys(model()); }
};

TEST_F(CompiledKeyboard, BreakpointKeysAreTheOnlyMarkedKeyVariablesAndComeBack) {
  ASSERT_EQ(model().numKeys(), 24);
  ASSERT_EQ(breakpoints(), (std::vector<int>{0, 10, 23}));
  add("Shape");
  // Only the breakpoint keys are stored as marked variables, not all 24 keys.
  EXPECT_EQ(markedIn(snapshotNamed(panel(), "Shape")), (Names{"k_0", "k_10", "k_23"}));

  shape({0, 5, 15, 23}, {1.0f, 0.5f, 0.5f, 1.0f});
  ASSERT_EQ(breakpoints(), (std::vector<int>{0, 5, 15, 23}));
  ScriptedDialogs dialogs(wxID_YES);
  choose(1);
  // Applying the snapshot replaces the dragged breakpoints with the stored ones.
  EXPECT_EQ(breakpoints(), (std::vector<int>{0, 10, 23}));
  EXPECT_NEAR(model().keyValue(10), 0.8, 1e-6);
  // Key 5 is interpolated between key 0 at 0 and key 10 at 0.8: 0 + 5/10 × 0.8 = 0.4.
  EXPECT_NEAR(model().keyValue(5), 0.4, 1e-6);
  EXPECT_NEAR(model().keyValue(23), 0.2, 1e-6);
  EXPECT_NEAR(value("k_5"), 0.4f, 1e-6);
}

TEST_F(CompiledPanel, EnvelopeLevelsAndTimesRoundTrip) {
  wxEnvelope* envelope = panel().getEnvelope(60001);
  const auto refresh = [this, envelope] {
    auto* event = new wxCommandEvent(wxEVT_ENV_REFRESH, envelope->GetControlId());
    event->SetInt(2);
    post(envelope->GetParent(), event);
  };
  envelope->SetValues({0.25f, 0.75f, 0.5f, 0.125f}, {100, 200, 300});
  refresh();
  add("Shape");
  // Zeroed after adding, so the restored values can only come from the snapshot.
  envelope->SetValues({0.0f, 0.0f, 0.0f, 0.0f}, {1, 1, 1});
  refresh();

  ScriptedDialogs dialogs(wxID_YES);
  choose(1);
  std::vector<float> levels;
  std::vector<unsigned> times;
  envelope->GetValues(levels, times);
  EXPECT_EQ(levels, (std::vector<float>{0.25f, 0.75f, 0.5f, 0.125f}));
  EXPECT_EQ(times, (std::vector<unsigned>{100, 200, 300}));
  // Levels and times alternate in the declared list, so element 5 is the third time, 300 after the
  // apply.
  EXPECT_EQ(value("e_5"), 300.0f);
}

TEST_F(CompiledPanel, SaveWritesABankThatLoadReadsBackIntoTheSameList) {
  enter(panel().getTextCtrl(1), "1");
  add("Soft");
  enter(panel().getTextCtrl(1), "10");
  enter(panel().getTextCtrl(2), "1");
  add("Loud");
  const std::string bank = folder + "/bank.txt";
  // An empty list means saving showed no dialog.
  EXPECT_EQ(save(bank), Names{});
  ASSERT_TRUE(std::filesystem::exists(bank));
  EXPECT_EQ(title(), "Synth [bank.txt]");
  // Kept to prove the loaded bank matches the saved one.
  const int savedHash = panel().getBank().closeHashCode();

  runDocument();
  ASSERT_EQ(listed(), Names{"Default"});
  {
    ScriptedFileChooser chooser;
    chooser.then(bank);
    ScriptedDialogs dialogs(wxID_YES);
    click(ID_BANK_LOAD);
    // Loading over a fresh run asks nothing, even with Yes scripted.
    EXPECT_TRUE(dialogs.shown().empty());
  }
  EXPECT_EQ(listed(), (Names{"Default", "Soft", "Loud"}));
  EXPECT_EQ(bankNames(), listed());
  EXPECT_EQ(panel().getBank().closeHashCode(), savedHash);
  EXPECT_EQ(title(), "Synth [bank.txt]");

  ScriptedDialogs dialogs(wxID_YES);
  // Index 2 is Loud (a 10, b 1); index 1 is Soft, where b was never changed from 0.5.
  choose(2);
  EXPECT_EQ(value("a"), 10.0f);
  EXPECT_EQ(value("b"), 1.0f);
  choose(1);
  EXPECT_EQ(value("a"), 1.0f);
  EXPECT_EQ(value("b"), 0.5f);
  // Neither apply asked about unsaved status.
  EXPECT_TRUE(dialogs.shown().empty());
}

} // namespace
