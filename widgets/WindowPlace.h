#pragma once

#include <wx/gdicmn.h>

class wxMoveEvent;
class wxTopLevelWindow;

// Keeps a top-level window at the place asked for it. A window manager may put
// a newly mapped window where it likes, whatever place was asked before, and
// reports where through move events: each one that finds the window elsewhere
// sends it back, until it is seen at its place. A window manager that insists
// has its way after a few tries.
class WindowPlace {
public:
  explicit WindowPlace(wxTopLevelWindow& window);
  ~WindowPlace();
  WindowPlace(const WindowPlace&) = delete;
  WindowPlace& operator=(const WindowPlace&) = delete;

  // Moves the window to place and keeps it there.
  void MoveTo(const wxPoint& place);

private:
  void OnMove(wxMoveEvent& event);

  wxTopLevelWindow& m_window;
  wxPoint m_place;
  int m_tries = -1; // moves sent back so far; -1 once the window was seen at its place
};
