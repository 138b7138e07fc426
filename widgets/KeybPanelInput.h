#pragma once

#include "KeyboardModel.h"

#include <string>
#include <vector>

// One mouse event as the keyboard editor sees it.
struct KeybMouse {
  enum class Kind {
    LeftDown,
    LeftUp,
    RightDown,
    Motion,
    Enter,
    Leave,
    Wheel,
    Other // other buttons and double clicks
  };
  Kind kind = Kind::Other;
  long x = 0;
  long y = 0;
  bool leftIsDown = false; // left button held now
  bool anyIsDown = false;  // any button held now
  int wheelRotation = 0;   // > 0: forward turn
};

// Something the editor window has to do after an input event, in order.
struct KeybEffect {
  enum class Kind {
    TakeFocus,      // the editor takes the keyboard focus
    Repaint,        // repaint the editor at once
    Drag,           // post the one-key change event
    Refresh,        // post the whole-curve change event
    ShowText,       // tell the keyboard control a new text for one display
    ScrollTo,       // scroll to (x, y)
    SetVirtualSize, // virtual drawing area (x, y)
    DefaultHandling // let the toolkit handle the event (wheel scrolling)
  };
  static constexpr int NOTE = 0;       // ShowText: the note label
  static constexpr int VALUE = 1;      // ShowText: the value field
  static constexpr int BREAKPOINT = 2; // ShowText: the breakpoint label

  Kind kind = Kind::Repaint;
  int display = 0;  // ShowText: NOTE, VALUE or BREAKPOINT
  std::string text; // ShowText
  int x = 0;        // ScrollTo, SetVirtualSize
  int y = 0;

  bool operator==(const KeybEffect& other) const {
    return kind == other.kind && display == other.display && text == other.text && x == other.x &&
           y == other.y;
  }
};

// Mouse and key editing of the keyboard editor: the state machine of pressing,
// dragging, selecting and stepping breakpoints, and zooming. It changes the
// model and returns what the window must do.
class KeybPanelInput {
public:
  enum State : unsigned char {
    IDLE = 0,     // nothing pressed
    PRESSED = 1,  // a button is down with nothing to drag, or Ctrl selected a breakpoint
    DRAGGING = 2, // the current breakpoint follows the pointer
    KEY = 3       // a key press is being handled
  };
  static constexpr int ZOOM_STEP = 5;

  std::vector<KeybEffect> OnMouse(KeyboardModel& model, const KeybMouse& mouse,
                                  const KeyboardView& view, bool ctrlHeld);
  std::vector<KeybEffect> OnChar(KeyboardModel& model, int keyCode, const KeyboardView& view);

  // Back to idle (the breakpoints were replaced).
  void Reset() { mouseState = IDLE; }
  // Zoom back to 0: the virtual area becomes the client area.
  std::vector<KeybEffect> ResetZoom(const KeyboardView& view);
  // Virtual area for a client area of the given size.
  KeybEffect VirtualSize(int clientWidth, int clientHeight) const;

  State state() const { return mouseState; }
  int zoom() const { return m_zoom; }

private:
  std::vector<KeybEffect> OnIdleMouse(KeyboardModel& model, const KeybMouse& mouse,
                                      const KeyboardView& view, bool ctrlHeld);
  std::vector<KeybEffect> OnDragMouse(KeyboardModel& model, const KeybMouse& mouse,
                                      const KeyboardView& view);

  State mouseState = IDLE;
  int m_zoom = 0; // pixels added to both sides of the virtual area, never below 0
};
