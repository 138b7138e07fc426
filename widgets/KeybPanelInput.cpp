/*
 * Turns the keyboard editor's mouse and key events into changes of the model and an ordered list
 * of KeybEffect for the window to carry out. OnMouse dispatches on mouseState: KEY swallows
 * events, PRESSED only waits for the button to come up, DRAGGING goes to OnDragMouse and IDLE goes
 * to OnIdleMouse. OnChar acts only while IDLE and holds KEY for the length of its own call. m_zoom
 * is shared by Ctrl+wheel, '+' and '-', and ResetZoom, and it reaches the window only through the
 * SetVirtualSize effect that VirtualSize builds.
 */
#include "KeybPanelInput.h"

#include "KeyboardText.h"

#include <wx/defs.h>

#include <algorithm>

namespace {

// Every other field keeps its default, so two effects built here compare equal by operator==
// whenever their kinds match.
KeybEffect effect(KeybEffect::Kind kind) {
  KeybEffect e;
  e.kind = kind;
  return e;
}

KeybEffect showText(int display, std::string text) {
  KeybEffect e = effect(KeybEffect::Kind::ShowText);
  e.display = display;
  e.text = std::move(text);
  return e;
}

KeybEffect at(KeybEffect::Kind kind, int x, int y) {
  KeybEffect e = effect(kind);
  e.x = x;
  e.y = y;
  return e;
}

KeybEffect valueText(const KeyboardModel& model) {
  return showText(KeybEffect::VALUE, KeyboardText::fixed7(model.keyValue(model.currentKey())));
}

KeybEffect breakpointText(int selected, const KeyboardModel& model) {
  return showText(KeybEffect::BREAKPOINT,
                  KeyboardText::breakpointLabel(selected, model.numBreakpoints()));
}

// Scroll position moved by the zoom step around the pointer.
int zoomScroll(int scroll, long pointer, int client, int direction) {
  // Shifts the scroll by the pointer's share of the client size times ZOOM_STEP. With scroll 100,
  // pointer 200, client 400 and direction 1, the result is 100 + 5 * 0.5 = 102.5, truncated to
  // 102. A zero client size divides by 1, and the result never goes below 0.
  const double shifted = scroll + direction * KeybPanelInput::ZOOM_STEP *
                                      static_cast<double>(pointer) / std::max(client, 1);
  return std::max(static_cast<int>(shifted), 0);
}

} // namespace

std::vector<KeybEffect> KeybPanelInput::OnMouse(KeyboardModel& model, const KeybMouse& mouse,
                                                const KeyboardView& view, bool ctrlHeld) {
  using Kind = KeybMouse::Kind;
  switch (mouseState) {
  case KEY:
    return {};
  // A left release ends the press, and so does entering the window with the left button already
  // up; every other event is dropped with no effect.
  case PRESSED:
    if (mouse.kind == Kind::LeftUp || (mouse.kind == Kind::Enter && !mouse.leftIsDown))
      mouseState = IDLE;
    return {};
  case DRAGGING:
    return OnDragMouse(model, mouse, view);
  case IDLE:
    break;
  }
  return OnIdleMouse(model, mouse, view, ctrlHeld);
}

std::vector<KeybEffect> KeybPanelInput::OnDragMouse(KeyboardModel& model, const KeybMouse& mouse,
                                                    const KeyboardView& view) {
  using Kind = KeybMouse::Kind;
  std::vector<KeybEffect> effects;
  switch (mouse.kind) {
  case Kind::Motion: {
    // Motion without any button held changes nothing.
    if (!mouse.anyIsDown)
      break;
    int key = 0;
    double value = 0;
    // The key found under the pointer is ignored. The dragged breakpoint stays the current key
    // chosen at the press, and only the pointer's height, clamped into the range, gives its new
    // value.
    model.PointToNote(mouse.x, mouse.y, view, key, value);
    if (value == model.keyValue(model.currentKey()))
      break;
    // Only the dragged key changes here; the keys between breakpoints follow only when Leave or
    // LeftUp runs CalculateInterpVals.
    model.SetKeyValue(model.currentKey(), value);
    effects.push_back(effect(KeybEffect::Kind::Repaint));
    effects.push_back(effect(KeybEffect::Kind::Drag));
    effects.push_back(showText(KeybEffect::VALUE, KeyboardText::fixed7(value)));
    break;
  }
  // Leaving recomputes the curve but keeps DRAGGING, so the drag goes on if the pointer comes back
  // with the left button still down.
  case Kind::Leave:
    model.CalculateInterpVals();
    effects.push_back(effect(KeybEffect::Kind::Refresh));
    break;
  case Kind::LeftUp:
    model.CalculateInterpVals();
    effects.push_back(effect(KeybEffect::Kind::Refresh));
    mouseState = IDLE;
    break;
  case Kind::Enter:
    if (!mouse.leftIsDown)
      mouseState = IDLE;
    break;
  default:
    break;
  }
  return effects;
}

