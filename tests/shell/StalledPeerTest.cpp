// The real vorlaControl under a window manager, sending to a real listener
// that stops reading: a send waits a few seconds at most, then fails where
// the user sees it, and the listener reads whole messages up to the end.
#include "CountedMessages.h"
#include "ProgramDriver.h"
#include "TcpSink.h"
#include "WireFormat.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Each press of Send after the Run's silent first run sends 200,000
// messages on channel 8, cnt counting up from 1: two presses are more than
// the socket buffers hold while the listener reads nothing.
const char* const SENDING_DOCUMENT = R"(datatable {
    signature = 42;
    int armed [0 : 1] = 0;
    int n [0 : 1000000] = 0;
    int cnt [0 : 20000000] = 0 channel 8;
}
window "Stall" [400 : 300] {
    page "First" {
        hframe "Frame" {
            button "Send" {
                if (armed > 0) { n = 0; while (n < 200000) { cnt = cnt + 1; n = n + 1; } }
                armed = 1;
            }
        }
    }
}
)";

constexpr uint32_t PER_PRESS = 200000;
constexpr size_t DEFAULT_BLOCK_SIZE = 25 + 4 + 7; // one value, "Default"

// The Default block leads the stream.
bool blockFirst(const std::vector<unsigned char>& bytes) {
  return bytes.size() >= DEFAULT_BLOCK_SIZE && wire::getLE32(bytes.data()) == 0xFFFFFFFFu &&
         wire::getLE32(bytes.data() + 4) == DEFAULT_BLOCK_SIZE;
}

// After it, channel-8 messages counting up from 1, each whole but perhaps
// the last.
CountedMessages pressesSent(const std::vector<unsigned char>& bytes) {
  return countMessages(bytes, DEFAULT_BLOCK_SIZE, 8, 1, 42);
}

class StalledPeerTest : public testing::Test {
protected:
  // Runs the document against the listener and presses Send once while the
  // listener reads, which leaves the keyboard focus on Send.
  void SetUp() override {
    const std::string document =
        writeRunDocument(desktop, "stall.tmc", SENDING_DOCUMENT, sink.port());
    control = std::make_unique<RunningProgram>(
        VORLA_CONTROL_PROGRAM, std::vector<std::string>{document}, desktop.environment());
    const auto mainWindow = x.waitForWindow("^vorlaControl.*stall\\.tmc.*", 30s);
    ASSERT_TRUE(mainWindow);
    const auto shown = runPanel(x, *mainWindow, "^Stall$");
    ASSERT_TRUE(shown);
    panel = *shown;
    ASSERT_TRUE(sink.waitForBytes(DEFAULT_BLOCK_SIZE, 30s));
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(clickDownTheLeft(x, panel, [&] {
      return sink.waitForBytes(DEFAULT_BLOCK_SIZE + 1, 300ms);
    })) << "no click reached the Send button";
    ASSERT_TRUE(sink.waitForBytes(DEFAULT_BLOCK_SIZE + PER_PRESS * wire::SINGLE_SIZE, 30s));
  }

  bool boxShown(std::chrono::milliseconds limit) {
    return x.waitForWindow("^Runtime error$", limit).has_value();
  }

  // Answers the box and waits until it has gone.
  void closeBox() {
    x.key("Return");
    EXPECT_TRUE(eventually([&] { return x.windows("^Runtime error$").empty(); }, 5s));
  }

  Desktop desktop;
  XDriver& x = desktop.x;
  TcpSink sink{4096}; // a small window, so that the buffers fill sooner
  std::unique_ptr<RunningProgram> control;
  unsigned long panel = 0;
};

TEST_F(StalledPeerTest, ASendThatFindsNoRoomFailsWithinSecondsAndEndsTheStream) {
  sink.pauseReading();
  const auto pressed = std::chrono::steady_clock::now();
  x.key("space");
  x.key("space");
  ASSERT_TRUE(boxShown(30s)) << "no error shown";
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - pressed);
  RecordProperty("error_shown_ms", static_cast<int>(waited.count()));
  EXPECT_LT(waited, 12s) << "milliseconds from the presses to the error";
  closeBox();

  // The program answers at once: the connection is gone, and so the next
  // press fails at once.
  x.activate(panel);
  const auto again = std::chrono::steady_clock::now();
  x.key("space");
  EXPECT_TRUE(boxShown(5s));
  EXPECT_LT(std::chrono::steady_clock::now() - again, 3s);
  closeBox();

  sink.resumeReading();
  ASSERT_TRUE(eventually([&] { return sink.closedByPeer() == 1; }, 20s)) << "the stream goes on";
  const std::vector<unsigned char> bytes = sink.bytes();
  EXPECT_TRUE(blockFirst(bytes));
  const CountedMessages stream = pressesSent(bytes);
  EXPECT_TRUE(stream.inOrder);
  EXPECT_GE(stream.messages, 2 * PER_PRESS);
  EXPECT_LT(stream.messages, 3 * PER_PRESS);
  EXPECT_LT(stream.cutBytes, wire::SINGLE_SIZE);
  EXPECT_TRUE(control->running());
}

TEST_F(StalledPeerTest, AListenerThatPausesForLessThanTheBoundGetsEveryMessage) {
  sink.pauseReading();
  std::thread resume([this] {
    std::this_thread::sleep_for(3s);
    sink.resumeReading();
  });
  x.key("space");
  x.key("space");
  resume.join();
  const size_t all = DEFAULT_BLOCK_SIZE + 3 * PER_PRESS * wire::SINGLE_SIZE;
  ASSERT_TRUE(sink.waitForBytes(all, 30s));
  EXPECT_FALSE(boxShown(1s));
  const std::vector<unsigned char> bytes = sink.bytes();
  EXPECT_TRUE(blockFirst(bytes));
  const CountedMessages stream = pressesSent(bytes);
  EXPECT_TRUE(stream.inOrder);
  EXPECT_EQ(stream.messages, 3 * PER_PRESS);
  EXPECT_EQ(stream.cutBytes, 0u);
  EXPECT_EQ(sink.closedByPeer(), 0);
}

} // namespace
