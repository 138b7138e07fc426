/*
 * Tests for saving and loading panel snapshots, run against a panel that the builder fixture
 * assembles from variables and widgets. Each test declares its parts, calls start, saves snapshots
 * and then changes the machine or the widgets. It then loads a snapshot and checks the restored
 * values, the bytes the sink received and the dialog lines that ScriptedDialogs captured. The bank
 * lists Default at index 0, and each snapshot saved later follows it. KeyboardCapture,
 * EnvelopeCapture and ListChoice build their widgets and saved states in SetUp, so each of their
 * tests begins from a started panel.
 */
#include "BaseDialog.h"
#include "EventPump.h"
#include "GUIParameters.h"
#include "RootVariable.h"
#include "SnapshotBank.h"
#include "SnapshotTestSupport.h"
#include "StatusValue.h"
#include "VirtualMachine.h"
#include "WidgetEvents.h"
#include "wxEnvelope.h"
#include "wxKeybPanel.h"
#include "wxKeyboard.h"
#include "wxRealSlider.h"

#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Casts without checking, so the caller must pass a window that really is a wxTextCtrl, such as
// the signature and user parameter boxes.
wxTextCtrl* box(wxWindow* window) { return static_cast<wxTextCtrl*>(window); }

// Empty subclass that gives these tests their own suite name on top of the SnapshotPanel fixture.
class Capture : public SnapshotPanel {};

TEST_F(Capture, ApplyingSoftSendsExactlyOneBlockMessage) {
  builder->addInteger("a", 5, 0, 10, 3);
  builder->addReal("b", 2, 0, 1, 0.5f);
  builder->machine().user(0, 1);
  builder->machine().user(1, 2);
  builder->machine().user(2, 300);
  start(5);
  ScriptedDialogs dialogs;
  // Saves a, b, the signature 5 and the user values 1, 2 and 300, so that each change made below
  // can be undone by the load.
  builder->panel().saveSnapshot("Soft", nullptr);

  VirtualMachine& machine = builder->machine();
  machine.getVar("a")->set(7L);
  machine.getVar("b")->set(0.25f);
  machine.signature = 9;
  machine.user(2, 4);
  // Clears the sink so that only the bytes sent by the load are compared.
  sink.clear();

  ASSERT_TRUE(builder->panel().loadSnapshot(&snapshotNamed(builder->panel(), "Soft")));
  // The exact message expected on the wire; the snapshot name ends it.
  const std::vector<unsigned char> expected = {
      0xFF, 0xFF, 0xFF, 0xFF, 0x25, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02,
      0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x3F, 0x03, 0x00, 0x00, 0x00, 'S',  'o',  'f',  't',  0x00};
  ASSERT_TRUE(sink.waitForBytes(expected.size()));
  // Pumps events a while longer after the expected count arrives, so that a second message would
  // show up as extra bytes and fail the equality check below.
  EventPump::pumpFor(100ms);
  EXPECT_EQ(sink.bytes(), expected);
  EXPECT_EQ(static_cast<long>(*machine.getVar("a")), 3);
  EXPECT_FLOAT_EQ(static_cast<float>(*machine.getVar("b")), 0.5f);
  EXPECT_EQ(machine.signature, 5);
  EXPECT_EQ(machine.users[2], 300);
  EXPECT_EQ(box(find(ID_SIGNATURE))->GetValue(), "5");
  EXPECT_EQ(box(find(ID_USER_PARAM_0))->GetValue(), "1");
  EXPECT_EQ(box(find(ID_USER_PARAM_2))->GetValue(), "300");
  EXPECT_TRUE(dialogs.shown().empty());
}

// The bank is named after the signature as text.
TEST_F(Capture, AFreshPanelListsDefaultAndCountsAsSaved) {
  builder->addReal("gain", 3, 0, 1, 0.5f);
  start();
  EXPECT_EQ(listed(), std::vector<std::string>{"Default"});
  EXPECT_EQ(selected(), 0);
  EXPECT_EQ(builder->panel().getBank().name, std::to_string(SIGNATURE));
}

