// The real vorlaControl under a window manager, run against peers that end
// the connection or talk back as real peers do: the program lives, stays
// responsive, and runs again.
#include "ProgramDriver.h"
#include "ScreenPixels.h"
#include "ScriptedPeer.h"
#include "WireFormat.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Each press of Send sends one value on channel 8, counting up from 1.
const char* const SEND_DOCUMENT = R"(datatable {
    signature = 42;
    int cnt [0 : 1000000] = 0 channel 8;
}
window "Peer" [400 : 300] {
    page "First" {
        hframe "Frame" {
            button "Send" { cnt = cnt + 1; }
        }
    }
}
)";

constexpr size_t DEFAULT_BLOCK_SIZE = 25 + 4 + 7; // one value, "Default"

// The processor time the process has used so far.
std::chrono::milliseconds cpuTime(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The fields after the command's name, which is in parentheses.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  unsigned long long user = 0;
  unsigned long long system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14)
      user = std::stoull(field);
    if (i == 15)
      system = std::stoull(field);
  }
  return std::chrono::milliseconds((user + system) * 1000 / sysconf(_SC_CLK_TCK));
}

// At rest: the process used less than a tenth of a core over a second.
bool atRest(pid_t pid) {
  const auto before = cpuTime(pid);
  std::this_thread::sleep_for(1s);
  return cpuTime(pid) - before < 100ms;
}

class PeerProgramTest : public testing::Test {
protected:
  void start(const ScriptedPeer& peer) {
    const std::string document = writeRunDocument(desktop, "peer.tmc", SEND_DOCUMENT, peer.port());
    control = std::make_unique<RunningProgram>(
        VORLA_CONTROL_PROGRAM, std::vector<std::string>{document}, desktop.environment());
    const auto found = x.waitForWindow("^vorlaControl.*peer\\.tmc.*", 30s);
    ASSERT_TRUE(found);
    mainWindow = *found;
  }

  // Closes the panel of a Run, answering its quit question.
  void closePanel(unsigned long panel) {
    x.activate(panel);
    x.key("Escape");
    if (x.waitForWindow("^Quit confirmation$", 2s))
      x.key("Return");
    EXPECT_TRUE(eventually([&] { return x.windows("^Peer$").empty(); }, 5s));
  }

  // Clicks Send; whether a value arrived.
  bool pressSend(unsigned long panel, const ScriptedPeer& peer) {
    const size_t before = peer.bytes().size();
    return clickDownTheLeft(x, panel,
                            [&] { return peer.waitForBytes(before + wire::SINGLE_SIZE, 300ms); });
  }

  Desktop desktop;
  XDriver& x = desktop.x;
  std::unique_ptr<RunningProgram> control;
  unsigned long mainWindow = 0;
};

class PeerEndingProgramTest : public PeerProgramTest,
                              public testing::WithParamInterface<PeerScript> {};

// The peer's reset reaches the program during or right after Run: it lives,
// and the next Run to the same peer, which now reads, opens the panel and
// sends the Default block.
TEST_P(PeerEndingProgramTest, TheProgramLivesAndRunsAgain) {
  ScriptedPeer peer(GetParam(), DEFAULT_BLOCK_SIZE);
  start(peer);
  if (HasFatalFailure())
    return;
  x.activate(mainWindow);
  x.key("F5");
  ASSERT_TRUE(peer.scriptDone(30s));
  std::this_thread::sleep_for(1s);
  ASSERT_TRUE(control->running()) << "the program ended";
  if (const auto first = x.waitForWindow("^Peer$", 1s))
    closePanel(*first);
  const size_t firstRead = peer.bytes().size();

  const auto panel = runPanel(x, mainWindow, "^Peer$");
  ASSERT_TRUE(panel) << "no panel at the second Run";
  ASSERT_TRUE(peer.waitForBytes(firstRead + DEFAULT_BLOCK_SIZE, 10s));
  const std::vector<unsigned char> bytes = peer.bytes();
  ASSERT_EQ(bytes.size(), firstRead + DEFAULT_BLOCK_SIZE);
  EXPECT_EQ(wire::getLE32(bytes.data() + firstRead), 0xFFFFFFFFu);
  EXPECT_EQ(wire::getLE32(bytes.data() + firstRead + 4), DEFAULT_BLOCK_SIZE);
  EXPECT_EQ(peer.accepted(), 2);
  EXPECT_TRUE(pressSend(*panel, peer)) << "no value from the panel";
  EXPECT_TRUE(control->running());
}

INSTANTIATE_TEST_SUITE_P(Reset, PeerEndingProgramTest,
                         testing::Values(PeerScript::CloseUnread, PeerScript::ResetAtOnce,
                                         PeerScript::ResetAfterReading),
                         [](const testing::TestParamInfo<PeerScript>& param) {
                           return ScriptedPeer::name(param.param);
                         });

// A peer that sends 4 MB as soon as it accepts: within seconds of the panel
// opening the program is at rest with its panel painted, and a control's
// value still reaches the peer.
TEST_F(PeerProgramTest, APeerThatSendsMegabytesLeavesThePanelPaintedAndAtRest) {
  constexpr size_t TALK = 4 * 1024 * 1024;
  ScriptedPeer peer(PeerScript::TalkBack, 0, TALK);
  start(peer);
  if (HasFatalFailure())
    return;
  const auto panel = runPanel(x, mainWindow, "^Peer$");
  ASSERT_TRUE(panel);
  const auto shown = std::chrono::steady_clock::now();
  EXPECT_TRUE(eventually([&] { return peer.talked() == TALK && atRest(control->pid()); }, 8s))
      << peer.talked() << " bytes taken";
  RecordProperty("rest_after_panel_ms",
                 static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::steady_clock::now() - shown)
                                      .count()));
  // Painted: the panel's greys, not the editor's white below it.
  EXPECT_LT(shareOfPixels(desktop.display.name(), x.geometry(*panel), 0xFFFFFF), 0.2);
  EXPECT_TRUE(pressSend(*panel, peer)) << "no value from the panel";
}

// A peer that never stops sending leaves the program answering keys, in its
// panel and in its main window.
TEST_F(PeerProgramTest, APeerThatSendsWithoutPauseLeavesTheProgramAnsweringKeys) {
  ScriptedPeer peer(PeerScript::TalksWithoutPause);
  start(peer);
  if (HasFatalFailure())
    return;
  const auto panel = runPanel(x, mainWindow, "^Peer$");
  ASSERT_TRUE(panel);
  ASSERT_TRUE(peer.waitForBytes(DEFAULT_BLOCK_SIZE, 10s));
  ASSERT_TRUE(pressSend(*panel, peer)) << "no value from the panel";
  const size_t before = peer.bytes().size();
  x.key("space");
  EXPECT_TRUE(peer.waitForBytes(before + wire::SINGLE_SIZE, 3s)) << "Send by key";

  x.activate(mainWindow);
  const std::string title = x.title(mainWindow);
  x.key("ctrl+n");
  EXPECT_TRUE(eventually([&] { return x.title(mainWindow) != title; }, 5s)) << "new page";
  EXPECT_GT(peer.talked(), 1024u * 1024u) << "the program reads what comes";
  EXPECT_TRUE(control->running());
}

} // namespace
