#pragma once

class wxComboBox;

// Selects entry index of a combo box so that the closed box shows the entry's
// text as it is now: GTK keeps showing the old text of a selected entry whose
// text was replaced, and selecting it again changes nothing.
void selectShowingText(wxComboBox& box, int index);
