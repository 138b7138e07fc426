/*
 * Implements the CompiledDocumentPanel helpers. runDocument destroys any previous panel and
 * connection, builds a new PanelBuilder, compiles the document into it and connects. It then runs
 * each callback list once, syncs the state and starts. machine, panel, value and box read the
 * current builder, so they need a runDocument call first.
 */
#include "CompiledDocumentPanel.h"

#include "ASTWalker.h"
#include "BaseDialog.h"
#include "CompileDocument.h"
#include "EventPump.h"
#include "PreferenceRecords.h"
#include "SocketIPC.h"
#include "VirtualMachine.h"

#include <wx/textctrl.h>

void CompiledDocumentPanel::runDocument(const std::string& path) {
  // The old panel goes first, then the connection, then pending events are flushed, so nothing
  // queued by the previous run reaches the new builder.
  builder.reset();
  SocketIPC::instance()->disconnect();
  EventPump::flush();
  builder = std::make_unique<PanelBuilder>(frame, path);
  VirtualMachine& run = builder->machine();
  compileDocument(path, &builder->panel(), &run);
  connect();
  const ASTWalker walker(SocketIPC::instance());
  for (const auto& entry : run.getCallbacks()) {
    // Each callback list gets its own budget, so one long callback cannot exhaust the loop limit
    // of the next.
    ASTWalker::LoopBudget budget;
    for (const RefMyAST& statement : entry.second)
      walker.exec(statement, &run, true, budget);
  }
  run.syncVars(g_CommunicationPrefs.blockSend, "Default");
  start(run.signature);
}

VirtualMachine& CompiledDocumentPanel::machine() const { return builder->machine(); }

BaseDialog& CompiledDocumentPanel::panel() const { return builder->panel(); }

float CompiledDocumentPanel::value(const std::string& name) const {
  return static_cast<float>(*machine().getVar(name));
}

// The scripted dialog answers OK with the typed name; exactly one dialog must appear per add.
void CompiledDocumentPanel::add(const char* name) {
  ScriptedDialogs dialogs;
  dialogs.then(wxID_OK, name);
  click(ID_SNAPSHOT_ADD);
  EXPECT_EQ(dialogs.shown().size(), 1u) << name;
}

// The cast is unchecked, so id must name a text control.
wxTextCtrl* CompiledDocumentPanel::box(int id) const { return static_cast<wxTextCtrl*>(find(id)); }
