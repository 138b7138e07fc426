/*
 * Builds the native chooser on wx file and folder dialogs and keeps it in file scope. A file-scope
 * pointer holds any installed replacement. Open and save share one file dialog that offers
 * snapshotBank.txt and text files, and a cancelled dialog gives an empty string.
 */
#include "FileChooser.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/intl.h>

namespace {

wxString choose(wxWindow* parent, const wxString& message, long style) {
  wxFileDialog dialog(parent, message, wxEmptyString, wxGetTranslation("snapshotBank.txt"),
                      wxGetTranslation("Text files (*.txt)|*.txt"), style);
  return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

class NativeFileChooser : public FileChooser {
public:
  wxString chooseOpen(wxWindow* parent, const wxString& message, bool mustExist) override {
    return choose(parent, message, wxFD_OPEN | (mustExist ? wxFD_FILE_MUST_EXIST : 0));
  }
  wxString chooseSave(wxWindow* parent, const wxString& message) override {
    return choose(parent, message, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  }
  wxString chooseDirectory(wxWindow* parent, const wxString& message,
                           const wxString& start) override {
    wxDirDialog dialog(parent, message, start, wxDD_DEFAULT_STYLE);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
  }
};

NativeFileChooser nativeChooser;
FileChooser* installed = nullptr;

} // namespace

// With nothing installed, or after nullptr is installed, the native chooser answers.
FileChooser& FileChooser::current() { return installed ? *installed : nativeChooser; }

void FileChooser::install(FileChooser* chooser) { installed = chooser; }
