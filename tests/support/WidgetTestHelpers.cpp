/*
 * Drives wx widgets directly: events are built by hand and processed synchronously through the
 * target's event handler, and a recorder keeps every command event of one type that reaches a
 * window. The recorder unbinds in its destructor, so the window has to outlive it.
 */
#include "WidgetTestHelpers.h"

#include <wx/textctrl.h>
#include <wx/window.h>

CommandEventRecorder::CommandEventRecorder(wxWindow* window,
                                           const wxEventTypeTag<wxCommandEvent>& type)
    : m_window(window), m_type(type) {
  m_window->Bind(m_type, &CommandEventRecorder::OnEvent, this);
}

CommandEventRecorder::~CommandEventRecorder() {
  m_window->Unbind(m_type, &CommandEventRecorder::OnEvent, this);
}

void CommandEventRecorder::OnEvent(wxCommandEvent& event) {
  m_events.push_back(Record{event.GetId(), event.GetInt(), event.GetEventObject()});
}

void sendChar(wxWindow* window, int keyCode, bool shift) {
  wxKeyEvent event(wxEVT_CHAR);
  event.m_keyCode = keyCode;
  // The Unicode character is set only for codes below WXK_START, the ordinary characters.
  if (keyCode < WXK_START)
    event.m_uniChar = static_cast<wxChar>(keyCode);
  event.SetShiftDown(shift);
  event.SetId(window->GetId());
  event.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(event);
}

void enterText(wxTextCtrl* field, const wxString& text) {
  // ChangeValue sets the text without a text-changed event, so the Enter event is the only one
  // sent.
  field->ChangeValue(text);
  wxCommandEvent event(wxEVT_TEXT_ENTER, field->GetId());
  event.SetEventObject(field);
  event.SetString(text);
  field->GetEventHandler()->ProcessEvent(event);
}

std::vector<wxWindow*> childrenWithId(const wxWindow* parent, int id) {
  std::vector<wxWindow*> found;
  for (wxWindow* child : parent->GetChildren())
    if (child->GetId() == id)
      found.push_back(child);
  return found;
}
