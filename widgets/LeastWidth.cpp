#include "LeastWidth.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

int fieldWidth(const wxTextCtrl& field, int least, const std::vector<wxString>& texts) {
  int width = least;
  for (const wxString& text : texts)
    width = std::max(width, field.GetSizeFromTextSize(field.GetTextExtent(text).x).x);
  return width;
}

} // namespace

void fitLeastWidth(wxWindow& window, int least) {
  window.SetInitialSize(wxSize(std::max(least, window.GetBestSize().x), -1));
}

// GTK knows an entry's margins only once it has placed the entry on the
// screen: the width is measured again then, and the layout follows.
void fitFieldWidth(wxTextCtrl& field, int least, std::initializer_list<wxString> texts) {
  const std::vector<wxString> shown(texts);
  field.SetInitialSize(wxSize(fieldWidth(field, least, shown), -1));
  auto placed = std::make_shared<bool>(false);
  field.Bind(wxEVT_SIZE, [&field, least, shown, placed](wxSizeEvent& event) {
    event.Skip();
    if (*placed || !field.IsShownOnScreen())
      return;
    *placed = true;
    const int width = fieldWidth(field, least, shown);
    if (width <= field.GetMinSize().x)
      return;
    field.SetMinSize(wxSize(width, -1));
    // Controls made of fields keep their sizer's least size as their own.
    for (wxWindow* window = field.GetParent(); window && !window->IsTopLevel();
         window = window->GetParent()) {
      if (window->GetSizer() && window->GetMinSize() != wxDefaultSize)
        window->SetMinSize(window->GetSizer()->CalcMin());
    }
    field.GetParent()->CallAfter([&field] { field.GetParent()->Layout(); });
  });
}
