// One Run against real compiles, a real listener and real panels.
#include "RunFixture.h"

#include "ASTWalker.h"
#include "BaseDialog.h"
#include "EventPump.h"
#include "FullListener.h"
#include "LocalTime.h"
#include "PreferenceRecords.h"
#include "RunDocument.h"
#include "ShellGlobals.h"
#include "SnapshotBank.h"
#include "SocketIPC.h"
#include "TestEnvironment.h"
#include "VirtualMachine.h"
#include "WorkingFolder.h"

#include <wx/datetime.h>
#include <wx/frame.h>

#include <filesystem>
#include <optional>

namespace {

// Runs documents through runDocument on the fixture's frame and collects each line written to the
// board.
class RunDocumentTest : public RunFixture {
protected:
  RunningDocument run(const std::string& path, bool untitled = false) {
    // Cleared on every call, so a test that runs twice sees only the last run's lines.
    lines.clear();
    // Built on the SocketIPC singleton, the same connection that expectNothingLeft checks.
    const ASTWalker walker(SocketIPC::instance());
    RunningDocument running = runDocument(
        *frame, wxCursor(wxCURSOR_WAIT), walker, RunRequest{wxString::FromUTF8(path), untitled},
        [this](const wxString& line) { lines.push_back(line.utf8_string()); });
    // Handles pending events so the panel and the running flag have settled before the test looks.
    EventPump::flush();
    return running;
  }

  // A failed Run leaves no panel, no running flag and no connection.
  void expectNothingLeft(const RunningDocument& running) {
    EXPECT_EQ(running.panel, nullptr);
    EXPECT_EQ(running.machine, nullptr);
    EXPECT_TRUE(livePanels().empty());
    EXPECT_FALSE(g_running);
    EXPECT_FALSE(SocketIPC::instance()->isConnected());
  }

