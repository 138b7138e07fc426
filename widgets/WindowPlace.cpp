/*
 * Remembers the position asked for a window and, on each move event that finds it elsewhere, sends
 * it back there a bounded number of times.
 */
#include "WindowPlace.h"

#include <wx/toplevel.h>

namespace {

constexpr int MAX_TRIES = 3;

} // namespace

WindowPlace::WindowPlace(wxTopLevelWindow& window) : m_window(window) {
  m_window.Bind(wxEVT_MOVE, &WindowPlace::OnMove, this);
}

WindowPlace::~WindowPlace() { m_window.Unbind(wxEVT_MOVE, &WindowPlace::OnMove, this); }

void WindowPlace::MoveTo(const wxPoint& place) {
  m_place = place;
  m_tries = 0;
  if (m_window.GetPosition() != place)
    m_window.Move(place);
}

void WindowPlace::OnMove(wxMoveEvent& event) {
  event.Skip();
  if (m_tries < 0 || !m_window.IsShown())
    return;
  if (m_window.GetPosition() == m_place) {
    m_tries = -1;
    return;
  }
  if (++m_tries > MAX_TRIES) {
    m_tries = -1;
    return;
  }
  // The move is deferred until the event is handled; an arrival or giving up before then sets
  // m_tries to -1, which cancels it.
  m_window.CallAfter([this] {
    if (m_tries >= 0)
      m_window.Move(m_place);
  });
}
