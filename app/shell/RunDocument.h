#pragma once

#include <wx/string.h>

#include <functional>

class ASTWalker;
class BaseDialog;
class VirtualMachine;
class wxCursor;
class wxDateTime;
class wxWindow;

// The first board line of every Run: "Compilation started: " and the date and
// time in the local time zone.
wxString compilationStartedLine(const wxDateTime& when);

// What one Run compiles.
struct RunRequest {
  wxString path; // the page's entry in the page list: its file, or its untitled name
  bool untitled; // the page has no file yet: it compiles as an empty document
};

// The document a successful Run left running: the shown panel owns the machine.
struct RunningDocument {
  BaseDialog* panel = nullptr;
  VirtualMachine* machine = nullptr;
};

// Compiles the document into a new machine and a hidden panel, connects the
// socket client to the configured peer, runs every callback once without
// sending, sends the whole state as "Default", keeps it as the panel's first
// snapshot and shows the panel over frame. Any failure is written as one line
// through report, and nothing is left behind: no panel, no machine, no
// connection.
RunningDocument runDocument(wxWindow& frame, const wxCursor& waitCursor, const ASTWalker& walker,
                            const RunRequest& request,
                            const std::function<void(const wxString&)>& report);

// Marks a Run in progress for its lifetime. While one is, or while a control
// panel runs, a further Run does nothing: a save prompt, the busy notice and
// the connection wait all let other commands through.
class RunInProgress {
public:
  RunInProgress();
  ~RunInProgress();
  RunInProgress(const RunInProgress&) = delete;
  RunInProgress& operator=(const RunInProgress&) = delete;

  static bool blocksRun();

private:
  static bool active;
};
