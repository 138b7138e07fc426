#pragma once

#include <wx/event.h>
#include <wx/modalhook.h>
#include <wx/string.h>

class wxKeyboard;

namespace keyboardtest {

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
