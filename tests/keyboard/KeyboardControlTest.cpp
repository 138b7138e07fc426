/*
 * Runs wxKeyboard controls inside a real, shown frame and checks the tool row's texts, how field
 * entries, preset choices, mouse drags and key presses reshape the curve, and which change events
 * reach the enclosing page. The fixture builds the frame and page and records the page's drag and
 * refresh events. make() lays a keyboard into the page and clears both records, so each test
 * counts only the events its own actions cause. mouse() feeds events straight to the editor's
 * handler, and where() turns a key and value into the editor's client position through the model.
 * render() and pixel() draw a panel into a bitmap so colours can be read back.
 */
#include "EventPump.h"
#include "KeyboardTestHelpers.h"
#include "TestEnvironment.h"
#include "WidgetEvents.h"
#include "WidgetTestHelpers.h"
#include "wxKeybPanel.h"
#include "wxKeyboard.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <memory>

namespace {

using keyboardtest::DialogAnswerer;
using keyboardtest::enterText;
using keyboardtest::toolText;

// Every keyboard in these tests is built with this id, and recorded events are compared against
// it; the editor panel reports the same id as its control.
constexpr int KEYBOARD_ID = 40001;

// A shown frame with a page panel that holds the keyboards, as a control
// panel's page does; the page receives the keyboards' change events.
class KeyboardControl : public testing::Test {
protected:
  // The recorders listen on the page rather than on the keyboard, so they see only the events that
  // propagate out of the control.
  KeyboardControl() {
    frame = new wxFrame(nullptr, wxID_ANY, "keyboard"); // destroyed in the destructor
    page = new wxPanel(frame);                          // owned by the frame
    frame->SetClientSize(900, 400);
    frame->Show();
    drags = std::make_unique<CommandEventRecorder>(page, wxEVT_MULTI_DRAG);
    refreshes = std::make_unique<CommandEventRecorder>(page, wxEVT_MULTI_REFRESH);
  }

  // The recorders are released while the page they listen on still exists. Destroy on a top-level
  // frame only schedules deletion, so the flush runs it before the next test starts.
  ~KeyboardControl() override {
    drags.reset();
    refreshes.reset();
    frame->Destroy();
    EventPump::flush();
  }

  // The breakpoint count is taken from bpKeys, so bpValues must be at least as long. The flush and
  // clears at the end drop whatever layout and first painting posted, so every count a test checks
  // starts at zero.
  wxKeyboard* make(unsigned char keys, double minimum, double maximum,
                   std::vector<unsigned char> bpKeys = {}, std::vector<float> bpValues = {}) {
    auto* keyboard = new wxKeyboard(page, KEYBOARD_ID, wxDefaultPosition, wxDefaultSize, 0, keys,
                                    21, static_cast<float>(minimum), static_cast<float>(maximum),
                                    0.01f, bpKeys.size(), bpKeys.data(), bpValues.data());
    auto* sizer = new wxBoxSizer(wxVERTICAL); // owned by the page
    sizer->Add(keyboard, 1, wxEXPAND);
    page->SetSizer(sizer);
    // Both layouts give the editor its real client size before any test turns keys into pixel
    // positions.
    frame->Layout();
    page->Layout();
    EventPump::flush();
    drags->clear();
    refreshes->clear();
    return keyboard;
  }

  // Delivers a mouse event to the editor at a position of its client area.
  static void mouse(wxKeybPanel& panel, wxEventType type, wxPoint at, bool leftDown) {
    // ProcessEvent runs synchronously, so the editor has reacted by the time this returns.
    // m_leftDown marks a motion event as one made with the button held.
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.m_leftDown = leftDown;
    event.SetEventObject(&panel);
    panel.GetEventHandler()->ProcessEvent(event);
  }

  // Client position of a key's value in the editor.
  static wxPoint where(const wxKeybPanel& panel, int key, double value) {
    // The virtual size is used because, when zoomed, the drawing covers the whole scrolled area;
    // CalcScrolledPosition then shifts the point into client coordinates.
    const wxSize size = panel.GetVirtualSize();
    wxPoint point;
    panel.GetModel().ValToPoint(key, value, size.x, size.y, point.x, point.y);
    return panel.CalcScrolledPosition(point);
  }

