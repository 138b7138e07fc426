#pragma once

#include <wx/button.h>
#include <wx/string.h>

class wxMenu;
class wxMenuBar;
class wxMenuItem;
class wxWindow;

// Buttons and menu items with the toolkit's standard ids (OK, Cancel, Save,
// Close...) that show their own labels only: from such an id GTK would take
// its stock label with a mnemonic, or a stock accelerator, of its own.

// A button with the id that shows the label, mnemonics as the label has them.
wxButton* NewOwnLabelButton(wxWindow* parent, wxWindowID id, const wxString& label, long style = 0,
                            const wxString& name = wxButtonNameStr);

// Appends a plain item with the id, the label and an empty help text; GTK
// shows the accelerator that the label carries, if any, and no other.
wxMenuItem* AppendOwnLabelItem(wxMenu& menu, int id, const wxString& label);

// Appends the bar's item of the id, when the bar has one, as a plain item:
// its label without "_" and cut before its first tab (unless the label starts
// with it), so that mnemonics stay and the accelerator goes.
void AppendBarItem(const wxMenuBar* bar, int id, wxMenu& menu);
