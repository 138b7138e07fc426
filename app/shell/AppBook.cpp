/*
 * Shows a context menu when a tab of a main window's notebook is right-clicked. Both menus are
 * built once in the constructor, with items copied from the owning frame's menu bar. The frame's
 * current page decides which menu appears, and the clicked tab index is stored in the frame.
 */
#include "AppBook.h"

#include "AppFrame.h"
#include "CommandIds.h"
#include "OwnLabels.h"

#include <wx/intl.h>
#include <wx/menu.h>

// clang-format off
wxBEGIN_EVENT_TABLE(AppBook, wxNotebook)
  EVT_RIGHT_UP(AppBook::OnTabActivate)
wxEND_EVENT_TABLE();
// clang-format on

AppBook::AppBook(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxNotebook(parent, id, pos, size, style, "notebook"),
      ownerFrame(dynamic_cast<AppFrame*>(wxGetTopLevelParent(parent))),
      currentTabMenu(std::make_unique<wxMenu>()), otherTabMenu(std::make_unique<wxMenu>()) {
  // The owner's menu bar must already exist here, so the frame creates its menus before the
  // notebook.
  CreateBookMenus();
}

AppBook::~AppBook() = default;

void AppBook::CreateBookMenus() {
  const wxMenuBar* bar = ownerFrame ? ownerFrame->GetMenuBar() : nullptr;
  for (const int id : {wxID_SAVE, wxID_SAVEAS, wxID_CLOSE})
    AppendBarItem(bar, id, *currentTabMenu);
  currentTabMenu->AppendSeparator();
  AppendBarItem(bar, wxID_PRINT, *currentTabMenu);
  otherTabMenu->Append(ID_PAGE_ACTIVATE, _("Activate"), wxEmptyString);
}

wxMenu* AppBook::MenuForTab(int tab) const {
  // Compares the tab against the frame's current page index.
  return tab == ownerFrame->currentPage ? currentTabMenu.get() : otherTabMenu.get();
}

void AppBook::OnTabActivate(wxMouseEvent& event) {
  const int tab = HitTest(event.GetPosition());
  if (tab == wxNOT_FOUND)
    return;
  // The tab is recorded in the frame before the popup, so the menu command can find out which tab
  // was clicked.
  ownerFrame->rightClickedTab = tab;
  PopupMenu(MenuForTab(tab), event.GetPosition());
}
