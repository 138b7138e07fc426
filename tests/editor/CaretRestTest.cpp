// The editor's caret stops blinking once the editor has been left alone, and
// blinks again at the next key, click or focus.
#include "CaretRest.h"
#include "EventPump.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/stc/stc.h>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

class CaretRestTest : public testing::Test {
protected:
  // The editor's default caret period is saved before any CaretRest exists, so later checks can
  // tell blinking (this value) from resting (0).
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "caret");
    editor = new wxStyledTextCtrl(frame, wxID_ANY);
    blinkPeriod = editor->GetCaretPeriod();
    // A zero default period could not be told apart from a caret at rest.
    ASSERT_GT(blinkPeriod, 0);
    frame->Show();
  }
  void TearDown() override {
    // The CaretRest is released while the editor it was given still exists, before the frame
    // destroys the editor.
    rest.reset();
    frame->Destroy();
    EventPump::flush();
  }

  wxFrame* frame = nullptr;
  wxStyledTextCtrl* editor = nullptr;
  int blinkPeriod = 0;
  std::unique_ptr<CaretRest> rest;
};

TEST_F(CaretRestTest, BlinksUntilLeftAloneAndAgainAtTheNextInput) {
  // The rest time is 300 ms, and each 600 ms run of the event loop is twice that.
  rest = std::make_unique<CaretRest>(*editor, 300ms);
  EXPECT_EQ(editor->GetCaretPeriod(), blinkPeriod);
  EventPump::runLoopFor(600ms);
  EXPECT_EQ(editor->GetCaretPeriod(), 0) << "still blinking when left alone";

  // Each kind of input must bring back the saved period at once. After another 600 ms without
  // input, the caret must be back at 0.
  const wxEventType inputs[] = {wxEVT_KEY_DOWN, wxEVT_LEFT_DOWN, wxEVT_SET_FOCUS};
  for (const wxEventType type : inputs) {
    SCOPED_TRACE(type);
    if (type == wxEVT_KEY_DOWN) {
      wxKeyEvent key(wxEVT_KEY_DOWN);
      editor->ProcessWindowEvent(key);
    } else if (type == wxEVT_LEFT_DOWN) {
      // Both press and release are sent, so the editor sees a whole click.
      wxMouseEvent press(wxEVT_LEFT_DOWN);
      editor->ProcessWindowEvent(press);
      wxMouseEvent release(wxEVT_LEFT_UP);
      editor->ProcessWindowEvent(release);
    } else {
      wxFocusEvent focus(wxEVT_SET_FOCUS);
      editor->ProcessWindowEvent(focus);
    }
    EXPECT_EQ(editor->GetCaretPeriod(), blinkPeriod);
    EventPump::runLoopFor(600ms);
    EXPECT_EQ(editor->GetCaretPeriod(), 0);
  }
}

} // namespace
