/*
 * Turns a double click on a Run message into a request to show the line it names. The handler cuts
 * the line-number text out of the selected message and hands it, with ID_BOARD_GOTO, to
 * PostResultSelected. That function queues a myEVT_RESULT_SELECTED event to the application's top
 * window, which the template tree also uses for its own requests.
 */
#include "MessageBoard.h"

#include "CommandIds.h"

#include <wx/app.h>

wxDEFINE_EVENT(myEVT_RESULT_SELECTED, wxCommandEvent);

namespace {

// The line-number text of a message: what follows its first blank, up to the
// next ":"; empty without a blank.
wxString lineNumberText(const wxString& message) {
  const size_t blank = message.find(' ');
  if (blank == wxString::npos)
    return wxString();
  // For "Error 12: unexpected token" the rest is "12: unexpected token" and the result is "12";
  // without a ':' the whole rest is returned.
  const wxString rest = message.substr(blank + 1);
  return rest.substr(0, rest.find(':'));
}

} // namespace

void PostResultSelected(int id, const wxString& text) {
  wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  if (!top)
    return;
  // The event is heap-allocated because wxQueueEvent takes ownership of it and deletes it after
  // dispatch; it must not be deleted here.
  auto* event = new wxCommandEvent(myEVT_RESULT_SELECTED, id);
  event->SetString(text);
  wxQueueEvent(top, event);
}

wxIMPLEMENT_DYNAMIC_CLASS(MessageBoard, wxListBox);

// clang-format off
wxBEGIN_EVENT_TABLE(MessageBoard, wxListBox)
  EVT_LISTBOX_DCLICK(wxID_ANY, MessageBoard::OnMouseEvent)
wxEND_EVENT_TABLE();
// clang-format on

MessageBoard::MessageBoard(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           int n, const wxString choices[], long style)
    : wxListBox(parent, id, pos, size, n, choices, style, wxDefaultValidator, wxListBoxNameStr) {}

void MessageBoard::OnMouseEvent(wxCommandEvent&) {
  // With no line selected, GetStringSelection gives an empty string, so an empty line text is
  // posted.
  PostResultSelected(ID_BOARD_GOTO, lineNumberText(GetStringSelection()));
}
