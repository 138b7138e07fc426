#pragma once

#include <wx/event.h>
#include <wx/listbox.h>

// Asks the application's top window to show a document line (the board, id
// ID_BOARD_GOTO, the line number as string) or to insert a template (the
// template tree, the template's command id, empty string).
wxDECLARE_EVENT(myEVT_RESULT_SELECTED, wxCommandEvent);

// Queues a myEVT_RESULT_SELECTED event to the application's top window;
// without a top window nothing happens.
void PostResultSelected(int id, const wxString& text);

// The list of Run messages under an editor page's editor. A double click on
// a line asks the top window to show the line the message names.
class MessageBoard : public wxListBox {
public:
  MessageBoard() = default;
  MessageBoard(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, int n = 0, const wxString choices[] = nullptr,
               long style = 0);

private:
  void OnMouseEvent(wxCommandEvent& event);

  wxDECLARE_DYNAMIC_CLASS(MessageBoard);
  wxDECLARE_EVENT_TABLE();
};
