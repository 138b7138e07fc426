/*
 * Sizes a window to its best width, raised to a given least.
 */
#include "LeastWidth.h"

#include <wx/window.h>

#include <algorithm>

void fitLeastWidth(wxWindow& window, int least) {
  window.SetInitialSize(wxSize(std::max(least, window.GetBestSize().x), -1));
}
