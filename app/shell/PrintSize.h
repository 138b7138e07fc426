#pragma once

#include <wx/gdicmn.h>

// Smallest preview window that still shows a page and its tool bar.
constexpr int MIN_PREVIEW_WIDTH = 320;
constexpr int MIN_PREVIEW_HEIGHT = 240;

// Position and size of a print preview for a main window at frame on a
// display of the given size: 16 pixels right and down of the window, no
// larger than the window and no larger than the room left to the display's
// edges, but never below the minimum when the window lies near or past them.
wxRect DeterminePrintSize(const wxSize& display, const wxRect& frame);
