#pragma once

#include <wx/treectrl.h>

// The palette of the control language's code templates. Activating a
// template asks the application's top window to insert it.
class Outline : public wxTreeCtrl {
public:
  Outline() = default;
  Outline(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

private:
  void OnMouseEvent(wxTreeEvent& event);

  wxDECLARE_DYNAMIC_CLASS(Outline);
  wxDECLARE_EVENT_TABLE();
};
