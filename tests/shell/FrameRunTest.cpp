// The Run command of real main windows: real pages and compiles, a real
// listener, boxes answered by the test.
#include "AppFrame.h"
#include "BaseDialog.h"
#include "CommandIds.h"
#include "EventPump.h"
#include "LocalTime.h"
#include "MainFrame.h"
#include "MessageBoard.h"
#include "PreferenceRecords.h"
#include "ShellGlobals.h"
#include "ShellTestSupport.h"
#include "SliderDocument.h"
#include "SocketIPC.h"
#include "TcpSink.h"
#include "WorkingFolder.h"

#include <wx/app.h>
#include <wx/stc/stc.h>
#include <wx/uiaction.h>

#include <ctime>
#include <fstream>

namespace {

const char* const SYNTAX_ERROR_DOCUMENT =
    "datatable {\n    signature = 42;\n    signature 42;\n}\n";
const char* const SYNTAX_ERROR_LINE = "line 3:15: expecting =, found '42'";

// Depth-first search of the window tree that returns the first MessageBoard found, or null when
// there is none.
MessageBoard* boardOf(wxWindow* window) {
  if (auto* board = dynamic_cast<MessageBoard*>(window))
    return board;
  for (wxWindow* child : window->GetChildren())
    if (MessageBoard* board = boardOf(child))
      return board;
  return nullptr;
}

std::vector<std::string> boardLines(const AppFrame* frame) {
  std::vector<std::string> lines;
  // The current page must have a board below it, because the result of boardOf is used without a
  // null check.
  for (const wxString& line : boardOf(frame->GetCurrentEditor())->GetStrings())
    lines.push_back(line.utf8_string());
  return lines;
}

class FrameRunTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    g_CommonPrefs.autoSave = false;
    g_CommonPrefs.quitConfirm = false;
    // Points the listener settings at the test's TcpSink on the loopback address, so a run
    // connects to it.
    g_CommunicationPrefs.host = "127.0.0.1";
    g_CommunicationPrefs.service = sink.port();
  }
  void TearDown() override {
    ShellTest::TearDown();
    // Drops the connection after each test, so the next test starts unconnected.
    SocketIPC::instance()->disconnect();
  }

  void run(AppFrame* frame) {
    command(frame, ID_RUN);
    // Flushes pending events, so the run's work has been handled before the test checks its
    // results.
    EventPump::flush();
  }

  // A run that never started leaves no run panel, g_running false, Run enabled, and no connection
  // accepted by the sink.
  void expectNoRun(AppFrame* frame) {
    EXPECT_EQ(frame->GetRunPanel(), nullptr);
    EXPECT_FALSE(g_running);
    EXPECT_TRUE(enabled(frame, ID_RUN));
    EXPECT_EQ(sink.accepted(), 0);
  }

  TcpSink sink;
};

TEST_F(FrameRunTest, SendsTheDefaultBlockAndDisablesRunInEveryWindow) {
  // The check below that local time differs from GMT+1 confirms that this zone took effect.
  const TimeZone zone("XYZ+10"); // far from GMT+1
  AppFrame* frame = newFrame({makeFile("doc.tmc", SLIDER_DOCUMENT)});
  AppFrame* other = newFrame();
  const std::time_t before = std::time(nullptr);
  run(frame);
  const std::time_t after = std::time(nullptr);

  // Waits for the whole default block, then pumps 50 ms more, so any extra bytes would arrive and
  // fail the equality check.
  ASSERT_TRUE(sink.waitForBytes(defaultBlock().size()));
  EventPump::pumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(sink.bytes(), defaultBlock());
  const std::vector<std::string> lines = boardLines(frame);
  ASSERT_EQ(lines.size(), 1u);
  bool localTime = false;
  // The start line may carry any second between before and after, since the run can cross a second
  // boundary.
  for (std::time_t t = before; t <= after; ++t)
    localTime = localTime || lines[0] == "Compilation started: " + localTimeText(t);
  EXPECT_TRUE(localTime) << lines[0];
  EXPECT_NE(localTimeText(before), gmtPlusOneText(before));
  EXPECT_TRUE(dialogs->shown().empty());

  ASSERT_NE(frame->GetRunPanel(), nullptr);
  EXPECT_TRUE(frame->GetRunPanel()->IsShown());
  EXPECT_TRUE(g_running);
  EXPECT_FALSE(enabled(frame, ID_RUN));
  // Run is disabled in every window while a run is going, not only in the one that started it.
  EXPECT_FALSE(enabled(other, ID_RUN));

  // Closing the run panel ends the run: the panel goes, Run returns in the other window, and the
  // sink sees its peer close exactly once.
  frame->GetRunPanel()->CloseGUI();
  settle();
  EXPECT_EQ(frame->GetRunPanel(), nullptr);
  EXPECT_TRUE(enabled(other, ID_RUN));
  EXPECT_TRUE(EventPump::until([this] { return sink.closedByPeer() == 1; }));
}

