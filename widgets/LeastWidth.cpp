#include "LeastWidth.h"

#include <wx/textctrl.h>

#include <algorithm>

void fitLeastWidth(wxWindow& window, int least) {
  window.SetInitialSize(wxSize(std::max(least, window.GetBestSize().x), -1));
}

void fitFieldWidth(wxTextCtrl& field, int least, std::initializer_list<wxString> texts) {
  int width = least;
  for (const wxString& text : texts)
    width = std::max(width, field.GetSizeFromTextSize(field.GetTextExtent(text).x).x);
  field.SetInitialSize(wxSize(width, -1));
}
