#pragma once

#include <wx/string.h>

class wxWindow;

// How the program asks for a file or a folder: native dialogs unless a test
// has installed a chooser of its own.
class FileChooser {
public:
  virtual ~FileChooser() = default;

  // The chosen file's full path, empty when the user cancelled.
  virtual wxString chooseOpen(wxWindow* parent, const wxString& message, bool mustExist) = 0;
  // Asks before an existing file is overwritten.
  virtual wxString chooseSave(wxWindow* parent, const wxString& message) = 0;
  // The chosen folder, starting at start; empty when the user cancelled.
  virtual wxString chooseDirectory(wxWindow* parent, const wxString& message,
                                   const wxString& start) = 0;

  // The chooser in use.
  static FileChooser& current();
  // Makes chooser (not owned) the one in use; nullptr restores the native one.
  static void install(FileChooser* chooser);
};
