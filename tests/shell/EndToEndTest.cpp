// The real vorlaControl and vorlaServer on an X server of their own, driven
// by keys and pointer through XTest.
#include "ProgramDriver.h"
#include "SliderDocument.h"
#include "TcpSink.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr size_t SINGLE_SIZE = 12;

// Channel 5 at 1.0 with signature 42: the slider at its end.
const std::vector<unsigned char> SLIDER_AT_END = {0x05, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                  0x80, 0x3F, 0x2A, 0x00, 0x00, 0x00};

std::vector<unsigned char> lastSingle(const std::vector<unsigned char>& bytes) {
  if (bytes.size() < SINGLE_SIZE)
    return {};
  return std::vector<unsigned char>(bytes.end() - SINGLE_SIZE, bytes.end());
}

// Free on every interface, as the monitor listens.
bool portIsFree(unsigned short port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  const bool free = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return free;
}

// A port that the monitor's number dialog takes (up to 10000) and that
// nothing holds now; each test process starts looking somewhere else.
std::optional<unsigned short> freeMonitorPort() {
  constexpr unsigned FIRST = 4001;
  constexpr unsigned COUNT = 10000 - FIRST + 1;
  const auto start = static_cast<unsigned>(getpid()) % COUNT;
  for (unsigned i = 0; i < COUNT; ++i) {
    const auto port = static_cast<unsigned short>(FIRST + (start + i) % COUNT);
    if (portIsFree(port))
      return port;
  }
  return std::nullopt;
}

class EndToEndTest : public testing::Test {
protected:
  void SetUp() override {
    home = makeTempDir("e2e");
    document = home + "/doc.tmc";
    std::ofstream(document, std::ios::binary) << SLIDER_DOCUMENT;
  }

  // The peer of every Run: the preference store as the program reads it.
  void setService(unsigned short port) {
    std::ofstream(home + "/.vorlaControl")
        << "[Communication]\nHost=127.0.0.1\nService=" << port << "\n";
  }

  std::unique_ptr<RunningProgram> startControl(const std::string& language) {
    auto control =
        std::make_unique<RunningProgram>(VORLA_CONTROL_PROGRAM, std::vector<std::string>{document},
                                         programEnvironment(home, display.name(), language));
    const auto window = x.waitForWindow("^vorlaControl.*doc\\.tmc.*", 30s);
    if (!window)
      ADD_FAILURE() << "no main window";
    else
      mainWindow = *window;
    return control;
  }

  void pressRun() {
    x.focus(mainWindow);
    x.key("F5");
  }

  // Clicks down the control panel's slider row until the click moves the
  // slider, as sent bytes beyond before show; returns the y that hit it.
  std::optional<int> clickSlider(const std::function<size_t()>& received, size_t before) {
    const auto panel = x.waitForWindow("^Run$", 20s);
    if (!panel)
      return std::nullopt;
    panelWindow = *panel;
    panelGeometry = x.geometry(panelWindow);
    x.focus(panelWindow);
    const int left = panelGeometry.x + panelGeometry.width / 3;
    for (int y = panelGeometry.y + panelGeometry.height / 5;
         y < panelGeometry.y + panelGeometry.height * 7 / 10; y += 6) {
      x.click(left, y);
      const auto deadline = std::chrono::steady_clock::now() + 300ms;
      while (std::chrono::steady_clock::now() < deadline) {
        if (received() > before)
          return y;
        std::this_thread::sleep_for(20ms);
      }
    }
    return std::nullopt;
  }

  PrivateDisplay display;
  XDriver x{display.name()};
  std::string home;
  std::string document;
  unsigned long mainWindow = 0;
  unsigned long panelWindow = 0;
  WindowGeometry panelGeometry;
};

TEST_F(EndToEndTest, RunSendsTheDefaultBlockAndTheSliderItsEnd) {
  TcpSink sink;
  setService(sink.port());
  const auto control = startControl("");
  pressRun();
  ASSERT_TRUE(sink.waitForBytes(defaultBlock().size(), 30s));
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(sink.bytes(), defaultBlock());

  const size_t before = sink.size();
  ASSERT_TRUE(clickSlider([&] { return sink.size(); }, before));
  x.key("End");
  EXPECT_TRUE(eventually([&] { return lastSingle(sink.bytes()) == SLIDER_AT_END; }, 10s));
  EXPECT_EQ((sink.size() - defaultBlock().size()) % SINGLE_SIZE, 0u);
  EXPECT_TRUE(control->running());
}

