#pragma once

#include <wx/event.h>

#include <chrono>

class wxClipboardEvent;

// Whether the clipboard holds text, as its owner last told. Asked without
// waiting, so that an owner that does not answer, stopped or busy, never
// holds the program: the answer comes as an event.
class ClipboardText : public wxEvtHandler {
public:
  ClipboardText();
  ClipboardText(const ClipboardText&) = delete;
  ClipboardText& operator=(const ClipboardText&) = delete;

  // The last answer. Asks again, unless an answer has just come: the idle
  // time it wakes asks nothing, and the program comes to rest.
  bool Available();

private:
  void OnAnswer(wxClipboardEvent& event);

  bool m_available = false;
  std::chrono::steady_clock::time_point m_answered; // never, at first
};