TEST_F(Capture, UpdateSignatureNamesTheBankAsUnsigned) {
  // A signature of -1 names the bank as the unsigned 32-bit value 4294967295, while the signature
  // box still shows it signed.
  start(-1);
  EXPECT_EQ(builder->panel().getBank().name, "4294967295");
  EXPECT_EQ(box(find(ID_SIGNATURE))->GetValue(), "-1");
}

TEST_F(Capture, SlidersComboBoxesAndTextBoxesAreRestored) {
  builder->beginPage("Page");
  wxRealSlider* slider = builder->addSlider("s", 0, 1, 0.25f, {});
  wxComboBox* combo = builder->addCombo("c", {"one", "two", "three"}, {});
  wxTextCtrl* text = builder->addText("t", {});
  builder->endPage();
  // c and t are set before start, so the Default snapshot records entry 2 and 1.5 rather than the
  // widgets' initial values.
  builder->machine().getVar("c")->set(2.0f);
  builder->machine().getVar("t")->set(1.5f);
  start();
  ScriptedDialogs dialogs;

  // Moves each widget and the variable s away from Default, so the checks below can only pass if
  // the load restores them.
  slider->SetRealValue(0.75f);
  combo->SetSelection(0);
  text->ChangeValue("9");
  builder->machine().getVar("s")->set(0.75f);
  builder->panel().loadSnapshot(&snapshotNamed(builder->panel(), "Default"));
  EXPECT_FLOAT_EQ(slider->GetRealValue(), 0.25f);
  EXPECT_EQ(builder->valueBox(1)->GetValue(), "0.250000");
  EXPECT_EQ(combo->GetSelection(), 2);
  EXPECT_EQ(text->GetValue(), "1.500000");
  EXPECT_FLOAT_EQ(static_cast<float>(*builder->machine().getVar("s")), 0.25f);
  EXPECT_TRUE(dialogs.shown().empty());
}

// A keyboard of 88 keys from the lowest note, built the way the compiler
// builds one, whose breakpoints are keys 0, 10 and 87.
class KeyboardCapture : public SnapshotPanel {
protected:
  // The keyboard is created by hand and wired into the machine, with a root variable, kb_current
  // and one status variable per key, all tied to the same id. The breakpoints are only reshaped
  // after start.
  void SetUp() override {
    SnapshotPanel::SetUp();
    wxPanel* page = builder->beginPage("Keys");
    constexpr int kId = 40001;
    unsigned char keys[] = {0, 87};
    float values[] = {0.0f, 1.0f};
    keyboard = new wxKeyboard(page, kId, wxDefaultPosition, wxSize(600, 160), 0, 88, 21, 0.0f, 1.0f,
                              0.01f, 2, keys, values);
    VirtualMachine& machine = builder->machine();
    machine.addVar("kb", std::make_unique<RootVariable>("kb", 88));
    addKey(machine, "kb_current");
    for (int key = 0; key < 88; ++key)
      addKey(machine, "kb_" + std::to_string(key));
    machine.addControlVar(kId, "kb");
    machine.addCallback(kId, {});
    machine.addCallback(kId + KEYBOARD_REFRESH_OFFSET, {});
    builder->panel().addKeyboard(kId, keyboard);
    builder->context().sizers.top()->Add(keyboard, 1, wxEXPAND);
    builder->endPage();
    start();
    shape({0, 10, 87}, {0.0f, 0.8f, 0.2f});
  }

  // Every key variable carries the keyboard subtype and the id 40001, the same value as kId in
  // SetUp.
  static void addKey(VirtualMachine& machine, const std::string& name) {
    machine.addVar(name, std::make_unique<StatusValue>(name, 0.0f, SUBTYPE_KEYBOARD, 40001u));
  }

