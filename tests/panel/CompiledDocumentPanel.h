#pragma once

#include "SnapshotTestSupport.h"

#include <string>

class BaseDialog;
class VirtualMachine;
class wxTextCtrl;

// A panel compiled from a document file through the compile entry, then
// started the way Run does after a compile: connect, run every callback list
// once silently in ascending id, send the whole state as "Default", capture
// "Default", fill the signature page, store the layout, show.
class CompiledDocumentPanel : public SnapshotPanel {
protected:
  // Ends the running panel, if any, and runs the document at path.
  void runDocument(const std::string& path);

  VirtualMachine& machine() const;
  BaseDialog& panel() const;
  float value(const std::string& name) const;
  // Add with the typed name.
  void add(const char* name);
  wxTextCtrl* box(int id) const;
};