TEST_F(EndToEndTest, CommaLocaleSendsTheSameAndValueBoxesReadBack) {
  ASSERT_TRUE(hasCommaLocale()) << "de_DE.UTF-8 is not installed";
  TcpSink sink;
  setService(sink.port());
  const auto control = startControl("de_DE.UTF-8");
  pressRun();
  ASSERT_TRUE(sink.waitForBytes(defaultBlock().size(), 30s));
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(sink.bytes(), defaultBlock());

  const size_t before = sink.size();
  const std::optional<int> row = clickSlider([&] { return sink.size(); }, before);
  ASSERT_TRUE(row);
  x.key("End");
  ASSERT_TRUE(eventually([&] { return lastSingle(sink.bytes()) == SLIDER_AT_END; }, 10s));

  // The value box right of the slider: what it shows, entered again, is the
  // same value.
  x.focus(panelWindow);
  x.click(panelGeometry.x + panelGeometry.width - 30, *row);
  x.key("ctrl+a");
  const std::string shown = x.selection();
  EXPECT_FALSE(shown.empty());
  RecordProperty("shown", shown);
  const size_t entered = sink.size();
  x.type(shown);
  x.key("Return");
  ASSERT_TRUE(sink.waitForBytes(entered + SINGLE_SIZE, 10s)) << "shown: " << shown;
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(lastSingle(sink.bytes()), SLIDER_AT_END) << "shown: " << shown;
}

TEST_F(EndToEndTest, ServerLogsTheBlockAndTheSliderValue) {
  const RunningProgram server(VORLA_SERVER_PROGRAM, {},
                              programEnvironment(home, display.name(), ""));
  const auto serverWindow = x.waitForWindow("^vorlaServer.*3000.*", 30s);
  ASSERT_TRUE(serverWindow);

  // Port 3000 may be taken on this machine: the monitor moves to a free one
  // through its own Change IPC service command.
  const std::optional<unsigned short> port = freeMonitorPort();
  ASSERT_TRUE(port) << "no free port up to 10000";
  x.focus(*serverWindow);
  x.key("ctrl+i");
  const auto numberDialog = x.waitForWindow("^IPC service change$", 20s);
  ASSERT_TRUE(numberDialog);
  x.focus(*numberDialog);
  x.key("ctrl+a");
  x.type(std::to_string(*port));
  x.key("Return");
  ASSERT_TRUE(x.waitForWindow("^vorlaServer.*\\[service: " + std::to_string(*port) + "\\]$", 20s));
  setService(*port);
  const auto control = startControl("");

  // The log as a person copies it: its Ctrl+A is About, so the text is
  // selected with the cursor keys.
  const WindowGeometry log = x.geometry(*serverWindow);
  const auto readLog = [&] {
    x.focus(*serverWindow);
    x.click(log.x + log.width / 2, log.y + log.height / 2);
    x.key("ctrl+Home");
    x.key("ctrl+shift+End");
    return x.selection();
  };
  const auto logShows = [&](const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    std::string seen;
    while (std::chrono::steady_clock::now() < deadline) {
      seen = readLog();
      if (seen.find(text) != std::string::npos)
        return seen;
      std::this_thread::sleep_for(200ms);
    }
    ADD_FAILURE() << "the log never showed " << text << ", last:\n" << seen;
    return seen;
  };

  pressRun();
  const std::string dump = logShows("Signature : 42");
  EXPECT_NE(dump.find("SOCKET_INPUT -> BLOCK SEND"), std::string::npos) << dump;

  const std::string endLine =
      "SOCKET_INPUT -> Ch: 5 Val (float): 1.000000 Val (long): 1065353216 Sig: 42";
  const size_t dumpLength = readLog().size();
  ASSERT_TRUE(clickSlider([&] { return readLog().size(); }, dumpLength));
  x.focus(panelWindow);
  x.key("End");
  const std::string seen = logShows(endLine);
  const size_t block = seen.find("Signature : 42");
  const size_t end = seen.rfind(endLine);
  EXPECT_LT(block, end) << seen;
  EXPECT_EQ(seen.substr(end + endLine.size()).find("SOCKET_INPUT"), std::string::npos) << seen;
}

// Text copied from the monitor's log, then the monitor stops, as one in a
// debugger or busy with a long dump: the editor asks the clipboard whether
// Paste can be offered without waiting for the monitor's answer.
TEST_F(EndToEndTest, AStoppedMonitorOwningTheClipboardHoldsNothing) {
  RunningProgram server(VORLA_SERVER_PROGRAM, {}, programEnvironment(home, display.name(), ""));
  const auto serverWindow = x.waitForWindow("^vorlaServer.*", 30s);
  ASSERT_TRUE(serverWindow);
  setService(TcpSink::unusedPort());
  const auto control = startControl("");

  const WindowGeometry log = x.geometry(*serverWindow);
  x.focus(*serverWindow);
  x.click(log.x + log.width / 2, log.y + log.height / 2);
  x.key("ctrl+Home");
  x.key("ctrl+shift+End");
  x.key("ctrl+c");
  ASSERT_TRUE(eventually([&] { return !x.clipboard().empty(); }, 5s)) << "nothing copied";

  ASSERT_EQ(kill(server.pid(), SIGSTOP), 0);
  x.focus(mainWindow);
  // Each new page takes the window's title at once.
  for (int page = 1; page <= 2; ++page) {
    const std::string before = x.title(mainWindow);
    const auto pressed = std::chrono::steady_clock::now();
    x.key("ctrl+n");
    EXPECT_TRUE(eventually([&] { return x.title(mainWindow) != before; }, 5s))
        << "new page " << page << ": still " << before;
    RecordProperty("new_page_" + std::to_string(page) + "_ms",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - pressed)
                                        .count()));
  }
  kill(server.pid(), SIGCONT);
  EXPECT_TRUE(control->running());
}

} // namespace
