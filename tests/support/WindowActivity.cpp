/*
 * Counts size and paint events through a global wx event filter registered for the object's
 * lifetime. Only events whose window has the watched window as its top-level parent count, and
 * every event is passed on with Event_Skip, so watching changes nothing.
 */
#include "WindowActivity.h"

#include <wx/aui/auibook.h>
#include <wx/window.h>

WindowActivity::WindowActivity(const wxWindow* top) : m_top(top) { wxEvtHandler::AddFilter(this); }

WindowActivity::~WindowActivity() { wxEvtHandler::RemoveFilter(this); }

void WindowActivity::watch(const wxWindow* top) {
  m_top = top;
  reset();
}

void WindowActivity::reset() {
  m_sizes = 0;
  m_paints = 0;
  m_tabBarPaints = 0;
  m_firstPaint.reset();
  m_last = Clock::now();
}

int WindowActivity::FilterEvent(wxEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type != wxEVT_SIZE && type != wxEVT_PAINT)
    return Event_Skip;
  auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
  if (!m_top || !window || wxGetTopLevelParent(window) != m_top)
    return Event_Skip;
  m_last = Clock::now();
  if (type == wxEVT_SIZE) {
    ++m_sizes;
    return Event_Skip;
  }
  ++m_paints;
  if (!m_firstPaint)
    m_firstPaint = m_last;
  if (dynamic_cast<wxAuiTabCtrl*>(window))
    ++m_tabBarPaints;
  return Event_Skip;
}
