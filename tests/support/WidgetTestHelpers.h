#pragma once

#include <wx/event.h>
#include <wx/string.h>

#include <vector>

class wxTextCtrl;
class wxWindow;

// Records the command events of one type that reach a window (for example
// the events a widget queues on its parent).
class CommandEventRecorder {
public:
  struct Record {
    int id;
    int value; // the event's integer
    wxObject* object;
  };

  CommandEventRecorder(wxWindow* window, const wxEventTypeTag<wxCommandEvent>& type);
  ~CommandEventRecorder();
  CommandEventRecorder(const CommandEventRecorder&) = delete;
  CommandEventRecorder& operator=(const CommandEventRecorder&) = delete;

  const std::vector<Record>& events() const { return m_events; }
  void clear() { m_events.clear(); }

private:
  void OnEvent(wxCommandEvent& event);

  wxWindow* m_window;
  wxEventTypeTag<wxCommandEvent> m_type;
  std::vector<Record> m_events;
};

// Sends a character event to a window as a key press would, with or
// without Shift held.
void sendChar(wxWindow* window, int keyCode, bool shift = false);

// Replaces a field's text and presses Enter in it.
void enterText(wxTextCtrl* field, const wxString& text);

// The children of a window that carry an id, in creation order.
std::vector<wxWindow*> childrenWithId(const wxWindow* parent, int id);
