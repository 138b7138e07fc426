// The panel of a document far larger than the screen, in the real
// vorlaControl under a window manager: it opens at once, whole on the screen,
// its title bar included.
#include "ProgramDriver.h"
#include "TcpSink.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr int SCREEN_WIDTH = 1280; // the private display's size
constexpr int SCREEN_HEIGHT = 1024;

const char* const HUGE_DOCUMENT = R"(datatable {
    int i [0 : 1] = 0 channel 1;
}
window "W" [100000 : 100000] {
    page "p" {
        hframe "" {
            button "B" { i = 1; }
        }
    }
}
)";

TEST(PanelOnScreen, AHugeDocumentOpensItsPanelWholeOnTheScreenAtOnce) {
  Desktop desktop;
  TcpSink sink;
  const std::string document = writeRunDocument(desktop, "huge.tmc", HUGE_DOCUMENT, sink.port());
  RunningProgram control(VORLA_CONTROL_PROGRAM, {document}, desktop.environment());
  XDriver& x = desktop.x;
  const auto mainWindow = x.waitForWindow("^vorlaControl.*huge\\.tmc.*", 30s);
  ASSERT_TRUE(mainWindow);

  const auto pressed = std::chrono::steady_clock::now();
  const auto panel = runPanel(x, *mainWindow, "^W$");
  ASSERT_TRUE(panel);
  const auto opened = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - pressed)
                          .count();
  RecordProperty("opened_ms", static_cast<int>(opened));
  EXPECT_LT(opened, 3000) << "milliseconds from F5 to the panel";
  ASSERT_TRUE(sink.waitForBytes(1, 30s)); // the Default block

  // Where the window manager shows it once the panel has fitted its pages.
  WindowGeometry shown;
  const auto onScreen = [&] {
    shown = x.outerGeometry(*panel);
    return shown.x >= 0 && shown.y >= 0 && shown.x + shown.width <= SCREEN_WIDTH &&
           shown.y + shown.height <= SCREEN_HEIGHT;
  };
  EXPECT_TRUE(eventually(onScreen, 5s))
      << shown.x << "," << shown.y << " " << shown.width << " x " << shown.height;
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(onScreen()) << shown.x << "," << shown.y << " " << shown.width << " x "
                          << shown.height;
  // As large as the screen lets it be.
  EXPECT_GT(shown.width, SCREEN_WIDTH * 9 / 10);
  EXPECT_GT(shown.height, SCREEN_HEIGHT * 9 / 10);
  EXPECT_TRUE(control.running());
}

} // namespace