  wxFrame* frame = nullptr;
  wxPanel* page = nullptr;
  // Counts wxEVT_MULTI_DRAG events arriving at the page; refreshes does the same for
  // wxEVT_MULTI_REFRESH.
  std::unique_ptr<CommandEventRecorder> drags;
  std::unique_ptr<CommandEventRecorder> refreshes;
};

TEST_F(KeyboardControl, NewControlShowsItsToolRow) {
  // Checked before any event runs: the pointer of the X server may rest over
  // the editor and make another key current.
  auto* keyboard = new wxKeyboard(page, KEYBOARD_ID, wxDefaultPosition, wxDefaultSize, 0, 24, 21,
                                  0.0f, 1.0f, 0.01f, 0, nullptr, nullptr);
  // A 0..1 range gives a step of a thousandth, 0.001. "1 / 2" appears because the two end keys are
  // the only breakpoints. Numbers are shown with seven decimals.
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_MIN), "0.0000000");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_MAX), "1.0000000");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_STEP), "0.0010000");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_VALUE), "0.0000000");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_BREAK), "1 / 2");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_NOTE), "A 0");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_LOCK), "ON");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_PRESET), "Minimum");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_ZOOM), "1/1");
  const int captions[7] = {wxKeyboard::ID_LOCK_CAPTION,  wxKeyboard::ID_MIN_CAPTION,
                           wxKeyboard::ID_MAX_CAPTION,   wxKeyboard::ID_STEP_CAPTION,
                           wxKeyboard::ID_BREAK_CAPTION, wxKeyboard::ID_NOTE_CAPTION,
                           wxKeyboard::ID_VALUE_CAPTION};
  const char* const names[7] = {"Lock", "Min", "Max", "Step", "Break", "Note", "Value"};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(toolText(*keyboard, captions[i]), names[i]);
  // The control and its editor panel both report the id given to the constructor.
  EXPECT_EQ(keyboard->GetControlId(), KEYBOARD_ID);
  EXPECT_EQ(keyboard->GetPanel()->GetControlId(), KEYBOARD_ID);
  EXPECT_TRUE(drags->events().empty());
  EXPECT_TRUE(refreshes->events().empty());
}

// While a locale that writes decimals with a comma is active, the fields still show and accept a
// point. 0.25 is accepted as a step because it is under half of the 0..1 range.
TEST_F(KeyboardControl, ToolRowShowsPointsUnderACommaLocale) {
  const CommaLocale comma;
  wxKeyboard* keyboard = make(24, 0, 1);
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_STEP), "0.0010000");
  enterText(*keyboard, wxKeyboard::ID_STEP, "0.25");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_STEP), "0.2500000");
}

// The constructor writes its corrections back into the caller's arrays. Key 200 becomes the last
// key, 23, and its value 2.0 is clamped to the maximum, 1.0. Both entries for key 3 are left in
// place, but the first value, 0.5, is the one used. Key 13 lies halfway between key 3 (0.5) and
// key 23 (1.0), giving 0.75. Key 255 reads the current key, key 0, which holds the minimum.
TEST_F(KeyboardControl, CorrectsTheCallersBreakpointArrays) {
  std::vector<unsigned char> keys = {3, 3, 200};
  std::vector<float> values = {0.5f, 0.9f, 2.0f};
  auto* keyboard = new wxKeyboard(page, KEYBOARD_ID, wxDefaultPosition, wxDefaultSize, 0, 24, 21,
                                  0.0f, 1.0f, 0.01f, keys.size(), keys.data(), values.data());
  EXPECT_EQ(keys, (std::vector<unsigned char>{3, 3, 23}));
  EXPECT_EQ(values, (std::vector<float>{0.5f, 0.9f, 1.0f}));
  EXPECT_FLOAT_EQ(keyboard->GetValue(3), 0.5f);
  EXPECT_FLOAT_EQ(keyboard->GetValue(13), 0.75f);
  EXPECT_FLOAT_EQ(keyboard->GetValue(255), 0.0f);
}

