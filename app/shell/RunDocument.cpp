/*
 * Compiles a document into a new virtual machine with its control panel, then connects to the IPC
 * socket. It runs the stored callbacks once without sending, synchronises the variables and shows
 * the panel. runDocument owns the machine and the panel until the panel is shown, then hands both
 * to the caller. An exception at any step becomes one report line, after which the socket is
 * disconnected and both objects are destroyed. RunInProgress marks a Run being set up in a static
 * flag, and blocksRun also takes a running document into account.
 */
#include "RunDocument.h"

#include "ASTWalker.h"
#include "BaseDialog.h"
#include "CompileDocument.h"
#include "PreferenceRecords.h"
#include "ShellGlobals.h"
#include "SocketIPC.h"
#include "TextOfBytes.h"
#include "VirtualMachine.h"

#include <antlr/ANTLRException.hpp>
#include <wx/busyinfo.h>
#include <wx/datetime.h>
#include <wx/intl.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// Caption, system menu, close and minimize boxes, resizable.
constexpr long PANEL_STYLE = wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX | wxRESIZE_BORDER;

constexpr int MIN_SERVICE = 1;
constexpr int MAX_SERVICE = 65535;

// The panel of a failed Run was never shown: destroying it ends its timers.
struct DestroyPanel {
  void operator()(BaseDialog* panel) const { panel->Destroy(); }
};

// A port outside 1 to 65535 throws, so it reaches the report as a runtime error.
unsigned short usablePort(int service) {
  if (service < MIN_SERVICE || service > MAX_SERVICE)
    throw std::runtime_error("invalid IPC service " + std::to_string(service));
  return static_cast<unsigned short>(service);
}

// Every stored callback once, in ascending control id, nothing sent.
void runCallbacksSilently(const ASTWalker& walker, VirtualMachine& machine) {
  for (const auto& entry : machine.getCallbacks()) {
    for (const RefMyAST& statement : entry.second) {
      const std::string text = statement->getText();
      // The root text of each statement chooses the walker call; any other root throws with its
      // line number and ends the Run.
      if (text == "=")
        walker.assign(statement, &machine, true);
      else if (text == "while")
        walker.cycle(statement, &machine, true);
      else if (text == "if")
        walker.ifCondition(statement, &machine, true);
      else
        throw antlr::ANTLRException("line " + std::to_string(statement->getLine()) +
                                    ": statement expected");
    }
  }
}

} // namespace

wxString compilationStartedLine(const wxDateTime& when) {
  return wxString::Format(_("Compilation started: %s"), when.Format("%c"));
}

RunningDocument runDocument(wxWindow& frame, const wxCursor& waitCursor, const ASTWalker& walker,
                            const RunRequest& request,
                            const std::function<void(const wxString&)>& report) {
  SocketIPC& socket = *SocketIPC::instance();
  std::unique_ptr<VirtualMachine> machine;
  std::unique_ptr<BaseDialog, DestroyPanel> panel;
  wxString failure;
  try {
    frame.SetFocus();
    frame.SetCursor(waitCursor);
    const wxBusyInfo busy(_("Wait please..."));

    const std::string path(request.path.fn_str());
    machine = std::make_unique<VirtualMachine>(path);
    panel.reset(new BaseDialog(&frame, wxEmptyString, wxDefaultPosition, wxDefaultSize, PANEL_STYLE,
                               machine.get()));
    // An untitled request compiles an empty stream, so nothing is read from path.
    if (request.untitled) {
      std::istringstream nothing;
      compileDocument(nothing, panel.get(), machine.get());
    } else {
      compileDocument(path, panel.get(), machine.get());
    }

    const unsigned short port = usablePort(g_CommunicationPrefs.service);
    if (!socket.connect(g_CommunicationPrefs.host, port)) {
      frame.SetCursor(wxNullCursor);
      throw std::runtime_error("IPC system not connected");
    }
    runCallbacksSilently(walker, *machine);
    // The same translated name is used for the variable sync and the first snapshot.
    const std::string defaultName = _("Default").utf8_string();
    machine->syncVars(g_CommunicationPrefs.blockSend, defaultName);

    panel->saveSnapshot(defaultName, nullptr);
    panel->updateSignature();
    panel->saveLayout();
    // Centred once the layout has given the panel its size.
    panel->centreOnParent();
    frame.SetCursor(wxNullCursor);
    // Set only on success, just before the panel is shown; from then on blocksRun refuses further
    // Runs.
    g_running = true;
    panel->Show();
    RunningDocument running;
    running.machine = machine.release(); // the shown panel owns it now
    running.panel = panel.release();
    return running;
  } catch (const antlr::ANTLRException& error) {
    failure = wxString::Format(_("%s"), TextOfBytes(error.toString()));
  } catch (const std::exception& error) {
    failure = wxString::Format(_("Runtime error: %s"), TextOfBytes(error.what()));
  } catch (...) {
    failure = _("Generic exception detected (AppFrame::OnRun)");
  }
  // On failure the caller gets an empty RunningDocument, and report receives a single line.
  frame.SetCursor(wxNullCursor);
  report(failure);
  socket.disconnect();
  panel.reset();
  machine.reset();
  return RunningDocument();
}

// Static, so one flag covers every main window of the process.
bool RunInProgress::active = false;

RunInProgress::RunInProgress() { active = true; }

RunInProgress::~RunInProgress() { active = false; }

// A Run is blocked while another is being set up or while a document is running.
bool RunInProgress::blocksRun() { return active || g_running; }
