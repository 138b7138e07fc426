#pragma once

#include <wx/string.h>

class wxTextCtrl;
class wxWindow;

// A value box of a slider or a text box showing text: at least least pixels
// wide, wide enough for the text the panel writes for any value of
// [lower, upper], and wider whenever a value written into it needs more.
wxTextCtrl* newValueBox(wxWindow* parent, int id, const wxString& text, float lower, float upper,
                        int least, long style);
