/*
 * Construction pushes the vertical main sizer as the stack's bottom. Then allocSizer nests each
 * new box sizer in the current top, optionally inside a labelled static box, and pushes it so
 * later controls land there.
 */
#include "GUIParameters.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

GUIParameters::GUIParameters(wxWindow* parent_, BaseDialog* dialog_)
    : parent(parent_), dialog(dialog_), mainSizer(new wxBoxSizer(wxVERTICAL)) {
  sizers.push(mainSizer);
}

wxBoxSizer* GUIParameters::allocSizer(int proportion, bool vertical, bool framed, int flags,
                                      const std::string& label) {
  const int orientation = vertical ? wxVERTICAL : wxHORIZONTAL;
  wxBoxSizer* sizer = nullptr;
  if (framed) {
    groupBox = new wxStaticBox(parent, wxID_ANY, wxString::FromUTF8(label), wxDefaultPosition,
                               wxDefaultSize, 0, "groupBox");
    sizer = new wxStaticBoxSizer(groupBox, orientation);
  } else {
    sizer = new wxBoxSizer(orientation);
  }
  sizers.top()->Add(sizer, proportion, flags, framed ? 5 : 0);
  sizers.push(sizer);
  return sizer;
}
