/*
 * Stops an editor's caret blinking after a quiet spell. The constructor binds OnInput to the
 * editor's key, mouse-button and focus events. Each of those events restores the blink period
 * saved at construction and restarts a one-shot timer, and when the timer fires OnRest sets the
 * period to 0. The destructor unbinds the same list of events.
 */
#include "CaretRest.h"

#include <wx/stc/stc.h>

namespace {

// Calls each with every event that counts as input to the editor.
template <typename Each> void inputEvents(Each each) {
  each(wxEVT_KEY_DOWN);
  each(wxEVT_LEFT_DOWN);
  each(wxEVT_RIGHT_DOWN);
  each(wxEVT_MIDDLE_DOWN);
  each(wxEVT_SET_FOCUS);
}

} // namespace

CaretRest::CaretRest(wxStyledTextCtrl& editor, std::chrono::milliseconds rest)
    : m_editor(editor), m_blinkPeriod(editor.GetCaretPeriod()),
      m_restMs(static_cast<int>(rest.count())), m_timer(this) {
  // The handlers are bound on the editor rather than on this object, so the destructor must unbind
  // exactly the same list before the editor outlives this handler.
  inputEvents([this](auto type) { m_editor.Bind(type, &CaretRest::OnInput, this); });
  Bind(wxEVT_TIMER, &CaretRest::OnRest, this);
  // Starts the timer at once, so an editor that gets no input at all also stops blinking.
  m_timer.StartOnce(m_restMs);
}

CaretRest::~CaretRest() {
  inputEvents([this](auto type) { m_editor.Unbind(type, &CaretRest::OnInput, this); });
}

void CaretRest::OnInput(wxEvent& event) {
  // Skip lets the editor still handle the key, click or focus change itself.
  event.Skip();
  if (m_editor.GetCaretPeriod() != m_blinkPeriod)
    m_editor.SetCaretPeriod(m_blinkPeriod);
  m_timer.StartOnce(m_restMs);
}

void CaretRest::OnRest(wxTimerEvent&) { m_editor.SetCaretPeriod(0); }
