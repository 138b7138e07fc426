#pragma once

#include <wx/string.h>

#include <initializer_list>

class wxTextCtrl;

// Gives a single-line field a width of at least least pixels that shows each
// of texts whole in the field's font, as its size and its least size.
void fitFieldWidth(wxTextCtrl& field, int least, std::initializer_list<wxString> texts);