  // Sets the breakpoints, then sends a refresh and flushes events, so the machine's key variables
  // match before any snapshot is saved or checked.
  void shape(std::vector<unsigned char> keys, std::vector<float> values) {
    keyboard->SetValues(keys.size(), keys.data(), values.data());
    keyboard->SendRefreshEvent(); // the machine's key variables follow
    EventPump::flush();
  }

  const KeyboardModel& model() const { return keyboard->GetPanel()->GetModel(); }

  std::vector<int> breakpoints() const { return breakpointKeys(model()); }

  // Created with the page as its parent window, so wx destroys it along with the page.
  wxKeyboard* keyboard = nullptr;
};

TEST_F(KeyboardCapture, BreakpointKeysAreTheOnlyMarkedKeyVariables) {
  ASSERT_EQ(model().numKeys(), 88);
  // Only the three breakpoint keys are marked, not all 88 key variables.
  builder->panel().saveSnapshot("Shape", nullptr);
  EXPECT_EQ(markedIn(snapshotNamed(builder->panel(), "Shape")),
            (std::vector<std::string>{"kb_0", "kb_10", "kb_87"}));
}

TEST_F(KeyboardCapture, ApplyingRestoresExactlyThoseBreakpoints) {
  ScriptedDialogs dialogs;
  builder->panel().saveSnapshot("Shape", nullptr);
  // Moves the middle breakpoint from key 10 to 40 so that the load must replace it.
  shape({0, 40, 87}, {1.0f, 0.5f, 1.0f});
  ASSERT_EQ(breakpoints(), (std::vector<int>{0, 40, 87}));

  builder->panel().loadSnapshot(&snapshotNamed(builder->panel(), "Shape"));
  EXPECT_EQ(breakpoints(), (std::vector<int>{0, 10, 87}));
  EXPECT_NEAR(model().keyValue(10), 0.8, 1e-6);
  // Key 5 lies between breakpoints 0 (0.0) and 10 (0.8), so linear interpolation gives 0.0 + 5/10
  // × 0.8 = 0.4.
  EXPECT_NEAR(model().keyValue(5), 0.4, 1e-6);
  EXPECT_NEAR(model().keyValue(87), 0.2, 1e-6);
  EXPECT_TRUE(dialogs.shown().empty());
}

// Key variables beyond the editor's keys (the editor holds at most 73 keys
// from note 36) are no breakpoints.
TEST_F(Capture, KeyVariablesBeyondTheEditorAreNotMarked) {
  builder->beginPage("Keys");
  wxKeyboard* keyboard = builder->addKeyboard("kb", 88, 0, 1, {}, {});
  builder->endPage();
  start();
  // Built through addKeyboard, the editor holds 73 keys, so its two ends, kb_0 and kb_72, are the
  // only marked variables even though 88 exist.
  ASSERT_EQ(keyboard->GetPanel()->GetModel().numKeys(), 73);
  builder->panel().saveSnapshot("Shape", nullptr);
  EXPECT_EQ(markedIn(snapshotNamed(builder->panel(), "Shape")),
            (std::vector<std::string>{"kb_0", "kb_72"}));
}

// An envelope of 3 segments.
class EnvelopeCapture : public SnapshotPanel {
protected:
  void SetUp() override {
    SnapshotPanel::SetUp();
    builder->beginPage("Env");
    envelope = builder->addEnvelope("env", {0.0f, 1.0f, 0.5f, 0.0f}, {10, 20, 30}, {});
    builder->endPage();
    start();
  }

  // Posts an envelope refresh carrying the int 2 to the envelope's parent, which is the value the
  // round-trip test later expects in env_current.
  void refresh() {
    auto* event = new wxCommandEvent(wxEVT_ENV_REFRESH, envelope->GetControlId());
    event->SetInt(2);
    post(envelope->GetParent(), event);
  }

  wxEnvelope* envelope = nullptr;
};

