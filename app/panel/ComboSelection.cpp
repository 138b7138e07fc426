/*
 * Clearing the selection before setting it again makes the box show the entry's current text
 * whenever the two differ.
 */
#include "ComboSelection.h"

#include <wx/combobox.h>

void selectShowingText(wxComboBox& box, int index) {
  if (index != wxNOT_FOUND && box.GetValue() != box.GetString(static_cast<unsigned>(index)))
    box.SetSelection(wxNOT_FOUND);
  box.SetSelection(index);
}