TEST_F(FrameRunTest, SyntaxErrorWritesItsLineAndADoubleClickShowsIt) {
  AppFrame* frame = newFrame({makeFile("error.tmc", SYNTAX_ERROR_DOCUMENT)});
  run(frame);
  const std::vector<std::string> lines = boardLines(frame);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("Compilation started: ", 0), 0u);
  EXPECT_EQ(lines[1], SYNTAX_ERROR_LINE);
  expectNoRun(frame);

  // A real double-click on the error line.
  frame->Raise();
  settle();
  MessageBoard* board = boardOf(frame->GetCurrentEditor());
  ASSERT_EQ(frame->GetCurrentEditor()->GetCurrentLine(), 0);
  std::optional<wxPoint> onLine;
  // Scans down the board at x = 5 for the first row whose hit test gives item 1, the error line,
  // and aims 2 pixels lower so the click lands inside it.
  for (int y = 0; y < board->GetClientSize().y && !onLine; ++y)
    if (board->HitTest(wxPoint(5, y)) == 1)
      onLine = wxPoint(5, y + 2);
  ASSERT_TRUE(onLine) << "the error line is not visible";
  // Makes the frame the top window, so the simulated mouse and keys go to it.
  wxTheApp->SetTopWindow(frame);
  wxUIActionSimulator simulator;
  simulator.MouseMove(board->ClientToScreen(*onLine));
  // Pauses after moving the pointer, so the double-click is registered at the new position.
  EventPump::pumpFor(std::chrono::milliseconds(100));
  simulator.MouseDblClick();
  EXPECT_TRUE(
      EventPump::until([frame] { return frame->GetCurrentEditor()->GetCurrentLine() == 2; }));

  // The keyboard focus is back in the page: typed text lands on that line.
  wxStyledTextCtrl* editor = frame->GetCurrentEditor()->GetEditor();
  EXPECT_EQ(wxWindow::FindFocus(), editor);
  simulator.Text("typed");
  EXPECT_TRUE(EventPump::until([editor] { return editor->GetLine(2).StartsWith("typed"); }))
      << editor->GetLine(2).utf8_string();
}

TEST_F(FrameRunTest, NoListenerWritesTheRuntimeError) {
  // A port with nothing listening, so the connect fails and the board gets the runtime error.
  g_CommunicationPrefs.service = TcpSink::unusedPort();
  AppFrame* frame = newFrame({makeFile("doc.tmc", SLIDER_DOCUMENT)});
  run(frame);
  const std::vector<std::string> lines = boardLines(frame);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "Runtime error: IPC system not connected");
  expectNoRun(frame);
}