  std::vector<std::string> lines;
};

TEST_F(RunDocumentTest, SendsTheDefaultBlockAndShowsThePanelThatOwnsTheMachine) {
  const std::string path = writeTestFile("slider.tmc", SLIDER_DOCUMENT);
  const RunningDocument running = run(path);

  EXPECT_TRUE(lines.empty());
  ASSERT_NE(running.panel, nullptr);
  EXPECT_TRUE(running.panel->IsShown());
  EXPECT_EQ(running.panel->GetParent(), frame);
  // The new panel must be the only live one.
  EXPECT_EQ(livePanels(), std::vector<BaseDialog*>{running.panel});
  EXPECT_TRUE(g_running);
  // The machine carries the document's path as its name.
  EXPECT_EQ(running.machine->name, path);
  ASSERT_TRUE(sink.waitForBytes(defaultBlock().size()));
  // Pumping 50 ms more lets any bytes beyond the block arrive, so the exact comparison also
  // catches extras.
  EventPump::pumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(sink.bytes(), defaultBlock());

  // The state is the bank's one snapshot, selected and saved.
  ASSERT_EQ(running.panel->getBank().size(), 1u);
  EXPECT_EQ(running.panel->getBank().get(0)->name, "Default");
  EXPECT_EQ(running.panel->getCurrentSnapshot(), 0u);

  // Closing the panel clears g_running and drops the connection; the sink sees exactly one close
  // from the peer.
  closeRunningPanel();
  EXPECT_FALSE(g_running);
  EXPECT_TRUE(EventPump::until([this] { return sink.closedByPeer() == 1; }));
  EXPECT_TRUE(livePanels().empty());
}

TEST_F(RunDocumentTest, SendsSingleValuesWithoutBlockSend) {
  // With blockSend off, values go out one at a time; the exact 12 bytes are compared after 50 ms
  // so nothing more follows.
  g_CommunicationPrefs.blockSend = false;
  const RunningDocument running = run(writeTestFile("slider.tmc", SLIDER_DOCUMENT));
  ASSERT_NE(running.panel, nullptr);
  ASSERT_TRUE(sink.waitForBytes(12));
  EventPump::pumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(sink.bytes(), (std::vector<unsigned char>{0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                      0x3F, 0x2A, 0x00, 0x00, 0x00}));
}

TEST_F(RunDocumentTest, ShowsThePanelOfADocumentWithoutCallbacksOrChannels) {
  const RunningDocument running =
      run(writeTestFile("empty.tmc", "window \"Nothing\" [300 : 200] {\n}\n"));
  ASSERT_NE(running.panel, nullptr);
  EXPECT_TRUE(running.panel->IsShown());
  // A connection is still made even though the document has nothing to send.
  EXPECT_TRUE(EventPump::until([this] { return sink.accepted() == 1; }));
  EventPump::pumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(sink.size(), 0u);
}

// Failures: one board line, nothing left behind.
struct FailureCase {
  // Also names each instantiated case, through the lambda at the end of INSTANTIATE_TEST_SUITE_P.
  const char* name;
  const char* document;
  std::optional<int> service; // default: the listener
  // The one board line the Run must write.
  const char* line;
  int connections;            // the listener saw this many, each closed again
  const char* host = nullptr; // default: the listener's
};

class RunFailureTest : public RunDocumentTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(RunFailureTest, WritesOneLineAndLeavesNothing) {
  const FailureCase& failure = GetParam();
  // Only the overrides a case sets are written to the global preferences.
  if (failure.service)
    g_CommunicationPrefs.service = *failure.service;
  if (failure.host)
    g_CommunicationPrefs.host = failure.host;
  const RunningDocument running = run(writeTestFile("failing.tmc", failure.document));
  EXPECT_EQ(lines, std::vector<std::string>{failure.line});
  expectNothingLeft(running);
  // Waits until every connection the sink accepted has been closed by the program.
  EXPECT_TRUE(EventPump::until([&] { return sink.closedByPeer() == failure.connections; }));
  EXPECT_EQ(sink.accepted(), failure.connections);
  EXPECT_EQ(sink.size(), 0u);
}

// Service values outside 1 to 65535 are rejected with the number in the line and without
// connecting. CallbackError connects once, fails in a slider callback and closes again.
INSTANTIATE_TEST_SUITE_P(
    Lines, RunFailureTest,
    testing::Values(
        FailureCase{"SyntaxError", "datatable {\n    signature = 42;\n    signature 42;\n}\n",
                    std::nullopt, "line 3:15: expecting =, found '42'", 0},
        FailureCase{"NoListener", SLIDER_DOCUMENT, TcpSink::unusedPort(),
                    "Runtime error: IPC system not connected", 0},
        // A host that names no host connects nowhere, not to this machine.
        FailureCase{"UnresolvableHost", SLIDER_DOCUMENT, std::nullopt,
                    "Runtime error: IPC system not connected", 0, "no-such-host.invalid"},
        FailureCase{"EmptyHost", SLIDER_DOCUMENT, std::nullopt,
                    "Runtime error: IPC system not connected", 0, ""},
        FailureCase{"BlankInsideHost", SLIDER_DOCUMENT, std::nullopt,
                    "Runtime error: IPC system not connected", 0, "local host"},
        FailureCase{"PortGluedOnHost", SLIDER_DOCUMENT, std::nullopt,
                    "Runtime error: IPC system not connected", 0, "127.0.0.1:3000"},
        FailureCase{"ServiceAboveRange", SLIDER_DOCUMENT, 70000,
                    "Runtime error: invalid IPC service 70000", 0},
        FailureCase{"ServiceZero", SLIDER_DOCUMENT, 0, "Runtime error: invalid IPC service 0", 0},
        FailureCase{"ServiceNegative", SLIDER_DOCUMENT, -3000,
                    "Runtime error: invalid IPC service -3000", 0},
        FailureCase{"CallbackError",
                    "datatable {\n    vector 3 real w [0 : 1] = 0 channel 1;\n}\n"
                    "window \"Run\" [400 : 300] {\n    page \"First\" {\n"
                    "        vframe \"Frame\" {\n"
                    "            hslider \"Level\" id LEVEL [0 : 10] = 5 {\n"
                    "                w[LEVEL] = 1;\n            }\n        }\n    }\n}\n",
                    std::nullopt, "line 8: left boundary error on vector 'w'", 1}),
    [](const testing::TestParamInfo<FailureCase>& param) { return std::string(param.param.name); });

class RunHostTest : public RunDocumentTest, public testing::WithParamInterface<const char*> {};

TEST_P(RunHostTest, ConnectsAndShowsThePanel) {
  g_CommunicationPrefs.host = GetParam();
  const RunningDocument running = run(writeTestFile("slider.tmc", SLIDER_DOCUMENT));
  EXPECT_TRUE(lines.empty());
  ASSERT_NE(running.panel, nullptr);
  EXPECT_TRUE(running.panel->IsShown());
  EXPECT_TRUE(sink.waitForBytes(defaultBlock().size()));
}

// The name and the address must both reach the local listener.
INSTANTIATE_TEST_SUITE_P(Names, RunHostTest, testing::Values("localhost", "127.0.0.1"));

// A peer that drops connection attempts, with its accept queue full: the
// Run gives up after its wait of 10 seconds, not the kernel's two minutes.
TEST_F(RunDocumentTest, GivesUpWithinTheWaitOnAPeerThatDropsTheAttempt) {
  const FullListener full;
  g_CommunicationPrefs.service = full.port();
  const auto start = std::chrono::steady_clock::now();
  const RunningDocument running = run(writeTestFile("slider.tmc", SLIDER_DOCUMENT));
  // Kept as double seconds, so fractions count in the bounds below.
  const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
  // Stores the measured wait in milliseconds in the test report.
  RecordProperty("waited_ms", static_cast<int>(waited.count() * 1000));
  EXPECT_EQ(lines, std::vector<std::string>{"Runtime error: IPC system not connected"});
  expectNothingLeft(running);
  // Between 9 and 12 seconds brackets the Run's 10-second wait.
  EXPECT_GT(waited.count(), 9.0);
  EXPECT_LT(waited.count(), 12.0);
}

TEST_F(RunDocumentTest, APeerThatMakesRoomWithinTheWaitGetsItsPanel) {
  FullListener full;
  g_CommunicationPrefs.service = full.port();
  // The listener frees its queue after 2 s, well inside the wait, so the attempt must succeed in
  // under 9 s.
  full.makeRoomAfter(std::chrono::seconds(2));
  const auto start = std::chrono::steady_clock::now();
  const RunningDocument running = run(writeTestFile("slider.tmc", SLIDER_DOCUMENT));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(9));
  EXPECT_TRUE(lines.empty());
  ASSERT_NE(running.panel, nullptr);
  EXPECT_TRUE(running.panel->IsShown());
}

