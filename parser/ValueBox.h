#pragma once

#include <wx/string.h>

class wxTextCtrl;
class wxWindow;

// A slider's value box showing text: at least least pixels wide, and wide
// enough for the text the panel writes for any value of [lower, upper].
wxTextCtrl* newValueBox(wxWindow* parent, int id, const wxString& text, float lower, float upper,
                        int least);
