#pragma once

#include <wx/event.h>
#include <wx/timer.h>

#include <chrono>

class wxStyledTextCtrl;

// Stops an editor's caret blinking once the editor has had no key or click
// for a while, as GTK's own text fields do: an idle editor then wakes
// nothing. The next key or click, or the focus coming back, starts it again.
class CaretRest : public wxEvtHandler {
public:
  CaretRest(wxStyledTextCtrl& editor, std::chrono::milliseconds rest);
  ~CaretRest() override;
  CaretRest(const CaretRest&) = delete;
  CaretRest& operator=(const CaretRest&) = delete;

private:
  void OnInput(wxEvent& event);
  void OnRest(wxTimerEvent& event);

  wxStyledTextCtrl& m_editor;
  const int m_blinkPeriod; // the editor's own, in milliseconds
  const int m_restMs;
  wxTimer m_timer;
};
