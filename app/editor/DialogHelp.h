#pragma once

class wxString;
class wxWindow;

// F1 without modifiers as the window's only accelerator, sending the
// toolkit's help command id.
void InstallHelpKey(wxWindow& window);

// Shows an anchor of the help book; does nothing without a help controller.
void ShowHelpAnchor(const wxString& anchor);
