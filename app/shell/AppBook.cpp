#include "AppBook.h"

#include "AppFrame.h"
#include "CommandIds.h"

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
  CreateBookMenus();
}

AppBook::~AppBook() = default;

namespace {

// Copies the menu-bar item id into menu, without mnemonic marks of the
// toolkit and without its accelerator.
void copyItem(const wxMenuBar* bar, int id, wxMenu* menu) {
  const wxMenuItem* item = bar ? bar->FindItem(id) : nullptr;
  if (!item)
    return;
  wxString label = item->GetItemLabel();
  label.Replace("_", wxEmptyString);
  const int tab = label.Find('\t');
  if (tab > 0)
    label.Truncate(static_cast<size_t>(tab));
  menu->Append(id, label, wxEmptyString);
}

} // namespace

void AppBook::CreateBookMenus() {
  const wxMenuBar* bar = ownerFrame ? ownerFrame->GetMenuBar() : nullptr;
  for (const int id : {wxID_SAVE, wxID_SAVEAS, wxID_CLOSE})
    copyItem(bar, id, currentTabMenu.get());
  currentTabMenu->AppendSeparator();
  copyItem(bar, wxID_PRINT, currentTabMenu.get());
  otherTabMenu->Append(ID_PAGE_ACTIVATE, _("Activate"), wxEmptyString);
}

wxMenu* AppBook::MenuForTab(int tab) const {
  return tab == ownerFrame->currentPage ? currentTabMenu.get() : otherTabMenu.get();
}

void AppBook::OnTabActivate(wxMouseEvent& event) {
  const int tab = HitTest(event.GetPosition());
  if (tab == wxNOT_FOUND)
    return;
  ownerFrame->rightClickedTab = tab;
  PopupMenu(MenuForTab(tab), event.GetPosition());
}
