#pragma once

#include <wx/gdicmn.h>

class wxConfigBase;

// Where a main window opens: the rectangle stored for its number, or for the
// nearest lower number shifted 20 pixels per step, or a centred default;
// then kept on a display of the given size with a minimum of 800 x 600.
wxRect DetermineFrameSize(const wxSize& display, int number, const wxConfigBase& store);

// Writes rect as the stored geometry of window number.
void StoreFrameSize(wxConfigBase& store, int number, const wxRect& rect);
