#include "ValueBox.h"

#include "LeastWidth.h"
#include "WindowId.h"

#include <wx/textctrl.h>

// The panel writes a slider's value with "%f": the text with the most digits
// and a sign belongs to one of the bounds.
wxTextCtrl* newValueBox(wxWindow* parent, int id, const wxString& text, float lower, float upper,
                        int least) {
  auto* box = new wxTextCtrl(parent, toolkitWindowId(id), text, wxDefaultPosition,
                             wxSize(least, -1), wxTE_PROCESS_ENTER, wxDefaultValidator,
                             "text"); // owned by the parent
  fitFieldWidth(*box, least,
                {text, wxString::Format("%f", static_cast<double>(lower)),
                 wxString::Format("%f", static_cast<double>(upper))});
  return box;
}