// With 13 keys, the breakpoints are keys 0, 4 and 12, and ordinal 1 selects key 4. Entering 2 with
// the lock on widens the maximum to 2 and resets the step to a thousandth of the new range, 0.002.
// Keys 12 and 0 keep their values. The single refresh comes from the keyboard itself.
TEST_F(KeyboardControl, ValueFieldBeyondTheMaximumWithTheLockOn) {
  wxKeyboard* keyboard = make(13, 0, 1, {0, 4, 12}, {0.0f, 0.5f, 0.25f});
  keyboard->GetPanel()->GetModel().SetCurrentBreakpoint(1);
  enterText(*keyboard, wxKeyboard::ID_VALUE, "2");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_MAX), "2.0000000");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_VALUE), "2.0000000");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_STEP), "0.0020000");
  EXPECT_DOUBLE_EQ(keyboard->GetPanel()->GetModel().step(), 0.002);
  EXPECT_FLOAT_EQ(keyboard->GetValue(4), 2.0f);
  EXPECT_FLOAT_EQ(keyboard->GetValue(12), 0.25f);
  EXPECT_FLOAT_EQ(keyboard->GetValue(0), 0.0f);
  EventPump::flush();
  ASSERT_EQ(refreshes->events().size(), 1U);
  EXPECT_EQ(refreshes->events()[0].id, KEYBOARD_ID);
  EXPECT_EQ(refreshes->events()[0].object, keyboard);
}

// With the lock off, widening the range to 2 stretches the whole curve. Key 12 goes from 0.25 to
// 0.5, and key 8, halfway between key 4 (now 2) and key 12 (0.5), reads 1.25. The value field
// keeps the typed text instead of being reformatted.
TEST_F(KeyboardControl, ValueFieldBeyondTheMaximumWithTheLockOff) {
  wxKeyboard* keyboard = make(13, 0, 1, {0, 4, 12}, {0.0f, 0.5f, 0.25f});
  keyboard->GetPanel()->GetModel().SetCurrentBreakpoint(1);
  keyboardtest::toggleLock(*keyboard);
  enterText(*keyboard, wxKeyboard::ID_VALUE, "2");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_MAX), "2.0000000");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_VALUE), "2");
  EXPECT_FLOAT_EQ(keyboard->GetValue(4), 2.0f);
  EXPECT_FLOAT_EQ(keyboard->GetValue(12), 0.5f); // doubled with the range
  EXPECT_FLOAT_EQ(keyboard->GetValue(8), 1.25f);
  EventPump::flush();
  EXPECT_EQ(refreshes->events().size(), 1U);
}

// Key 2 lies halfway between key 0 (0) and key 4 (0.75), giving 0.375. Unlike an entry beyond the
// maximum, this refresh names the editor panel as its source.
TEST_F(KeyboardControl, ValueFieldInsideTheRangeMovesTheSelectedBreakpoint) {
  wxKeyboard* keyboard = make(13, 0, 1, {0, 4, 12}, {0.0f, 0.5f, 0.25f});
  keyboard->GetPanel()->GetModel().SetCurrentBreakpoint(1);
  enterText(*keyboard, wxKeyboard::ID_VALUE, "0.75");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_VALUE), "0.75");
  EXPECT_FLOAT_EQ(keyboard->GetValue(4), 0.75f);
  EXPECT_FLOAT_EQ(keyboard->GetValue(2), 0.375f);
  EventPump::flush();
  ASSERT_EQ(refreshes->events().size(), 1U);
  EXPECT_EQ(refreshes->events()[0].object, keyboard->GetPanel());
}

// A minimum of 0.9999 is held two steps below the maximum: 1 − 2 × 0.001 = 0.998. Key 0, which sat
// at the old minimum, is raised with it, and that is what the value field shows.
TEST_F(KeyboardControl, RangeAndStepFields) {
  wxKeyboard* keyboard = make(24, 0, 1);
  enterText(*keyboard, wxKeyboard::ID_MIN, "0.9999");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_MIN), "0.9980000");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_VALUE), "0.9980000");
  EventPump::flush();
  EXPECT_EQ(refreshes->events().size(), 1U);

  // Unparsable text stays in the maximum field, but the model's maximum is unchanged.
  enterText(*keyboard, wxKeyboard::ID_MAX, "many");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_MAX), "many");
  EXPECT_DOUBLE_EQ(keyboard->GetPanel()->GetModel().maxValue(), 1.0);

  // Unparsable text in the step field is replaced by the current step. A step of 0.9 is bounded to
  // half the remaining range. The refresh count is still one afterwards, so none of the entries
  // after the minimum posted another.
  enterText(*keyboard, wxKeyboard::ID_STEP, "abc");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_STEP), "0.0010000");
  enterText(*keyboard, wxKeyboard::ID_STEP, "0.9");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_STEP), "0.0010000"); // half of the 0.002 range
  EventPump::flush();
  EXPECT_EQ(refreshes->events().size(), 1U);
}