TEST_F(RunDocumentTest, UntitledPageCompilesAsEmptyEvenBesideAFileOfItsName) {
  const std::string file = writeTestFile("Untitled1.tmc", SLIDER_DOCUMENT);
  const WorkingFolder folder(std::filesystem::path(file).parent_path().string());
  // untitled=true makes the Run compile nothing, even though the folder given to WorkingFolder
  // holds a file of that name with a full document.
  const RunningDocument running = run("Untitled1.tmc", true);
  EXPECT_EQ(lines, std::vector<std::string>{"line 1:1: unexpected end of file"});
  expectNothingLeft(running);
  // The compile failure comes before any connection is attempted.
  EXPECT_EQ(sink.accepted(), 0);
}

TEST_F(RunDocumentTest, MissingFileCompilesAsEmpty) {
  const RunningDocument running = run(makeTempDir("run") + "/gone.tmc");
  EXPECT_EQ(lines, std::vector<std::string>{"line 1:1: unexpected end of file"});
  expectNothingLeft(running);
}

TEST_F(RunDocumentTest, FailedRunThenSuccessfulRunLeavesOnePanel) {
  g_CommunicationPrefs.service = TcpSink::unusedPort();
  const std::string path = writeTestFile("slider.tmc", SLIDER_DOCUMENT);
  // The first Run fails on a port with no listener; the second must still leave exactly one panel.
  expectNothingLeft(run(path));
  g_CommunicationPrefs.service = sink.port();
  const RunningDocument running = run(path);
  ASSERT_NE(running.panel, nullptr);
  EXPECT_EQ(livePanels(), std::vector<BaseDialog*>{running.panel});
  ASSERT_TRUE(sink.waitForBytes(defaultBlock().size()));
}

TEST(RunInProgressTest, BlocksWhileARunIsInProgressOrAPanelRuns) {
  EXPECT_FALSE(RunInProgress::blocksRun());
  {
    const RunInProgress inProgress;
    EXPECT_TRUE(RunInProgress::blocksRun());
  }
  EXPECT_FALSE(RunInProgress::blocksRun());
  // g_running alone also blocks a Run; it is reset afterward so later tests start clear.
  g_running = true;
  EXPECT_TRUE(RunInProgress::blocksRun());
  g_running = false;
}

TEST(CompilationStartedTest, ShowsTheLocalTime) {
  const TimeZone zone("XYZ+10"); // ten hours behind UTC
  const std::time_t now = std::time(nullptr);
  // Requires the local time text to differ from the GMT+1 text, so the check below can tell them
  // apart.
  ASSERT_NE(localTimeText(now), gmtPlusOneText(now));
  EXPECT_EQ(compilationStartedLine(wxDateTime(now)).utf8_string(),
            "Compilation started: " + localTimeText(now));
}

} // namespace
