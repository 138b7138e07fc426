/*
 * Tests KeybPanelInput, the window-free input logic of a keyboard panel whose key values are
 * shaped by breakpoints. Mouse records built by mouse() go into OnMouse and key codes go into
 * OnChar, each together with a KeyboardModel and a KeyboardView. Each call returns a list of
 * KeybEffect requests for the panel to carry out: texts to show, drags, repaints, refreshes,
 * scrolls and size changes. Tests check those lists, the model's values and breakpoints
 * afterwards, and the input's state (IDLE, PRESSED, DRAGGING) and zoom, which persist between
 * calls.
 */
#include "KeybPanelInput.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

#include <algorithm>
#include <ostream>
#include <vector>

// Readable failure messages.
void PrintTo(const KeybEffect& e, std::ostream* out) {
  *out << "{kind " << static_cast<int>(e.kind) << ", display " << e.display << ", \"" << e.text
       << "\", " << e.x << ", " << e.y << "}";
}

namespace {

using Kind = KeybMouse::Kind;
using Effect = KeybEffect::Kind;

// By default no button is held and the wheel hasn't turned, which makes a plain idle move or a
// release.
KeybMouse mouse(Kind kind, long x, long y, bool leftDown = false, bool anyDown = false,
                int wheel = 0) {
  KeybMouse m;
  m.kind = kind;
  m.x = x;
  m.y = y;
  m.leftIsDown = leftDown;
  m.anyIsDown = anyDown;
  m.wheelRotation = wheel;
  return m;
}

long count(const std::vector<KeybEffect>& effects, Effect kind) {
  return std::count_if(effects.begin(), effects.end(),
                       [kind](const KeybEffect& e) { return e.kind == kind; });
}

// Collects, in order, the texts sent to one display, ignoring every other effect.
std::vector<std::string> texts(const std::vector<KeybEffect>& effects, int display) {
  std::vector<std::string> result;
  for (const KeybEffect& e : effects)
    if (e.kind == Effect::ShowText && e.display == display)
      result.push_back(e.text);
  return result;
}

KeybEffect showText(int display, const std::string& text) {
  KeybEffect e;
  e.kind = Effect::ShowText;
  e.display = display;
  e.text = text;
  return e;
}

// Only the kind and coordinates are set, so whole effect lists can be compared with == against
// what the input returns.
KeybEffect plain(Effect kind, int x = 0, int y = 0) {
  KeybEffect e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  return e;
}

// 24 keys from note 21 over 0..1 with a breakpoint at key 12 = 0.5. In a
// virtual area of 241 x 101 pixels key k spans x = 10k..10k+9 and row y
// stands for the value (100 - y) / 100.
class KeybInput : public testing::Test {
protected:
  KeybInput() : model(makeModel()) {}

  // Keys 0 and 23 are breakpoints as well as key 12, giving three in all, and both ends sit at 0.
  // The keys between them interpolate, so key 6 starts at 6/12 of 0.5, which is 0.25.
  static KeyboardModel makeModel() {
    unsigned char keys[1] = {12};
    float values[1] = {0.5f};
    return KeyboardModel(24, 21, 0, 1, 1, keys, values);
  }

  std::vector<KeybEffect> feed(const KeybMouse& m, bool ctrl = false) {
    return input.OnMouse(model, m, view, ctrl);
  }
  std::vector<KeybEffect> key(int code) { return input.OnChar(model, code, view); }

