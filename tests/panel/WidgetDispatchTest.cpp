/*
 * Posts keyboard and envelope events into a panel built through ConnectedPanel and checks what the
 * panel's statements write to the sink, which variables they set, and how long the post takes.
 * KeyboardDispatch adds two real variables on channels 5 and 6, then a page holding the keyboard,
 * whose callback and refresh statement lists each test supplies. It runs the panel before anything
 * is posted. Each statement that writes a variable shows up at the sink as twelve bytes, so two
 * writes are waited for as 24.
 */
#include "BaseDialog.h"
#include "DialogRecorder.h"
#include "EventPump.h"
#include "PanelTestSupport.h"
#include "PreferenceRecords.h"
#include "WidgetEvents.h"
#include "wxEnvelope.h"
#include "wxKeyboard.h"

#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A keyboard "k" of 12 keys rising from 0 to 11 (key i holds i), id 40001.
class KeyboardDispatch : public ConnectedPanel {
protected:
  void build(StatementList callback, StatementList refresh) {
    builder->addReal("first", 5, -100, 100, 0);
    builder->addReal("second", 6, -100, 100, 0);
    builder->beginPage("Keys");
    keyboard = builder->addKeyboard("k", 12, 0, 11, std::move(callback), std::move(refresh));
    builder->endPage();
    run();
  }

  // The int carries the key index, which the dispatch stores in k_current.
  void postKeyboardEvent(wxEventType type, int key) {
    auto* event = new wxCommandEvent(type, 40001);
    event->SetInt(key);
    post(keyboard, event);
  }

  wxKeyboard* keyboard = nullptr;
};

TEST_F(KeyboardDispatch, ARefreshWritesEveryKeyFirstAndPausesAfterEachStatement) {
  DialogRecorder boxes;
  // Both statements read key variables: the first one the last key.
  build(statements({}), statements({"= { first k_11 }", "= { second k_current }"}));
  // With a 50 ms delay and two refresh statements, a pause after each gives at least 2 × 50 = 100
  // ms before the post returns.
  g_CommunicationPrefs.delay = 50;
  const auto start = Clock::now();
  postKeyboardEvent(wxEVT_MULTI_REFRESH, 3);
  const auto elapsed = Clock::now() - start;
  EXPECT_GE(elapsed, 100ms);
  EXPECT_TRUE(boxes.shown().empty());
  ASSERT_TRUE(sink.waitForBytes(24));
  // The expected bytes for first come from GetValue(11), the keyboard's own value for that key,
  // while second takes k_current, the posted key 3.
  std::vector<unsigned char> expected = single(5, keyboard->GetValue(11));
  const std::vector<unsigned char> second = single(6, 3.0f);
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(sink.bytes(), expected);
  EXPECT_FLOAT_EQ(variable("k_current"), 3.0f);
  for (unsigned char key = 0; key < 12; ++key)
    EXPECT_FLOAT_EQ(variable("k_" + std::to_string(key)), keyboard->GetValue(key)) << int(key);
}

TEST_F(KeyboardDispatch, AnOutOfRangeDelayFallsBackToTheDefault) {
  build(statements({}), statements({"= { first 1 }", "= { second 2 }"}));
  g_CommunicationPrefs.delay = -5; // would otherwise sleep for weeks
  const auto start = Clock::now();
  postKeyboardEvent(wxEVT_MULTI_REFRESH, 0);
  EXPECT_LT(Clock::now() - start, 2s);
  EXPECT_TRUE(sink.waitForBytes(24));
}

TEST_F(KeyboardDispatch, ADragWritesOnlyTheCurrentKeyAndDoesNotPause) {
  build(statements({"= { first k_5 }"}), statements({}));
  // A pause would last the whole delay; the bound leaves room for a busy machine.
  g_CommunicationPrefs.delay = 10000;
  const auto start = Clock::now();
  postKeyboardEvent(wxEVT_MULTI_DRAG, 5);
  EXPECT_LT(Clock::now() - start, 5s);
  ASSERT_TRUE(sink.waitForBytes(12));
  EXPECT_EQ(sink.bytes(), single(5, keyboard->GetValue(5)));
  EXPECT_FLOAT_EQ(variable("k_current"), 5.0f);
  // A drag sets only the current key's variable, so its neighbours keep 0.
  EXPECT_FLOAT_EQ(variable("k_4"), 0.0f);
  EXPECT_FLOAT_EQ(variable("k_6"), 0.0f);
}

TEST_F(KeyboardDispatch, AFailingRefreshStatementStopsTheRefresh) {
  DialogRecorder boxes;
  build(statements({}),
        statements({"= { first 1 }", "=@4 { second@4 1@4 /@4 { 0@4 } }", "= { first 2 }"}));
  postKeyboardEvent(wxEVT_MULTI_REFRESH, 0);
  EXPECT_EQ(builder->panel().getStatusText(), "--> line 4: division by zero ");
  EXPECT_TRUE(boxes.shown().empty());
  ASSERT_TRUE(sink.waitForBytes(12));
  // Waits 50 ms more so that a write from the third statement would have had time to arrive before
  // the bytes are compared.
  EventPump::pumpFor(50ms);
  EXPECT_EQ(sink.bytes(), single(5, 1.0f));
}

TEST_F(ConnectedPanel, AnEnvelopeRefreshWritesLevelsAndTimesAlternately) {
  builder->addReal("out", 8, 0, 1000, 0);
  builder->beginPage("Env");
  wxEnvelope* envelope = builder->addEnvelope("e", {0.0f, 1.0f, 0.5f, 0.25f}, {10, 20, 30},
                                              statements({"= { out e_5 }"}));
  builder->endPage();
  run();
  auto* event = new wxCommandEvent(wxEVT_ENV_REFRESH, 60001);
  event->SetInt(2);
  post(envelope, event);
  ASSERT_TRUE(sink.waitForBytes(12));
  EXPECT_EQ(sink.bytes(), single(8, 30.0f));
  // Levels and times interleave, with e_0 a level, e_1 a time and so on. So e_5 is the third time,
  // 30, which is what out receives.
  const float expected[] = {0.0f, 10.0f, 1.0f, 20.0f, 0.5f, 30.0f, 0.25f};
  for (int point = 0; point < 7; ++point)
    EXPECT_FLOAT_EQ(variable("e_" + std::to_string(point)), expected[point]) << point;
  EXPECT_FLOAT_EQ(variable("e_current"), 2.0f);
}

} // namespace