TEST_F(EnvelopeCapture, LevelsAndTimesRoundTrip) {
  ScriptedDialogs dialogs;
  envelope->SetValues({0.25f, 0.75f, 0.5f, 0.125f}, {100, 200, 300});
  refresh();
  builder->panel().saveSnapshot("Shape", nullptr);
  envelope->SetValues({0.0f, 0.0f, 0.0f, 0.0f}, {1, 1, 1});
  refresh();
  // Clears env_current after saving, so the 2 read after the load must come from the snapshot.
  builder->machine().getVar("env_current")->set(0.0f);

  builder->panel().loadSnapshot(&snapshotNamed(builder->panel(), "Shape"));
  std::vector<float> levels;
  std::vector<unsigned> times;
  envelope->GetValues(levels, times);
  EXPECT_EQ(levels, (std::vector<float>{0.25f, 0.75f, 0.5f, 0.125f}));
  EXPECT_EQ(times, (std::vector<unsigned>{100, 200, 300}));
  EXPECT_FLOAT_EQ(static_cast<float>(*builder->machine().getVar("env_current")), 2.0f);
  EXPECT_TRUE(dialogs.shown().empty());
}

// Values a widget cannot take are reported; the rest is still applied and sent.
struct BadValue {
  // Used as the test name suffix through badValueName.
  const char* what;
  // Name of the snapshot element to overwrite.
  const char* variable;
  float value;
  const char* message;
};

class BadValues : public SnapshotPanel, public testing::WithParamInterface<BadValue> {};

TEST_P(BadValues, AreReportedWhileTheRestIsApplied) {
  builder->addReal("gain", 3, 0, 1, 0.5f);
  builder->beginPage("Page");
  builder->addCombo("c", {"one", "two"}, {});
  builder->addEnvelope("env", {0.0f, 1.0f}, {10}, {});
  builder->endPage();
  start();
  builder->panel().saveSnapshot("Odd", nullptr);
  // Index 1 is the first snapshot saved after Default.
  Snapshot& odd = *builder->panel().getBank().get(1);
  for (auto& variable : odd.elements) {
    if (variable->name == GetParam().variable) {
      variable->set(GetParam().value);
      if (auto* status = dynamic_cast<StatusValue*>(variable.get()))
        status->marked = true;
    }
  }
  // Changed after saving, so reading 0.5 back proves the other elements were still applied despite
  // the bad one.
  builder->machine().getVar("gain")->set(0.25f);
  sink.clear();

  ScriptedDialogs dialogs;
  builder->panel().loadSnapshot(&odd);
  EXPECT_EQ(dialogs.lines(),
            std::vector<std::string>{std::string("Runtime error: Invalid operation: ") +
                                     GetParam().message});
  EXPECT_FLOAT_EQ(static_cast<float>(*builder->machine().getVar("gain")), 0.5f);
  // At least one byte reaches the sink, so the apply still sends its message after reporting the
  // error.
  EXPECT_TRUE(sink.waitForBytes(1));
}

std::string badValueName(const testing::TestParamInfo<BadValue>& info) { return info.param.what; }

INSTANTIATE_TEST_SUITE_P(
    Widgets, BadValues,
    testing::Values(BadValue{"ComboIndexBeyondItsEntries", "c", 2.0f, "combo 30001 has no entry 2"},
                    BadValue{"NegativeComboIndex", "c", -1.0f, "combo 30001 has no entry -1"},
                    BadValue{"EnvelopeTimeBelowZero", "env_1", -5.0f,
                             "envelope 60001 cannot take the time -5 of env_1"}),
    badValueName);

