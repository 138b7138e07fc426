// A button whose callback never ends by itself, in the real vorlaControl
// under a window manager with a real listener: the program answers again
// within seconds, and the panel shows why the loop stopped.
#include "ProgramDriver.h"
#include "ScreenPixels.h"
#include "TcpSink.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Loop sends cnt on channel 8 at every pass once armed: the Run's silent
// first run of every callback arms it without looping. Mark sends 7 on
// channel 9.
const char* const RUNAWAY_DOCUMENT = R"(datatable {
    signature = 42;
    int armed [0 : 1] = 0;
    int cnt [0 : 20000000] = 0 channel 8;
    int mark [0 : 10] = 0 channel 9;
}
window "Runaway" [400 : 300] {
    page "First" {
        hframe "Frame" {
            button "Loop" {
                if (armed > 0) { while (1 < 2) { cnt = cnt + 1; } }
                armed = 1;
            }
            button "Mark" { mark = 7; }
        }
    }
}
)";

constexpr size_t SINGLE_SIZE = 12;
const std::vector<unsigned char> MARK = {9, 0, 0, 0, 7, 0, 0, 0, 0x2A, 0, 0, 0};

std::vector<unsigned char> lastSingle(const TcpSink& sink) {
  const std::vector<unsigned char> bytes = sink.bytes();
  if (bytes.size() < SINGLE_SIZE)
    return {};
  return std::vector<unsigned char>(bytes.end() - SINGLE_SIZE, bytes.end());
}

TEST(RunawayLoop, TheProgramAnswersWithinSecondsAndShowsTheLoopLimit) {
  Desktop desktop;
  TcpSink sink;
  const std::string document = writeRunDocument(desktop, "loop.tmc", RUNAWAY_DOCUMENT, sink.port());
  RunningProgram control(VORLA_CONTROL_PROGRAM, {document}, desktop.environment());
  XDriver& x = desktop.x;
  const auto mainWindow = x.waitForWindow("^vorlaControl.*loop\\.tmc.*", 30s);
  ASSERT_TRUE(mainWindow);
  const auto panel = runPanel(x, *mainWindow, "^Runaway$");
  ASSERT_TRUE(panel);
  ASSERT_TRUE(sink.waitForBytes(1, 30s)); // the Default block
  std::this_thread::sleep_for(300ms);
  x.activate(*panel);
  const WindowGeometry area = x.geometry(*panel);
  ASSERT_EQ(redPixels(desktop.display.name(), area), 0u) << "a message before any click";

  // Clicks down the left of the page until a click starts the loop.
  const size_t before = sink.size();
  std::optional<std::chrono::steady_clock::time_point> clicked;
  ASSERT_TRUE(clickDownTheLeft(x, *panel, [&] {
    if (sink.waitForBytes(before + 1, 300ms))
      clicked = std::chrono::steady_clock::now();
    return clicked.has_value();
  })) << "no click reached the Loop button";

  // Tab to Mark and press it: its value reaches the listener once the loop
  // has ended.
  x.key("Tab");
  x.key("space");
  EXPECT_TRUE(eventually([&] { return lastSingle(sink) == MARK; }, 30s));
  const auto answered = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - *clicked)
                            .count();
  RecordProperty("answered_ms", static_cast<int>(answered));
  EXPECT_LT(answered, 5000) << "milliseconds from the click to Mark's value";

  // The red message stays readable for a while: at least 2.5 s from when
  // the loop stopped.
  EXPECT_GT(redPixels(desktop.display.name(), x.geometry(*panel)), 20u);
  std::this_thread::sleep_for(1500ms);
  EXPECT_GT(redPixels(desktop.display.name(), x.geometry(*panel)), 20u);
  EXPECT_TRUE(control.running());
}

} // namespace
