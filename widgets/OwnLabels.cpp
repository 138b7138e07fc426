#include "OwnLabels.h"

#include <wx/menu.h>

// GTK decides on a stock label or accelerator when the control is created:
// it is created under an automatic id and given the standard one afterwards.

wxButton* NewOwnLabelButton(wxWindow* parent, wxWindowID id, const wxString& label, long style,
                            const wxString& name) {
  auto* button = new wxButton(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, style,
                              wxDefaultValidator, name);
  button->SetId(id);
  return button;
}

wxMenuItem* AppendOwnLabelItem(wxMenu& menu, int id, const wxString& label) {
  wxMenuItem* item = menu.Append(wxID_ANY, label, wxEmptyString);
  item->SetId(id);
  return item;
}

void AppendBarItem(const wxMenuBar* bar, int id, wxMenu& menu) {
  const wxMenuItem* item = bar ? bar->FindItem(id) : nullptr;
  if (!item)
    return;
  wxString label = item->GetItemLabel();
  label.Replace("_", wxEmptyString);
  const int tab = label.Find('\t');
  if (tab > 0)
    label.Truncate(static_cast<size_t>(tab));
  AppendOwnLabelItem(menu, id, label);
}
