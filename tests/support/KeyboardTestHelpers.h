#pragma once

#include <wx/event.h>
#include <wx/modalhook.h>
#include <wx/string.h>

#include <vector>

class wxKeyboard;
class wxWindow;

namespace keyboardtest {

// One change event of a keyboard as it reached a window.
struct PostedEvent {
  wxEventType type;
  int id;
  int key;          // the event's integer
  wxObject* source; // the event object
};

// Records the keyboard change events (drag and refresh) that reach a window.
class EventLog {
public:
  explicit EventLog(wxWindow* window);
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  const std::vector<PostedEvent>& events() const { return m_events; }
  int count(wxEventType type) const;
  void clear() { m_events.clear(); }

private:
  void OnEvent(wxCommandEvent& event);

  wxWindow* m_window;
  std::vector<PostedEvent> m_events;
};

// Answers every modal dialog with one button and remembers what it asked.
class DialogAnswerer : public wxModalDialogHook {
public:
  explicit DialogAnswerer(int answer);
  ~DialogAnswerer() override;

  int asked() const { return m_asked; }
  const wxString& message() const { return m_message; }
  const wxString& title() const { return m_title; }

protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

private:
  int m_answer;
  int m_asked = 0;
  wxString m_message;
  wxString m_title;
};

// The text that a field, label or button of the keyboard's tool row shows.
wxString toolText(const wxKeyboard& keyboard, int id);
// Types a text into a field of the tool row and presses Enter there.
void enterText(wxKeyboard& keyboard, int id, const wxString& text);
// Chooses an entry of the preset list as a user would.
void choosePreset(wxKeyboard& keyboard, int index);
// Clicks the lock switch.
void toggleLock(wxKeyboard& keyboard);

} // namespace keyboardtest