TEST_F(FrameRunTest, CancelAtThePromptLeavesTheBoard) {
  const std::string path = makeFile("doc.tmc", SLIDER_DOCUMENT);
  AppFrame* frame = newFrame({path});
  frame->GetCurrentEditor()->AppendMessageOnBoard("earlier line");
  frame->GetCurrentEditor()->GetEditor()->AppendText("// changed\n");
  // Cancel at the save prompt starts no compile, so the board keeps only the line written before.
  dialogs->answer({wxID_CANCEL});
  run(frame);
  ASSERT_EQ(dialogs->messages(),
            std::vector<std::string>{"Do you want to save changes to " + path + "?"});
  EXPECT_EQ(dialogs->shown().front().title, "vorlaControl");
  EXPECT_EQ(boardLines(frame), std::vector<std::string>{"earlier line"});
  expectNoRun(frame);
}

TEST_F(FrameRunTest, NoCompilesTheFileOnDisk) {
  AppFrame* frame = newFrame({makeFile("doc.tmc", SLIDER_DOCUMENT)});
  frame->GetCurrentEditor()->GetEditor()->SetText("not a document");
  dialogs->answer({wxID_NO});
  run(frame);
  // Answering No compiles the file on disk rather than the edited text: one start line, no error,
  // the default block sent, and the page still dirty.
  EXPECT_EQ(boardLines(frame).size(), 1u);
  ASSERT_TRUE(sink.waitForBytes(defaultBlock().size()));
  EventPump::pumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(sink.bytes(), defaultBlock());
  EXPECT_TRUE(frame->GetCurrentEditor()->IsDirty());
}

TEST_F(FrameRunTest, YesOnAnUntitledPageCompilesWhereItWasSaved) {
  AppFrame* frame = newFrame();
  frame->GetCurrentEditor()->GetEditor()->SetText(SLIDER_DOCUMENT);
  const std::string path = folder + "/saved.tmc";
  // The scripted file chooser answers the one save request with this path, which then becomes the
  // page's entry.
  chooser.saves.push_back(wxString::FromUTF8(path));
  dialogs->answer({wxID_YES});
  run(frame);
  EXPECT_EQ(chooser.saveRequests, 1);
  EXPECT_EQ(frame->GetPageList().GetEntry(0).utf8_string(), path);
  ASSERT_TRUE(sink.waitForBytes(defaultBlock().size()));
  EventPump::pumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(sink.bytes(), defaultBlock());
}

TEST_F(FrameRunTest, UntitledPageCompilesAsEmptyBesideAFileOfItsName) {
  // A file with the untitled page's name lies in the working folder, yet the empty page is
  // compiled instead, hence the end-of-file error at 1:1.
  std::ofstream(folder + "/Untitled1.tmc") << SLIDER_DOCUMENT;
  const WorkingFolder working(folder);
  AppFrame* frame = newFrame();
  run(frame);
  const std::vector<std::string> lines = boardLines(frame);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "line 1:1: unexpected end of file");
  expectNoRun(frame);
}

TEST_F(FrameRunTest, RunFromInsideTheSavePromptDoesNothing) {
  AppFrame* frame = newFrame({makeFile("doc.tmc", SLIDER_DOCUMENT)});
  frame->GetCurrentEditor()->GetEditor()->AppendText("// changed\n");
  bool enabledInside = true;
  // Runs while the save prompt is open: Run must be disabled there, and a second Run command must
  // neither start anything nor open a second prompt.
  dialogs->answerWith([&](wxDialog*) {
    enabledInside = enabled(frame, ID_RUN);
    command(frame, ID_RUN);
    return wxID_CANCEL;
  });
  run(frame);
  EXPECT_FALSE(enabledInside);
  EXPECT_EQ(dialogs->shown().size(), 1u);
  EXPECT_TRUE(boardLines(frame).empty());
  expectNoRun(frame);
}

TEST_F(FrameRunTest, DisabledWithoutPages) {
  AppFrame* frame = newFrame();
  EXPECT_TRUE(enabled(frame, ID_RUN));
  // Setting g_running alone disables Run, and a Run command then writes nothing to the board. The
  // global is reset at the end for the next test.
  g_running = true;
  EXPECT_FALSE(enabled(frame, ID_RUN));
  run(frame);
  EXPECT_TRUE(boardLines(frame).empty());
  g_running = false;
}

} // namespace