TEST_F(Capture, AVariableTheDocumentLacksIsReportedOnce) {
  builder->addReal("gain", 3, 0, 1, 0.5f);
  start();
  builder->panel().saveSnapshot("Old", nullptr);
  Snapshot& old = *builder->panel().getBank().get(1);
  // Placed first so that the elements after it are still applied once the missing identifier has
  // been reported.
  old.elements.insert(old.elements.begin(),
                      std::make_unique<StatusValue>("ghost", 1.0f, SUBTYPE_SLIDER, 1u));
  builder->machine().getVar("gain")->set(0.25f);

  ScriptedDialogs dialogs;
  builder->panel().loadSnapshot(&old);
  EXPECT_EQ(dialogs.lines(), std::vector<std::string>{
                                 "Runtime error: Invalid operation: identifier 'ghost' not found"});
  EXPECT_FLOAT_EQ(static_cast<float>(*builder->machine().getVar("gain")), 0.5f);
}

TEST_F(Capture, ASliderValueOutsideItsRangeEndsTheApplyAndThawsThePages) {
  builder->beginPage("Page");
  builder->addSlider("s", 0, 1, 0.5f, {});
  builder->endPage();
  start();
  builder->panel().saveSnapshot("Wide", nullptr);
  // Sets the slider's stored value to 2, outside its range of 0 to 1.
  builder->panel().getBank().get(1)->get(0)->set(2.0f);
  EXPECT_THROW(builder->panel().loadSnapshot(builder->panel().getBank().get(1)),
               std::runtime_error);
  // The notebook of pages must not be left frozen when the apply ends with an exception.
  EXPECT_FALSE(builder->panel().getBook()->IsFrozen());
}

// Choosing another snapshot in the list: Default and Eight hold 8 voices,
// Two holds 2; the state is Default's.
class ListChoice : public SnapshotPanel {
protected:
  // Gives the list Default (8 voices) at 0, Eight at 1 and Two (2 voices) at 2. Restoring 8 makes
  // the live state equal to Default, so it counts as saved.
  void SetUp() override {
    SnapshotPanel::SetUp();
    builder->addInteger("voices", 4, 1, 16, 8);
    start();
    builder->panel().saveSnapshot("Eight", nullptr);
    builder->machine().getVar("voices")->set(2L);
    builder->panel().saveSnapshot("Two", nullptr);
    builder->machine().getVar("voices")->set(8L);
  }

  long voices() const { return static_cast<long>(*builder->machine().getVar("voices")); }
};

TEST_F(ListChoice, ASavedStateSwitchesWithoutAQuestion) {
  ScriptedDialogs dialogs;
  choose(2);
  EXPECT_TRUE(dialogs.shown().empty());
  EXPECT_EQ(builder->panel().getCurrentSnapshot(), 2u);
  EXPECT_EQ(voices(), 2);
}

// Editing voices after choosing Eight makes the state unsaved, so the next choice asks first.
// Answering No leaves the selection, current index and edit as they were.
TEST_F(ListChoice, AnUnsavedStateAsksAndNoPutsTheListBack) {
  choose(1);
  builder->machine().getVar("voices")->set(5L);
  ScriptedDialogs dialogs(wxID_NO);
  choose(2);
  EXPECT_EQ(dialogs.lines(), std::vector<std::string>{"Load snapshot: Current status has not "
                                                      "been saved; do you want to continue?"});
  EXPECT_EQ(selected(), 1);
  EXPECT_EQ(builder->panel().getCurrentSnapshot(), 1u);
  EXPECT_EQ(voices(), 5);
}

TEST_F(ListChoice, YesAppliesTheChosenSnapshot) {
  builder->machine().getVar("voices")->set(5L);
  ScriptedDialogs dialogs(wxID_YES);
  choose(2);
  EXPECT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(builder->panel().getCurrentSnapshot(), 2u);
  EXPECT_EQ(voices(), 2);
}

// Neither a changed signature nor a changed user value makes the state unsaved, so choosing does
// not ask.
TEST_F(ListChoice, SignatureAndUserChangesDoNotCount) {
  builder->machine().signature = 42;
  builder->machine().user(0, 7);
  ScriptedDialogs dialogs;
  choose(1);
  EXPECT_TRUE(dialogs.shown().empty());
  EXPECT_EQ(builder->panel().getCurrentSnapshot(), 1u);
}

} // namespace