  KeyboardModel model;
  KeybPanelInput input;
  // Tests change scrollX, scrollY, clientWidth and clientHeight directly before a call.
  KeyboardView view{241, 101, 0, 0, 241, 101};
};

TEST_F(KeybInput, DragOfABreakpointPostsADragPerMotionAndOneRefresh) {
  // x = 125 is key 12 and y = 48 is 0.52. Pressing on a breakpoint's key starts a drag and moves
  // the breakpoint to the pointer's value at once.
  const auto press = feed(mouse(Kind::LeftDown, 125, 48, true, true));
  EXPECT_EQ(input.state(), KeybPanelInput::DRAGGING);
  EXPECT_EQ(count(press, Effect::Drag), 1); // the breakpoint jumps to the pointer
  EXPECT_EQ(texts(press, KeybEffect::NOTE), std::vector<std::string>{"A 1 (13)"});
  EXPECT_EQ(texts(press, KeybEffect::BREAKPOINT), std::vector<std::string>{"2 / 3"});
  EXPECT_EQ(texts(press, KeybEffect::VALUE), std::vector<std::string>{"0.5200000"});
  EXPECT_EQ(model.currentBreakpoint(), 1);

  std::vector<KeybEffect> motions;
  // The pointer is over key 6, but the drag still moves breakpoint 12: y = 40, 30 and 20 give 0.6,
  // 0.7 and 0.8. Keys between breakpoints are recomputed only on release, when key 6 becomes 6/12
  // of 0.8, which is 0.4.
  for (long y : {40L, 30L, 20L}) {
    const auto step = feed(mouse(Kind::Motion, 60, y, true, true));
    motions.insert(motions.end(), step.begin(), step.end());
  }
  EXPECT_EQ(count(motions, Effect::Drag), 3);
  EXPECT_EQ(count(motions, Effect::Refresh), 0);
  EXPECT_EQ(texts(motions, KeybEffect::VALUE),
            (std::vector<std::string>{"0.6000000", "0.7000000", "0.8000000"}));
  EXPECT_DOUBLE_EQ(model.keyValue(12), 0.8);
  EXPECT_DOUBLE_EQ(model.keyValue(6), 0.25); // not re-interpolated during the drag

  const auto release = feed(mouse(Kind::LeftUp, 60, 20));
  EXPECT_EQ(count(release, Effect::Refresh), 1);
  EXPECT_EQ(count(release, Effect::Drag), 0);
  EXPECT_EQ(input.state(), KeybPanelInput::IDLE);
  EXPECT_DOUBLE_EQ(model.keyValue(6), 0.4);
}

TEST_F(KeybInput, DragValuesStayInsideTheRange) {
  feed(mouse(Kind::LeftDown, 125, 50, true, true));
  // y = -400 stands for 5.0 and y = 3000 for -29; both are held at the range ends, 1 and 0.
  feed(mouse(Kind::Motion, 125, -400, true, true));
  EXPECT_DOUBLE_EQ(model.keyValue(12), 1.0);
  feed(mouse(Kind::Motion, 900, 3000, true, true));
  EXPECT_DOUBLE_EQ(model.keyValue(12), 0.0);
}

TEST_F(KeybInput, MotionToTheSameValuePostsNothing) {
  feed(mouse(Kind::LeftDown, 125, 50, true, true));
  // y = 50 is 0.5, the value the breakpoint already has, so there is nothing to post; a motion
  // with no button held also posts nothing.
  EXPECT_TRUE(feed(mouse(Kind::Motion, 10, 50, true, true)).empty());
  EXPECT_TRUE(feed(mouse(Kind::Motion, 125, 30)).empty()); // no button held
}

TEST_F(KeybInput, LeavingDuringADragRefreshesAndKeepsDragging) {
  feed(mouse(Kind::LeftDown, 125, 50, true, true));
  // The drag to 0.9 is followed by leaving with the button still held, which refreshes (key 6
  // becomes 0.45) but keeps dragging. Re-entering with no button down then ends the drag without
  // effects.
  feed(mouse(Kind::Motion, 125, 10, true, true));
  EXPECT_EQ(feed(mouse(Kind::Leave, 125, -5, true, true)),
            std::vector<KeybEffect>{plain(Effect::Refresh)});
  EXPECT_EQ(input.state(), KeybPanelInput::DRAGGING);
  EXPECT_DOUBLE_EQ(model.keyValue(6), 0.45);
  EXPECT_TRUE(feed(mouse(Kind::Enter, 125, 5, false, false)).empty());
  EXPECT_EQ(input.state(), KeybPanelInput::IDLE);
}

TEST_F(KeybInput, RightClickOnAnEndBreakpointDoesNothing) {
  // x = 2 is key 0 and x = 238 is key 23, and y = 100 is 0, exactly their values; the end
  // breakpoints must still stay.
  for (long x : {2L, 238L}) {
    const auto effects = feed(mouse(Kind::RightDown, x, 100, false, true));
    EXPECT_EQ(count(effects, Effect::Repaint), 0);
    EXPECT_EQ(count(effects, Effect::Refresh), 0);
    EXPECT_TRUE(texts(effects, KeybEffect::BREAKPOINT).empty());
    EXPECT_EQ(model.numBreakpoints(), 3);
    EXPECT_EQ(input.state(), KeybPanelInput::IDLE);
  }
  EXPECT_TRUE(model.isBreakpoint(0));
  EXPECT_TRUE(model.isBreakpoint(23));
}

TEST_F(KeybInput, RightClickOnABreakpointKeyAwayFromItsValueDoesNothing) {
  // y = 5 is 0.95, far from key 12's 0.5, so the right click neither removes nor adds anything.
  const auto effects = feed(mouse(Kind::RightDown, 125, 5, false, true));
  EXPECT_EQ(effects.size(), 2U); // the note label and the focus
  EXPECT_TRUE(model.isBreakpoint(12));
  EXPECT_DOUBLE_EQ(model.keyValue(12), 0.5);
}

TEST_F(KeybInput, RightClickAddsAndRemovesBreakpoints) {
  // x = 65 is key 6 and y = 70 is 0.3. A breakpoint is added there as the second of four and made
  // current, and key 3 re-interpolates to 0.15.
  const auto added = feed(mouse(Kind::RightDown, 65, 70, false, true));
  EXPECT_TRUE(model.isBreakpoint(6));
  EXPECT_DOUBLE_EQ(model.keyValue(6), 0.3);
  EXPECT_EQ(model.numBreakpoints(), 4);
  EXPECT_EQ(model.currentBreakpoint(), 1);
  EXPECT_DOUBLE_EQ(model.keyValue(3), 0.15);
  EXPECT_EQ(added, (std::vector<KeybEffect>{
                       showText(KeybEffect::NOTE, "D#1 (7)"), plain(Effect::TakeFocus),
                       showText(KeybEffect::BREAKPOINT, "2 / 4"), plain(Effect::Repaint),
                       plain(Effect::Refresh), showText(KeybEffect::VALUE, "0.3000000")}));

  // y = 51 is 0.49, close enough to key 12's 0.5 to count as on it. Removing it makes key 12
  // interpolate between key 6 (0.3) and key 23 (0) over 17 keys, which gives 0.3 * 11 / 17.
  const auto removed = feed(mouse(Kind::RightDown, 125, 51, false, true));
  EXPECT_FALSE(model.isBreakpoint(12));
  EXPECT_EQ(model.numBreakpoints(), 3);
  EXPECT_EQ(model.currentBreakpoint(), 0);
  EXPECT_EQ(texts(removed, KeybEffect::BREAKPOINT), std::vector<std::string>{"1 / 3"});
  EXPECT_EQ(count(removed, Effect::Refresh), 1);
  EXPECT_NEAR(model.keyValue(12), 0.3 * 11 / 17, 1e-12);
}

TEST_F(KeybInput, CtrlPressSelectsWithoutMoving) {
  // y = 53 is 0.47, still treated as on breakpoint 12. Ctrl selects the breakpoint without moving
  // it, and in PRESSED the motion that follows changes nothing.
  const auto effects = feed(mouse(Kind::LeftDown, 125, 53, true, true), true);
  EXPECT_EQ(model.currentBreakpoint(), 1);
  EXPECT_DOUBLE_EQ(model.keyValue(12), 0.5);
  EXPECT_EQ(count(effects, Effect::Drag), 0);
  EXPECT_EQ(texts(effects, KeybEffect::BREAKPOINT), std::vector<std::string>{"2 / 3"});
  EXPECT_EQ(texts(effects, KeybEffect::VALUE), std::vector<std::string>{"0.5000000"});
  EXPECT_EQ(input.state(), KeybPanelInput::PRESSED);
  EXPECT_TRUE(feed(mouse(Kind::Motion, 125, 10, true, true)).empty());
  EXPECT_DOUBLE_EQ(model.keyValue(12), 0.5);
  feed(mouse(Kind::LeftUp, 125, 10));
  EXPECT_EQ(input.state(), KeybPanelInput::IDLE);
}

TEST_F(KeybInput, CtrlPressOffABreakpointStaysIdle) {
  // Key 6 holds no breakpoint, so a Ctrl press selects nothing and the input stays idle.
  const auto effects = feed(mouse(Kind::LeftDown, 65, 10, true, true), true);
  EXPECT_EQ(input.state(), KeybPanelInput::IDLE);
  EXPECT_EQ(model.currentBreakpoint(), 0);
  EXPECT_TRUE(texts(effects, KeybEffect::BREAKPOINT).empty());
}

TEST_F(KeybInput, PressOffABreakpointWaitsForTheRelease) {
  // A press off any breakpoint waits in PRESSED and shows key 6's own value, 0.25, not the
  // pointer's 0.9. Keys and Enter with the button still held are ignored; Enter with all buttons
  // up returns to IDLE.
  const auto effects = feed(mouse(Kind::LeftDown, 65, 10, true, true));
  EXPECT_EQ(input.state(), KeybPanelInput::PRESSED);
  EXPECT_EQ(count(effects, Effect::Drag), 0);
  EXPECT_EQ(texts(effects, KeybEffect::VALUE), std::vector<std::string>{"0.2500000"});
  EXPECT_TRUE(key('w').empty()); // keys wait as well
  EXPECT_TRUE(feed(mouse(Kind::Enter, 65, 10, true, true)).empty());
  EXPECT_EQ(input.state(), KeybPanelInput::PRESSED);
  feed(mouse(Kind::Enter, 65, 10, false, false));
  EXPECT_EQ(input.state(), KeybPanelInput::IDLE);
}

TEST_F(KeybInput, IdlePointerMakesItsKeyCurrent) {
  // Idle motion makes the key under the pointer current. x = 240 lies past key 23's span of 230 to
  // 239 and is held to key 23, and (0, 0) is key 0.
  const auto effects = feed(mouse(Kind::Motion, 65, 10));
  EXPECT_EQ(effects, std::vector<KeybEffect>{showText(KeybEffect::NOTE, "D#1 (7)")});
  EXPECT_EQ(model.currentKey(), 6);
  EXPECT_FLOAT_EQ(model.GetValue(KeyboardModel::CURRENT_KEY), 0.25f);
  feed(mouse(Kind::Leave, 240, 10));
  EXPECT_EQ(model.currentKey(), 23);
  EXPECT_EQ(texts(feed(mouse(Kind::Motion, 0, 0)), KeybEffect::NOTE),
            std::vector<std::string>{"A 0 (1)"});
}

TEST_F(KeybInput, WheelZoomsWithCtrlAndScrollsWithout) {
  // Without Ctrl the wheel only updates the note and leaves scrolling to the default handling.
  EXPECT_EQ(feed(mouse(Kind::Wheel, 120, 50, false, false, 120)),
            (std::vector<KeybEffect>{showText(KeybEffect::NOTE, "A 1 (13)"),
                                     plain(Effect::DefaultHandling)}));
  // Zoom doesn't go below 0, so zooming out from 0 posts no scroll.
  const auto backward = feed(mouse(Kind::Wheel, 120, 50, false, false, -120), true);
  EXPECT_EQ(count(backward, Effect::ScrollTo), 0);
  EXPECT_EQ(input.zoom(), 0);

  view.scrollX = 10;
  view.scrollY = 4;
  // One notch with Ctrl zooms by 5 and grows the virtual size by 5 each way, from 241 x 101 to 246
  // x 106. The scroll target moves from (10, 4) to (12, 6), and zooming back gives (7, 1).
  const auto forward = feed(mouse(Kind::Wheel, 120, 50, false, false, 120), true);
  EXPECT_EQ(input.zoom(), 5);
  EXPECT_EQ(forward, (std::vector<KeybEffect>{
                         showText(KeybEffect::NOTE, "A#1 (14)"), plain(Effect::ScrollTo, 12, 6),
                         plain(Effect::SetVirtualSize, 246, 106), plain(Effect::Repaint)}));
  const auto back = feed(mouse(Kind::Wheel, 120, 50, false, false, -120), true);
  EXPECT_EQ(input.zoom(), 0);
  EXPECT_EQ(count(back, Effect::ScrollTo), 1);
  EXPECT_EQ(back[1], plain(Effect::ScrollTo, 7, 1));
}

TEST_F(KeybInput, WheelZoomSurvivesAnEmptyClientArea) {
  view.clientWidth = 0;
  view.clientHeight = 0;
  // A zero-sized client area must not stop the zoom, and a scroll target is still posted.
  const auto effects = feed(mouse(Kind::Wheel, 3, 3, false, false, 120), true);
  EXPECT_EQ(input.zoom(), 5);
  EXPECT_EQ(effects[1], plain(Effect::ScrollTo, 15, 15));
}

TEST_F(KeybInput, KeysStepTheSelectedBreakpoint) {
  model.SetCurrentBreakpoint(1);
  // 'w' and WXK_UP raise the current breakpoint by 0.001, and 'z' and WXK_DOWN lower it. Unlike a
  // drag, keys re-interpolate at once: at 0.499, key 6 is 6/12 of it, which is 0.2495.
  const auto up = key('w');
  EXPECT_DOUBLE_EQ(model.keyValue(12), 0.501);
  EXPECT_EQ(up, (std::vector<KeybEffect>{plain(Effect::Drag), plain(Effect::Repaint),
                                         showText(KeybEffect::NOTE, "A 1"),
                                         showText(KeybEffect::BREAKPOINT, "2 / 3"),
                                         showText(KeybEffect::VALUE, "0.5010000")}));
  EXPECT_EQ(model.currentKey(), 12);
  key(WXK_DOWN);
  key('z');
  EXPECT_DOUBLE_EQ(model.keyValue(12), 0.499);
  EXPECT_NEAR(model.keyValue(6), 0.2495, 1e-12);
  key(WXK_UP);
  EXPECT_DOUBLE_EQ(model.keyValue(12), 0.5);
  EXPECT_EQ(input.state(), KeybPanelInput::IDLE);
}

TEST_F(KeybInput, WAtTheMaximumPostsNothing) {
  model.SetCurrentBreakpoint(1);
  // At the maximum, 'w' posts no Drag and still shows the value.
  model.SetKeyValue(12, 1.0);
  const auto effects = key('w');
  EXPECT_EQ(count(effects, Effect::Drag), 0);
  EXPECT_EQ(texts(effects, KeybEffect::VALUE), std::vector<std::string>{"1.0000000"});
  model.SetCurrentBreakpoint(0);
  EXPECT_EQ(count(key('z'), Effect::Drag), 0); // key 0 sits at the minimum
}

TEST_F(KeybInput, UpStopsAtTheMaximum) {
  model.SetCurrentBreakpoint(1);
  // 0.9995 plus 0.001 is held at 1.0, and one Drag is still posted.
  model.SetKeyValue(12, 0.9995);
  EXPECT_EQ(count(key(WXK_UP), Effect::Drag), 1);
  EXPECT_DOUBLE_EQ(model.keyValue(12), 1.0);
}

TEST_F(KeybInput, KeysWalkThroughTheBreakpoints) {
  // 'a' and WXK_LEFT step to the previous breakpoint and 'd' and WXK_RIGHT to the next, moving the
  // current key with them; at either end the step stays put. Key 0 starts as the current
  // breakpoint.
  EXPECT_EQ(texts(key('a'), KeybEffect::BREAKPOINT), std::vector<std::string>{"1 / 3"});
  EXPECT_EQ(model.currentKey(), 0);
  EXPECT_EQ(texts(key('d'), KeybEffect::BREAKPOINT), std::vector<std::string>{"2 / 3"});
  EXPECT_EQ(model.currentKey(), 12);
  EXPECT_EQ(texts(key(WXK_RIGHT), KeybEffect::NOTE), std::vector<std::string>{"G#2"});
  EXPECT_EQ(model.currentKey(), 23);
  const auto last = key('d');
  EXPECT_EQ(model.currentKey(), 23);
  EXPECT_EQ(model.currentBreakpoint(), 2);
  EXPECT_EQ(texts(last, KeybEffect::BREAKPOINT), std::vector<std::string>{"3 / 3"});
  // Even a step that can't move repaints once.
  EXPECT_EQ(count(last, Effect::Repaint), 1);
  key(WXK_LEFT);
  EXPECT_EQ(model.currentKey(), 12);
}

TEST_F(KeybInput, PlusAndMinusZoomFromTheOrigin) {
  // '-' at zoom 0 stays at 0, scrolls to the origin and keeps the 241 x 101 size. Each '+' adds 5,
  // so two give 10 and 251 x 111, and ResetZoom returns to 0.
  const auto minus = key('-');
  EXPECT_EQ(input.zoom(), 0);
  EXPECT_EQ(minus[0], plain(Effect::ScrollTo, 0, 0));
  EXPECT_EQ(minus[1], plain(Effect::SetVirtualSize, 241, 101));
  key('+');
  const auto plus = key('+');
  EXPECT_EQ(input.zoom(), 10);
  EXPECT_EQ(plus[1], plain(Effect::SetVirtualSize, 251, 111));
  EXPECT_EQ(input.ResetZoom(view)[0], plain(Effect::SetVirtualSize, 241, 101));
  EXPECT_EQ(input.zoom(), 0);
}

TEST_F(KeybInput, OtherKeysOnlyRefreshTheDisplays) {
  // Any other key only re-shows the note, breakpoint and value texts.
  const auto effects = key('q');
  EXPECT_EQ(count(effects, Effect::ShowText), 3);
  EXPECT_EQ(count(effects, Effect::Drag), 0);
  EXPECT_EQ(model.keyValue(12), 0.5);
}

TEST(KeybInputZeroRange, NothingIsEverOnABreakpoint) {
  // The range is from 2 to 2 and there are no interior breakpoints. With a zero range no press
  // counts as on a breakpoint, so the press waits in PRESSED and 'w' moves nothing.
  KeyboardModel model(24, 21, 2, 2, 0, nullptr, nullptr);
  KeybPanelInput input;
  const KeyboardView view{241, 101, 0, 0, 241, 101};
  const auto effects = input.OnMouse(model, mouse(Kind::LeftDown, 2, 100, true, true), view, false);
  EXPECT_EQ(input.state(), KeybPanelInput::PRESSED);
  EXPECT_EQ(texts(effects, KeybEffect::VALUE), std::vector<std::string>{"2.0000000"});
  input.OnMouse(model, mouse(Kind::LeftUp, 2, 100), view, false);
  EXPECT_EQ(count(input.OnChar(model, 'w', view), Effect::Drag), 0);
  EXPECT_DOUBLE_EQ(model.keyValue(0), 2.0);
}

} // namespace
