/*
 * Takes the larger of the window's best size and the given size in each direction. A -1 is never
 * larger than the best size, so that direction keeps the best size.
 */
#include "LeastSize.h"

#include <wx/window.h>

wxSize LeastSize(const wxWindow& window, const wxSize& size) {
  wxSize least = window.GetBestSize();
  least.IncTo(size);
  return least;
}

void SetLeastSize(wxWindow& window, const wxSize& size) {
  window.SetMinSize(LeastSize(window, size));
}
