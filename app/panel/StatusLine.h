#pragma once

#include <wx/string.h>

class wxStaticText;
class wxWindow;

// The panel's one-line message under the snapshot list, cleared by the
// panel's status timer, which runs while a message shows: a message stays until the second tick
// after it was written, so it is shown for at least one whole period. A tick on an empty line
// touches nothing.
class StatusLine {
public:
  explicit StatusLine(wxWindow* parent);

  wxWindow* window() const;
  void show(const wxString& message);
  void tick();
  wxString text() const;

private:
  enum class State { EMPTY, WRITTEN, TICKED };

  wxStaticText* m_label; // owned by its parent window
  State m_state = State::EMPTY;
};
