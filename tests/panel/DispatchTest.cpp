/*
 * Checks how a running panel dispatches control events against a real listener. A slider scroll or
 * value-box entry sends a 12-byte single value; an out-of-range entry is dropped. Script errors go
 * to the status line and its timer clears them. A missing connection or callback opens a runtime
 * error box. Signature and user boxes read a leading number and send nothing. Text and combo
 * controls store their values, and a failing statement stops the rest of its callback. A
 * DialogRecorder answers modal boxes, so a test can prove none appeared.
 */
#include "AbstractVariable.h"
#include "BaseDialog.h"
#include "DialogRecorder.h"
#include "EventPump.h"
#include "PanelTestSupport.h"
#include "SocketIPC.h"
#include "TcpSink.h"
#include "VirtualMachine.h"
#include "WireFormat.h"
#include "wxRealSlider.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include <chrono>
#include <ostream>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A running panel connected to a real listener: real "gain" on channel 3 in
// [0, 1], slider 1 ("s", [0, 1]) with callback gain = s;
class Dispatch : public ConnectedPanel {
protected:
  void SetUp() override {
    ConnectedPanel::SetUp();
    builder->addReal("gain", 3, 0, 1, 0);
    builder->beginPage("Mixer");
    // The slider's callback assigns s to gain; the slider gets id 1, which valueBox(1) uses.
    slider = builder->addSlider("s", 0, 1, 0, statements({"= { gain s }"}));
    builder->endPage();
    run();
  }

  // Posts a thumb-track event carrying the base slider's current position, as a drag would.
  void scroll() {
    wxSlider* base = slider->GetBaseClass();
    post(base,
         new wxScrollEvent(wxEVT_SCROLL_THUMBTRACK, base->GetId(), base->GetValue(), wxHORIZONTAL));
  }

  wxRealSlider* slider = nullptr;
};

TEST_F(Dispatch, ASliderScrollSendsTheChannelValueAndFillsTheValueBox) {
  DialogRecorder boxes;
  slider->SetRealValue(0.25f);
  scroll();
  // One single value is 12 bytes; the extra pumping lets any further message arrive and fail the
  // equality.
  ASSERT_TRUE(sink.waitForBytes(12));
  EventPump::pumpFor(50ms);
  EXPECT_EQ(sink.bytes(), single(3, 0.25f));
  EXPECT_EQ(builder->valueBox(1)->GetValue(), "0.250000");
  EXPECT_FLOAT_EQ(variable("s"), 0.25f);
  EXPECT_FLOAT_EQ(variable("gain"), 0.25f);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Dispatch, AValueOutsideTheSliderRangeIsDroppedSilently) {
  DialogRecorder boxes;
  slider->SetRealValue(0.5f);
  enter(builder->valueBox(1), "2.5");
  EventPump::pumpFor(100ms);
  // 2.5 lies above [0, 1]: nothing is sent, the slider keeps 0.5 and the box keeps the typed text.
  EXPECT_EQ(sink.size(), 0u);
  EXPECT_FLOAT_EQ(slider->GetRealValue(), 0.5f);
  EXPECT_EQ(builder->valueBox(1)->GetValue(), "2.5");
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Dispatch, TheUpperBoundInTheValueBoxIsSentAndMovesTheSlider) {
  enter(builder->valueBox(1), "1");
  ASSERT_TRUE(sink.waitForBytes(12));
  EventPump::pumpFor(50ms);
  EXPECT_EQ(sink.bytes(), single(3, 1.0f));
  // The real upper bound 1 maps to base position 65536.
  EXPECT_EQ(slider->GetBaseClass()->GetValue(), 65536);
  EXPECT_FLOAT_EQ(slider->GetRealValue(), 1.0f);
}

// The status timer's second tick after the message clears it: it stays at
// least one whole period of 2.5 s and at most two, even when it comes late in
// a period.
TEST_F(Dispatch, ADivisionByZeroStaysOnTheStatusLineForAWholeTimerPeriod) {
  DialogRecorder boxes;
  rebuild();
  builder->addReal("x", 4, -10, 10, 0);
  builder->beginPage("P");
  builder->addButton("divide", statements({"=@7 { x@7 1@7 /@7 { 0@7 } }"}));
  builder->endPage();
  run();
  // Resting 1500 ms first makes the error arrive late in a timer period.
  EventPump::pumpFor(1500ms); // the panel at rest a while
  wxWindow* button = wxWindow::FindWindowById(20001, &builder->panel());
  post(button, new wxCommandEvent(wxEVT_BUTTON, 20001));
  EXPECT_EQ(builder->panel().getStatusText(), "--> line 7: division by zero ");
  EXPECT_TRUE(boxes.shown().empty());
  // 2400 ms is under one 2.5 s period, so the message must still show.
  EventPump::pumpFor(2400ms);
  EXPECT_EQ(builder->panel().getStatusText(), "--> line 7: division by zero ");
  EXPECT_TRUE(
      EventPump::until([this] { return builder->panel().getStatusText().empty(); }, 4000ms));
}

