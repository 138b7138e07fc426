#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxWindow;

// How the main window asks for document files: native file dialogs unless a
// test has installed a chooser of its own.
class DocumentChooser {
public:
  virtual ~DocumentChooser() = default;

  // Full paths of the chosen files, empty when the user cancelled.
  virtual wxArrayString chooseOpen(wxWindow* parent) = 0;
  // The chosen full path, empty when the user cancelled; asks before an
  // existing file is overwritten.
  virtual wxString chooseSave(wxWindow* parent) = 0;

  // The chooser in use.
  static DocumentChooser& current();
  // Makes chooser (not owned) the one in use; nullptr restores the native one.
  static void install(DocumentChooser* chooser);
};
