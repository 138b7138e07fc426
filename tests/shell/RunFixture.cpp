/*
 * Gives each test a shown main window and a listener set as the Run's peer. It runs a document's
 * text through runDocument and checks that nothing was left behind afterwards. SetUp turns off
 * autosave and quit confirmation and points the communication preferences at the sink's port
 * before the frame exists. TearDown closes the live panels and destroys the frame, then drops the
 * shared SocketIPC connection and clears g_running. It fails the test if any dialog reached the
 * fallback recorder.
 */
#include "RunFixture.h"

#include "ASTWalker.h"
#include "BaseDialog.h"
#include "EventPump.h"
#include "PreferenceRecords.h"
#include "RunDocument.h"
#include "ShellGlobals.h"
#include "SocketIPC.h"
#include "TestEnvironment.h"

#include <wx/app.h>
#include <wx/cursor.h>
#include <wx/frame.h>
#include <wx/toplevel.h>

#include <fstream>

std::string writeTestFile(const std::string& name, const std::string& text) {
  const std::string path = makeTempDir("run") + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::vector<BaseDialog*> livePanels() {
  std::vector<BaseDialog*> panels;
  // A panel already being deleted, or queued in wxPendingDelete, is left out, so closeRunningPanel
  // does not ask it to close a second time.
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* panel = dynamic_cast<BaseDialog*>(window);
        panel && !panel->IsBeingDeleted() && !wxPendingDelete.Member(panel))
      panels.push_back(panel);
  return panels;
}

void RunFixture::SetUp() {
  unexpected = std::make_unique<DialogRecorder>(wxID_OK);
  g_CommonPrefs.autoSave = false;
  g_CommonPrefs.quitConfirm = false;
  g_CommunicationPrefs.host = "127.0.0.1";
  g_CommunicationPrefs.service = sink.port();
  g_CommunicationPrefs.blockSend = true;
  frame = new wxFrame(nullptr, wxID_ANY, "main window");
  frame->Show();
}

void RunFixture::closeRunningPanel() {
  for (BaseDialog* panel : livePanels())
    panel->CloseGUI();
  EventPump::flush();
}

BaseDialog* RunFixture::runText(const std::string& text) {
  const ASTWalker walker(SocketIPC::instance());
  std::vector<std::string> lines;
  const RunningDocument running =
      runDocument(*frame, wxCursor(wxCURSOR_WAIT), walker,
                  RunRequest{wxString::FromUTF8(writeTestFile("document.tmc", text)), false},
                  [&lines](const wxString& line) { lines.push_back(line.utf8_string()); });
  EventPump::flush();
  // The streamed lines.front() is evaluated only when the expectation fails, that is when lines
  // holds at least one entry.
  EXPECT_TRUE(lines.empty()) << lines.front();
  return running.panel;
}

void RunFixture::TearDown() {
  closeRunningPanel();
  // Panels are closed and flushed before the frame goes, and the pump runs again so the frame's
  // deferred deletion finishes before the connection is dropped.
  frame->Destroy();
  EventPump::flush();
  SocketIPC::instance()->disconnect();
  g_running = false;
  EXPECT_TRUE(unexpected->shown().empty()) << unexpected->shown().front().message;
  unexpected.reset();
}