// Nothing reaches the page from any of these actions: field entries, a preset choice answered No,
// or a motion without the button held.
TEST_F(KeyboardControl, FieldEventsStopAtTheControl) {
  wxKeyboard* keyboard = make(24, 0, 1);
  int reachedPage = 0;
  page->Bind(wxEVT_TEXT_ENTER, [&](wxCommandEvent&) { ++reachedPage; });
  page->Bind(wxEVT_COMBOBOX, [&](wxCommandEvent&) { ++reachedPage; });
  page->Bind(wxEVT_MULTI_VALUE_CHANGED, [&](wxCommandEvent&) { ++reachedPage; });
  for (int id : {wxKeyboard::ID_MIN, wxKeyboard::ID_MAX, wxKeyboard::ID_STEP, wxKeyboard::ID_VALUE})
    enterText(*keyboard, id, "0.5");
  const DialogAnswerer no(wxID_NO);
  keyboardtest::choosePreset(*keyboard, 1);
  mouse(*keyboard->GetPanel(), wxEVT_MOTION, wxPoint(5, 5), false);
  EventPump::flush();
  EXPECT_EQ(reachedPage, 0);
}

// Preset 4 ("Ramp out") is confirmed Yes. It replaces the curve with a straight line from the
// maximum at key 0 down to the minimum at the last key, so key k holds 12 − k. Only the two end
// breakpoints remain, and the selection returns to the first one, which shows 12.
TEST_F(KeyboardControl, RampOutAnsweredYesSetsTheRamp) {
  wxKeyboard* keyboard = make(13, 0, 12, {6}, {3.0f});
  keyboard->GetPanel()->GetModel().SetCurrentBreakpoint(1);
  const DialogAnswerer yes(wxID_YES);
  keyboardtest::choosePreset(*keyboard, 4);
  EXPECT_EQ(yes.asked(), 1);
  EXPECT_EQ(yes.message(),
            "This operation will change the current configuration; do you want to continue?");
  EXPECT_EQ(yes.title(), "Flatten status");
  for (int k = 0; k < 13; ++k)
    EXPECT_FLOAT_EQ(keyboard->GetValue(static_cast<unsigned char>(k)),
                    12.0f - static_cast<float>(k))
        << k;
  EXPECT_EQ(keyboard->GetPanel()->GetModel().numBreakpoints(), 2);
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_BREAK), "1 / 2");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_VALUE), "12.0000000");
  EventPump::flush();
  EXPECT_TRUE(drags->events().empty());
  ASSERT_EQ(refreshes->events().size(), 1U);
  EXPECT_EQ(refreshes->events()[0].id, KEYBOARD_ID);
  EXPECT_EQ(refreshes->events()[0].value, 0);
}

// Answering No keeps the curve: key 3, halfway between key 0 (0) and key 6 (3), still reads 1.5.
// The preset box still shows the entry that was chosen.
TEST_F(KeyboardControl, RampOutAnsweredNoChangesNothing) {
  wxKeyboard* keyboard = make(13, 0, 12, {6}, {3.0f});
  const DialogAnswerer no(wxID_NO);
  keyboardtest::choosePreset(*keyboard, 4);
  EXPECT_EQ(no.asked(), 1);
  EXPECT_FLOAT_EQ(keyboard->GetValue(6), 3.0f);
  EXPECT_FLOAT_EQ(keyboard->GetValue(3), 1.5f);
  EXPECT_EQ(keyboard->GetPanel()->GetModel().numBreakpoints(), 3);
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_PRESET), "Ramp out");
  EventPump::flush();
  EXPECT_TRUE(drags->events().empty());
  EXPECT_TRUE(refreshes->events().empty());
}

