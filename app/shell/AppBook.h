#pragma once

#include <wx/notebook.h>

#include <memory>

class AppFrame;
class wxMenu;

// The notebook of editor pages of one main window. A right click on the
// current tab offers Save, Save as, Close and Print; on any other tab,
// Activate.
class AppBook : public wxNotebook {
public:
  AppBook(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
  ~AppBook() override;

  void CreateBookMenus();
  void OnTabActivate(wxMouseEvent& event);

  // The menu that a right click on tab shows.
  wxMenu* MenuForTab(int tab) const;

private:
  AppFrame* ownerFrame; // the main window that contains the notebook
  std::unique_ptr<wxMenu> currentTabMenu;
  std::unique_ptr<wxMenu> otherTabMenu;

  wxDECLARE_EVENT_TABLE();
};
