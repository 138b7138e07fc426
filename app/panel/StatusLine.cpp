/*
 * Gives the status message bold red text and clears it on a timer through three states.
 */
#include "StatusLine.h"

#include <wx/intl.h>
#include <wx/stattext.h>

StatusLine::StatusLine(wxWindow* parent)
    : m_label(new wxStaticText(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                               "staticText")) {
  m_label->SetForegroundColour(wxColour(wxGetTranslation("RED")));
  m_label->SetFont(wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
}

wxWindow* StatusLine::window() const { return m_label; }

void StatusLine::show(const wxString& message) {
  m_label->SetLabelText(message);
  m_state = State::WRITTEN;
}

// show sets WRITTEN; the first tick only moves it to TICKED, and the label is cleared only on the
// tick after that.
void StatusLine::tick() {
  switch (m_state) {
  case State::EMPTY:
    return;
  case State::WRITTEN:
    m_state = State::TICKED;
    return;
  case State::TICKED:
    break;
  }
  m_label->SetLabelText(wxEmptyString);
  m_state = State::EMPTY;
}

wxString StatusLine::text() const { return m_label->GetLabelText(); }