TEST_F(KeyboardControl, LockSwitchToggles) {
  wxKeyboard* keyboard = make(24, 0, 1);
  keyboardtest::toggleLock(*keyboard);
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_LOCK), "OFF");
  keyboardtest::toggleLock(*keyboard);
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_LOCK), "ON");
}

// With 24 keys, the breakpoints are keys 0, 12 and 23, so pressing on key 12 selects the second of
// three. Moving the pointer up raises the value. The press-and-move sequence posts three drag
// events, each carrying key 12 and the panel as source. After the release, one refresh has
// arrived.
TEST_F(KeyboardControl, DraggingABreakpointPostsDragsThenARefresh) {
  wxKeyboard* keyboard = make(24, 0, 1, {12}, {0.5f});
  wxKeybPanel& panel = *keyboard->GetPanel();
  const wxPoint start = where(panel, 12, 0.5);
  mouse(panel, wxEVT_LEFT_DOWN, start, true);
  mouse(panel, wxEVT_MOTION, start - wxPoint(0, 10), true);
  mouse(panel, wxEVT_MOTION, start - wxPoint(0, 20), true);
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_BREAK), "2 / 3");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_NOTE), "A 1 (13)");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_VALUE),
            wxString::FromCDouble(panel.GetModel().keyValue(12), 7));
  EXPECT_GT(keyboard->GetValue(12), 0.5f);
  mouse(panel, wxEVT_LEFT_UP, start - wxPoint(0, 20), false);
  EventPump::flush();
  ASSERT_EQ(drags->events().size(), 3U);
  for (const CommandEventRecorder::Record& drag : drags->events()) {
    EXPECT_EQ(drag.id, KEYBOARD_ID);
    EXPECT_EQ(drag.value, 12);
    EXPECT_EQ(drag.object, &panel);
  }
  ASSERT_EQ(refreshes->events().size(), 1U);
  EXPECT_EQ(refreshes->events()[0].id, KEYBOARD_ID);
}

TEST_F(KeyboardControl, KeysStepTheSelectedBreakpoint) {
  wxKeyboard* keyboard = make(24, 0, 1, {12}, {0.5f});
  wxKeybPanel& panel = *keyboard->GetPanel();
  // The right arrow moves the selection from key 0 to the breakpoint on key 12 (A 1), and 'w'
  // raises it by one step, 0.5 + 0.001. This posts a single drag event and no refresh.
  sendChar(&panel, WXK_RIGHT);
  sendChar(&panel, 'w');
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_NOTE), "A 1");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_BREAK), "2 / 3");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_VALUE), "0.5010000");
  EventPump::flush();
  EXPECT_TRUE(refreshes->events().empty());
  ASSERT_EQ(drags->events().size(), 1U);
  EXPECT_EQ(drags->events()[0].value, 12);
}

TEST_F(KeyboardControl, ZoomResetReturnsToTheClientSize) {
  wxKeyboard* keyboard = make(24, 0, 1);
  wxKeybPanel& panel = *keyboard->GetPanel();
  const wxSize client = panel.GetClientSize();
  EXPECT_EQ(panel.GetVirtualSize(), client);
  // One '+' sets the zoom to 5 and grows the virtual area by 5 pixels in each direction.
  sendChar(&panel, '+');
  EXPECT_EQ(panel.GetZoom(), 5);
  EXPECT_EQ(panel.GetVirtualSize(), client + wxSize(5, 5));
  wxCommandEvent click(wxEVT_BUTTON, wxKeyboard::ID_ZOOM);
  keyboard->FindWindow(wxKeyboard::ID_ZOOM)->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(panel.GetZoom(), 0);
  // The zoom resets at once, but the virtual size may follow only after pending events run, so the
  // test waits for it.
  EXPECT_TRUE(EventPump::until([&] { return panel.GetVirtualSize() == panel.GetClientSize(); }));
}

TEST_F(KeyboardControl, IdleControlDoesNotRepaintOverAndOver) {
  wxKeyboard* keyboard = make(24, 0, 1);
  // The first pump lets the initial paints finish. After that, more than three paints in 600 ms
  // would mean the idle control keeps invalidating itself.
  EventPump::pumpFor(std::chrono::milliseconds(300));
  int paints = 0;
  keyboard->GetPanel()->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
    ++paints;
    event.Skip();
  });
  EventPump::pumpFor(std::chrono::milliseconds(600));
  EXPECT_LE(paints, 3);
}