std::vector<KeybEffect> KeybPanelInput::OnIdleMouse(KeyboardModel& model, const KeybMouse& mouse,
                                                    const KeyboardView& view, bool ctrlHeld) {
  using Kind = KeybMouse::Kind;
  int key = 0;
  double value = 0;
  // Every idle event, plain motion too, makes the key under the pointer current and shows its note
  // with a number counted from 1. With first note 21, key 39 gives "C 4 (40)".
  const bool onBreakpoint = model.PointToNote(mouse.x, mouse.y, view, key, value);
  model.SetCurrentKey(key);
  std::vector<KeybEffect> effects;
  effects.push_back(
      showText(KeybEffect::NOTE, model.MidiToNote(key) + " (" + std::to_string(key + 1) + ")"));

  switch (mouse.kind) {
  case Kind::LeftDown:
    effects.push_back(effect(KeybEffect::Kind::TakeFocus));
    // On a breakpoint the press selects it. Without Ctrl it also snaps the key to the pointer's
    // value and starts a drag; with Ctrl it only selects and waits in PRESSED. Off a breakpoint,
    // only a press without Ctrl leaves IDLE.
    if (onBreakpoint) {
      // The ordinal counts from the left and is 0 for key 0. With breakpoints at keys 0, 10 and
      // 20, key 20 gives 2 and the label "3 / 3".
      const int ordinal = model.OrdinalOf(key);
      if (!ctrlHeld)
        model.SetKeyValue(key, value);
      model.SetCurrentBreakpoint(ordinal);
      effects.push_back(breakpointText(ordinal + 1, model));
      effects.push_back(effect(KeybEffect::Kind::Repaint));
      if (!ctrlHeld)
        effects.push_back(effect(KeybEffect::Kind::Drag));
      mouseState = ctrlHeld ? PRESSED : DRAGGING;
    } else if (!ctrlHeld) {
      mouseState = PRESSED;
    }
    effects.push_back(valueText(model));
    break;

  case Kind::RightDown:
    effects.push_back(effect(KeybEffect::Kind::TakeFocus));
    // The two end keys can't be removed, and a right press on a breakpoint key away from its value
    // adds nothing. Both cases break before the repaint and keep only the focus and note effects.
    if (onBreakpoint) {
      if (key == 0 || key == model.numKeys() - 1)
        break;
      model.RemoveBreakpoint(key);
      // Removal moves the selection back to the first breakpoint.
      model.SetCurrentBreakpoint(0);
      effects.push_back(breakpointText(1, model));
    } else {
      if (model.isBreakpoint(key))
        break;
      model.AddBreakpoint(key, value);
      // The ordinal is taken after AddBreakpoint so that the new breakpoint is counted.
      model.SetCurrentBreakpoint(model.OrdinalOf(key));
      effects.push_back(breakpointText(model.currentBreakpoint() + 1, model));
    }
    effects.push_back(effect(KeybEffect::Kind::Repaint));
    model.CalculateInterpVals();
    effects.push_back(effect(KeybEffect::Kind::Refresh));
    effects.push_back(valueText(model));
    break;

  case Kind::Wheel:
    // Without Ctrl the toolkit scrolls. With Ctrl, a forward turn zooms in and a backward turn
    // zooms out while m_zoom is above 0, each shifting the scroll by the pointer's position.
    if (!ctrlHeld) {
      effects.push_back(effect(KeybEffect::Kind::DefaultHandling));
      break;
    }
    if (mouse.wheelRotation > 0) {
      m_zoom += ZOOM_STEP;
      effects.push_back(at(KeybEffect::Kind::ScrollTo,
                           zoomScroll(view.scrollX, mouse.x, view.clientWidth, 1),
                           zoomScroll(view.scrollY, mouse.y, view.clientHeight, 1)));
    } else if (mouse.wheelRotation < 0 && m_zoom > 0) {
      m_zoom = std::max(m_zoom - ZOOM_STEP, 0);
      effects.push_back(at(KeybEffect::Kind::ScrollTo,
                           zoomScroll(view.scrollX, mouse.x, view.clientWidth, -1),
                           zoomScroll(view.scrollY, mouse.y, view.clientHeight, -1)));
    }
    // These two are sent for every Ctrl turn, even when the zoom did not change, for example a
    // backward turn at zoom 0.
    effects.push_back(VirtualSize(view.clientWidth, view.clientHeight));
    effects.push_back(effect(KeybEffect::Kind::Repaint));
    break;

  default:
    break;
  }
  return effects;
}