TEST_F(Dispatch, WithoutAConnectionAControlChangeShowsTheRuntimeErrorBox) {
  // Flushing lets the disconnect take effect before the scroll.
  SocketIPC::instance()->disconnect();
  EventPump::flush();
  DialogRecorder boxes;
  slider->SetRealValue(0.5f);
  scroll();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].title, "Runtime error");
  EXPECT_EQ(boxes.shown()[0].message, "Invalid operation: IPC system non connected");
  // The value was stored before the failure; the value box kept its text.
  EXPECT_FLOAT_EQ(variable("gain"), 0.5f);
  EXPECT_EQ(builder->valueBox(1)->GetValue(), "0.000000");
}

TEST_F(Dispatch, AMissingCallbackShowsItsLookupError) {
  DialogRecorder boxes;
  // No callback has id 20999.
  auto* event = new wxCommandEvent(wxEVT_BUTTON, 20999);
  post(&builder->panel(), event);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].title, "Runtime error");
  EXPECT_EQ(boxes.shown()[0].message, "Invalid operation: callback 20999 not found");
}

struct SignatureCase {
  int id;
  const char* text;
  long signature;
  long user[3];
};

// Prints a failing row as its id and text instead of raw bytes.
void PrintTo(const SignatureCase& row, std::ostream* out) {
  *out << row.id << " \"" << row.text << "\"";
}

class SignatureBoxes : public Dispatch, public testing::WithParamInterface<SignatureCase> {};

TEST_P(SignatureBoxes, TakeTheLeadingNumberAndSendNothing) {
  DialogRecorder boxes;
  const SignatureCase& row = GetParam();
  // Zeroed so a parsed number is visible whatever the Run set.
  builder->machine().signature = 0;
  enter(dynamic_cast<wxTextCtrl*>(find(row.id)), row.text);
  EventPump::pumpFor(50ms);
  EXPECT_EQ(builder->machine().signature, row.signature);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(builder->machine().users[static_cast<size_t>(i)], row.user[i]);
  EXPECT_EQ(sink.size(), 0u);
  EXPECT_TRUE(boxes.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, SignatureBoxes,
                         testing::Values(SignatureCase{ID_SIGNATURE, "  -12abc", -12, {0, 0, 0}},
                                         SignatureCase{ID_SIGNATURE, "", 0, {0, 0, 0}},
                                         SignatureCase{ID_USER_PARAM_0, "300", 0, {300, 0, 0}},
                                         SignatureCase{ID_USER_PARAM_1, "+7x", 0, {0, 7, 0}},
                                         SignatureCase{ID_USER_PARAM_2, "-1", 0, {0, 0, -1}}));

TEST_F(Dispatch, ATextBoxStoresItsNumberAndRunsItsCallback) {
  // rebuild gives each of these tests its own layout instead of the fixture's slider.
  rebuild();
  builder->addReal("out", 9, -100, 100, 0);
  builder->beginPage("P");
  wxTextCtrl* text = builder->addText("t", statements({"= { out t }"}));
  builder->endPage();
  run();
  enter(text, "12.5");
  ASSERT_TRUE(sink.waitForBytes(12));
  EXPECT_EQ(sink.bytes(), single(9, 12.5f));
  sink.clear();
  // Letters only read as 0 and still run the callback.
  enter(text, "abc");
  ASSERT_TRUE(sink.waitForBytes(12));
  EXPECT_EQ(sink.bytes(), single(9, 0.0f));
  EXPECT_FLOAT_EQ(variable("t"), 0.0f);
}

TEST_F(Dispatch, AComboSelectionStoresTheEntryIndex) {
  rebuild();
  builder->addReal("mode", 2, 0, 10, 0);
  builder->beginPage("P");
  wxComboBox* combo = builder->addCombo("c", {"a", "b", "c"}, statements({"= { mode c }"}));
  builder->endPage();
  run();
  auto* event = new wxCommandEvent(wxEVT_COMBOBOX, combo->GetId());
  // Selecting index 2 ("c") stores 2 in the combo's variable, which the callback sends.
  event->SetInt(2);
  post(combo, event);
  ASSERT_TRUE(sink.waitForBytes(12));
  EXPECT_EQ(sink.bytes(), single(2, 2.0f));
  EXPECT_FLOAT_EQ(variable("c"), 2.0f);
}

TEST_F(Dispatch, AFailingStatementLeavesTheRestUnrun) {
  DialogRecorder boxes;
  rebuild();
  builder->addReal("a", 1, 0, 10, 0);
  builder->addReal("b", 2, 0, 10, 0);
  builder->beginPage("P");
  builder->addButton("go", statements({"= { a 5 }", "=@3 { b@3 20@3 }", "= { a 7 }"}));
  builder->endPage();
  run();
  post(wxWindow::FindWindowById(20001, &builder->panel()), new wxCommandEvent(wxEVT_BUTTON, 20001));
  EXPECT_EQ(builder->panel().getStatusText(), "--> line 3: value out of range 20");
  EXPECT_TRUE(boxes.shown().empty());
  ASSERT_TRUE(sink.waitForBytes(12));
  EventPump::pumpFor(50ms);
  // Only the first statement's value went out.
  EXPECT_EQ(sink.bytes(), single(1, 5.0f));
  EXPECT_FLOAT_EQ(variable("a"), 5.0f);
}

} // namespace
