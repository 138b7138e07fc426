/*
 * Supplies the document file dialogs through a replaceable chooser: current() returns an installed
 * chooser when one is set, and otherwise a file-scope native one that shows wxWidgets file
 * dialogs. The open dialog accepts several existing files and changes the working directory to
 * theirs. The save dialog asks before it overwrites a file.
 */
#include "DocumentChooser.h"

#include <wx/filedlg.h>
#include <wx/intl.h>

namespace {

wxString documentFilter() { return _("vorlaControl documents (*.tmc)|*.tmc|Any file (*.*)|*.*"); }

class NativeDocumentChooser : public DocumentChooser {
public:
  wxArrayString chooseOpen(wxWindow* parent) override {
    wxFileDialog dialog(parent, _("Open files"), wxEmptyString, wxEmptyString, documentFilter(),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE | wxFD_CHANGE_DIR,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    wxArrayString paths;
    if (dialog.ShowModal() == wxID_OK)
      dialog.GetPaths(paths);
    return paths;
  }
  wxString chooseSave(wxWindow* parent) override {
    wxFileDialog dialog(parent, _("Save file"), wxEmptyString, wxEmptyString, documentFilter(),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
  }
};

NativeDocumentChooser nativeChooser;
// Null until install is called; install(nullptr) returns to the native chooser.
DocumentChooser* installed = nullptr;

} // namespace

DocumentChooser& DocumentChooser::current() { return installed ? *installed : nativeChooser; }

void DocumentChooser::install(DocumentChooser* chooser) { installed = chooser; }