std::vector<KeybEffect> KeybPanelInput::OnChar(KeyboardModel& model, int keyCode,
                                               const KeyboardView& view) {
  // Keys are dropped while a button is pressed or a drag is on.
  if (mouseState != IDLE)
    return {};
  mouseState = KEY;
  std::vector<KeybEffect> effects;
  // Keys act on the selected breakpoint, not on the key under the pointer.
  model.SetCurrentKey(model.ActualBreakToNote());
  const int key = model.currentKey();
  const double value = model.keyValue(key);

  switch (keyCode) {
  case '+':
  case '-':
    // Zooming by key scrolls back to the origin instead of around the pointer, and '-' never takes
    // m_zoom below 0.
    m_zoom = keyCode == '+' ? m_zoom + ZOOM_STEP : std::max(m_zoom - ZOOM_STEP, 0);
    effects.push_back(at(KeybEffect::Kind::ScrollTo, 0, 0));
    effects.push_back(VirtualSize(view.clientWidth, view.clientHeight));
    break;
  case 'a':
  case WXK_LEFT:
    // Key 0's breakpoint has ordinal 0, so stepping left stops there; stepping right stops at the
    // last key in the same way.
    if (key != 0) {
      model.SetCurrentKey(model.PreviousBreakpoint(key));
      model.SetCurrentBreakpoint(model.currentBreakpoint() - 1);
    }
    break;
  case 'd':
  case WXK_RIGHT:
    if (key != model.numKeys() - 1) {
      model.SetCurrentKey(model.NextBreakpoint(key));
      model.SetCurrentBreakpoint(model.currentBreakpoint() + 1);
    }
    break;
  case 'w':
  case WXK_UP:
    if (value < model.maxValue()) {
      // Unlike a drag, a step recomputes the curve at once. With value 0.95, step 0.1 and maximum
      // 1, the key gets 1.
      model.SetKeyValue(key, std::min(value + model.step(), model.maxValue()));
      model.CalculateInterpVals();
      effects.push_back(effect(KeybEffect::Kind::Drag));
    }
    break;
  case 'z':
  case WXK_DOWN:
    if (value > model.minValue()) {
      model.SetKeyValue(key, std::max(value - model.step(), model.minValue()));
      model.CalculateInterpVals();
      effects.push_back(effect(KeybEffect::Kind::Drag));
    }
    break;
  default:
    break;
  }

  // These texts and the repaint follow every key, even one that changed nothing; the note label
  // here has no number after it.
  effects.push_back(effect(KeybEffect::Kind::Repaint));
  effects.push_back(showText(KeybEffect::NOTE, model.MidiToNote(model.currentKey())));
  effects.push_back(breakpointText(model.currentBreakpoint() + 1, model));
  effects.push_back(valueText(model));
  mouseState = IDLE;
  return effects;
}

std::vector<KeybEffect> KeybPanelInput::ResetZoom(const KeyboardView& view) {
  m_zoom = 0;
  return {VirtualSize(view.clientWidth, view.clientHeight), effect(KeybEffect::Kind::Repaint)};
}

// Adds m_zoom to both sides of the client size: 400 x 300 at zoom 10 gives 410 x 310.
KeybEffect KeybPanelInput::VirtualSize(int clientWidth, int clientHeight) const {
  return at(KeybEffect::Kind::SetVirtualSize, clientWidth + m_zoom, clientHeight + m_zoom);
}