TEST_F(KeyboardControl, SetValuesShowsTheNewCurveWithoutEvents) {
  wxKeyboard* keyboard = make(24, 0, 1);
  unsigned char keys[2] = {5, 40};
  float values[2] = {5.0f, 0.5f};
  // The out-of-range key 40 is written back as 23. Value 5 widens the maximum to 5. The
  // breakpoints become keys 0, 5 and 23, the selection resets to the first one, and no event
  // reaches the page.
  keyboard->SetValues(2, keys, values);
  EXPECT_EQ(keys[1], 23);
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_MAX), "5.0000000");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_BREAK), "1 / 3");
  EXPECT_FLOAT_EQ(keyboard->GetValue(5), 5.0f);
  EventPump::flush();
  EXPECT_TRUE(drags->events().empty());
  EXPECT_TRUE(refreshes->events().empty());
}

TEST(KeyboardByName, DefaultConstructionBuildsNothing) {
  // Creation by class name uses the default constructor. It leaves no editor panel and the control
  // id at −1, and GetValue still returns 0.
  std::unique_ptr<wxObject> object(wxCreateDynamicObject("wxKeyboard"));
  auto* keyboard = dynamic_cast<wxKeyboard*>(object.get());
  ASSERT_NE(keyboard, nullptr);
  EXPECT_EQ(keyboard->GetControlId(), -1);
  EXPECT_EQ(keyboard->GetPanel(), nullptr);
  EXPECT_FLOAT_EQ(keyboard->GetValue(0), 0.0f);
}

// Draws a keyboard into a bitmap of the given size.
wxImage render(const wxKeybPanel& panel, wxSize size) {
  // The memory DC is closed by the inner scope before the conversion, so the bitmap is no longer
  // selected into it.
  wxBitmap bitmap(size);
  {
    wxMemoryDC dc(bitmap);
    panel.Render(dc, size);
  }
  return bitmap.ConvertToImage();
}

// Only red, green and blue are compared; alpha is ignored.
wxColour pixel(const wxImage& image, int x, int y) {
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

TEST_F(KeyboardControl, RendersKeysCurveAndBreakpoints) {
  // Across 480 pixels, each of the 24 keys is 20 pixels wide, which puts the centre of key 12 at x
  // = 12 × 20 + 10 = 250.
  wxKeyboard* keyboard = make(24, 0, 1, {12}, {0.5f});
  keyboard->GetPanel()->GetModel().SetCurrentBreakpoint(1);
  const wxImage image = render(*keyboard->GetPanel(), wxSize(480, 201));
  // Key 1 (A#0) is black: light grey from x = 20 to 40.
  EXPECT_EQ(pixel(image, 30, 130), *wxLIGHT_GREY);
  // Key 3 (C 1) is white, with the line between B and C at x = 60.
  EXPECT_EQ(pixel(image, 70, 130), *wxWHITE);
  EXPECT_EQ(pixel(image, 60, 130), wxColour(192, 192, 192));
  // The selected breakpoint (key 12 at half height) is red, key 0's blue.
  EXPECT_EQ(pixel(image, 250, 103), wxColour(255, 0, 0));
  EXPECT_EQ(pixel(image, 10, 197), *wxBLUE);
}

TEST_F(KeyboardControl, ZeroRangeRendersAndEdits) {
  // With the minimum equal to the maximum, drawing must still work, even into a 1 by 1 bitmap.
  // Raising the maximum to 4 with the lock on leaves every key at 2.
  wxKeyboard* keyboard = make(24, 2, 2);
  const wxImage image = render(*keyboard->GetPanel(), wxSize(480, 100));
  EXPECT_EQ(pixel(image, 10, 97), wxColour(255, 0, 0)); // key 0's breakpoint at the bottom
  const wxImage tiny = render(*keyboard->GetPanel(), wxSize(1, 1));
  EXPECT_TRUE(tiny.IsOk());
  enterText(*keyboard, wxKeyboard::ID_MAX, "4");
  EXPECT_EQ(toolText(*keyboard, wxKeyboard::ID_MAX), "4.0000000");
  EXPECT_FLOAT_EQ(keyboard->GetValue(3), 2.0f);
}

} // namespace
