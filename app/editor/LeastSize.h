#pragma once

#include <wx/gdicmn.h>

class wxWindow;

// The size a layout gives a window: the given size, grown to the window's
// best size where the toolkit draws the window bigger; -1 takes the best
// size in that direction.
wxSize LeastSize(const wxWindow& window, const wxSize& size);

// Makes LeastSize the window's minimal size, which sizers keep.
void SetLeastSize(wxWindow& window, const wxSize& size);
