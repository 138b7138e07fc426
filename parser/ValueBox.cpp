#include "ValueBox.h"

#include "WholeTextField.h"
#include "WindowId.h"

// The panel writes a box's value with "%f": the text with the most digits
// and a sign belongs to one of the bounds.
wxTextCtrl* newValueBox(wxWindow* parent, int id, const wxString& text, float lower, float upper,
                        int least, long style) {
  auto* box = new WholeTextField(parent, toolkitWindowId(id), text, least,
                                 style); // owned by the parent
  box->FitTexts({wxString::Format("%f", static_cast<double>(lower)),
                 wxString::Format("%f", static_cast<double>(upper))});
  return box;
}
