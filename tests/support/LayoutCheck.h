#pragma once

#include <string>
#include <vector>

class wxString;
class wxTextCtrl;
class wxWindow;

// Walks a shown window and describes what a person would see as broken:
// a label, check box, radio button, combo or choice box smaller than its best
// size; a button smaller than an exact-fit button with its label; a
// single-line text field narrower than its text; a control reaching past its
// parent; two shown siblings overlapping. Empty when the layout is whole.
std::vector<std::string> layoutFaults(wxWindow& top);

// The width a single-line field needs to show text whole, as the check
// measures it.
int fieldNeeds(const wxTextCtrl& field, const wxString& text);

// The faults joined one per line, for a test message.
std::string describeFaults(const std::vector<std::string>& faults);
