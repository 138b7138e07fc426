// Where the real vorlaControl opens under a window manager: at the rectangle
// stored for it, frame included, and after a move by the manager where it was
// moved, with its size unchanged from start to start.
#include "ProgramDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <string>

using namespace std::chrono_literals;

bool operator==(const WindowGeometry& a, const WindowGeometry& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

std::ostream& operator<<(std::ostream& out, const WindowGeometry& rect) {
  return out << "(" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height
             << ")";
}

namespace {

const std::string MAIN_WINDOW = "^vorlaControl   \\[ Untitled1\\.tmc \\]$";

struct PlacementCase {
  const char* name;
  WindowGeometry stored; // within the display, as it is stored
  WindowGeometry moved;  // where the window manager moves it to
};

void PrintTo(const PlacementCase& row, std::ostream* out) { *out << row.name; }

const PlacementCase PLACEMENT_CASES[] = {
    {"Inside", {300, 200, 850, 650}, {100, 150, 850, 650}},
    // The position a window not yet shown holds already.
    {"AtTheCorner", {0, 0, 850, 650}, {300, 200, 850, 650}},
};

class GeometryProgramTest : public testing::TestWithParam<PlacementCase> {
protected:
  std::string storePath() const { return desktop.home + "/.vorlaControl"; }

  void store(const WindowGeometry& rect) const {
    std::ofstream(storePath()) << "[Location0]\nXpos=" << rect.x << "\nYpos=" << rect.y
                               << "\nWidth=" << rect.width << "\nHeight=" << rect.height << "\n";
  }

  // The rectangle stored for window 0.
  WindowGeometry stored() const {
    std::map<std::string, std::string> entries = readStore(storePath())["Location0"];
    const auto number = [&](const char* entry) { return std::atoi(entries[entry].c_str()); };
    return {number("Xpos"), number("Ypos"), number("Width"), number("Height")};
  }

  // Whether the window comes to lie at rect on the screen, frame included.
  bool comesTo(unsigned long window, const WindowGeometry& rect) {
    WindowGeometry shown;
    const bool there = eventually(
        [&] {
          shown = desktop.x.outerGeometry(window);
          return shown == rect;
        },
        5s);
    EXPECT_TRUE(there) << "shown at " << shown << ", not at " << rect;
    return there;
  }

  // Quits the program by its key, which stores the window's rectangle.
  void quit(RunningProgram& control, unsigned long window) {
    desktop.x.activate(window);
    desktop.x.key("ctrl+q");
    EXPECT_TRUE(eventually([&] { return !control.running(); }, 5s)) << "still running";
  }

  Desktop desktop;
};

TEST_P(GeometryProgramTest, OpensWhereItWasLeft) {
  const PlacementCase& row = GetParam();
  store(row.stored);
  {
    RunningProgram control(VORLA_CONTROL_PROGRAM, {}, desktop.environment());
    const auto window = desktop.x.waitForWindow(MAIN_WINDOW, 20s);
    ASSERT_TRUE(window) << "no main window";
    ASSERT_TRUE(comesTo(*window, row.stored));
    desktop.x.move(*window, row.moved.x, row.moved.y);
    ASSERT_TRUE(comesTo(*window, row.moved));
    quit(control, *window);
  }
  EXPECT_EQ(stored(), row.moved);

  RunningProgram control(VORLA_CONTROL_PROGRAM, {}, desktop.environment());
  const auto window = desktop.x.waitForWindow(MAIN_WINDOW, 20s);
  ASSERT_TRUE(window) << "no main window";
  comesTo(*window, row.moved);
  quit(control, *window);
  EXPECT_EQ(stored(), row.moved);
}

INSTANTIATE_TEST_SUITE_P(Stored, GeometryProgramTest, testing::ValuesIn(PLACEMENT_CASES),
                         [](const testing::TestParamInfo<PlacementCase>& row) {
                           return std::string(row.param.name);
                         });

} // namespace
