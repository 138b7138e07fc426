#pragma once

#include <wx/string.h>

#include <initializer_list>

class wxTextCtrl;
class wxWindow;

// Widths given as the least a control gets: where the toolkit needs more,
// the control gets that. Each sets the width as the window's size and least
// size, and leaves the height to the toolkit.

// At least least pixels and the window's best width.
void fitLeastWidth(wxWindow& window, int least);

// A single-line field of at least least pixels that shows each of texts whole
// in its font.
void fitFieldWidth(wxTextCtrl& field, int least, std::initializer_list<wxString> texts);
