// The configuration store as the real vorlaControl meets it at start-up:
// numbers beyond 32 bits and damaged files, on an X server of its own with a
// window manager.
#include "ProgramDriver.h"
#include "StoreFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

const std::string MAIN_WINDOW = "^vorlaControl   \\[ Untitled1\\.tmc \\]$";
const std::string MESSAGE_BOX = "^vorlaControl Error$";
constexpr int SCREEN_WIDTH = 1280; // the private display's size
constexpr int SCREEN_HEIGHT = 1024;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lines of a store file's bytes, as text in UTF-8.
std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  for (const wxString& line : StoreLines(DecodeStore(bytes).text))
    lines.push_back(line.utf8_string());
  return lines;
}

class StoreProgramTest : public testing::Test {
protected:
  std::string storePath() const { return desktop.home + "/.vorlaControl"; }

  // Starts the program, waits for its main window and quits it by its key.
  void startAndQuit() {
    RunningProgram control(VORLA_CONTROL_PROGRAM, {}, desktop.environment());
    const auto window = desktop.x.waitForWindow(MAIN_WINDOW, 20s);
    ASSERT_TRUE(window) << "no main window";
    desktop.x.activate(*window);
    desktop.x.key("ctrl+q");
    EXPECT_TRUE(eventually([&] { return !control.running(); }, 5s))
        << desktop.x.windows(MESSAGE_BOX).size() << " messages at quit";
    EXPECT_EQ(desktop.x.windows(MESSAGE_BOX).size(), 0u);
  }

  Desktop desktop;
};

// Every position and size beyond 32 bits, of both signs, and other entries
// beyond them: no assertion box, the window fitted to the screen.
TEST_F(StoreProgramTest, NumbersBeyond32BitsOpenTheWindowOnTheScreen) {
  std::ofstream(storePath()) << "[Location0]\nXpos=99999999999\nYpos=-99999999999\n"
                                "Width=99999999999\nHeight=-99999999999\n"
                                "[Common]\nQuitLastClosed=99999999999\nAutoSave=-99999999999\n"
                                "[Editor/GUI]\nFontSize=-99999999999\nWhiteSpace=99999999999\n"
                                "[Communication]\nService=99999999999\nDelay=-99999999999\n"
                                "BlockSend=99999999999\n";
  const RunningProgram control(VORLA_CONTROL_PROGRAM, {}, desktop.environment());
  const auto window = desktop.x.waitForWindow(MAIN_WINDOW, 20s);
  ASSERT_TRUE(window) << "no main window";
  const auto managed = [&] { return desktop.x.stacking() == std::vector{*window}; };
  EXPECT_TRUE(eventually(managed, 5s)) << desktop.x.stacking().size() << " windows";

  // Held at the bounds and fitted, the window lies whole on the screen, at
  // least 800 x 600. (The window manager may still place it elsewhere than
  // asked on a busy display.)
  WindowGeometry shown;
  const auto onScreen = [&] {
    shown = desktop.x.outerGeometry(*window);
    return shown.width >= 800 && shown.height >= 600 && shown.x >= 0 && shown.y >= 0 &&
           shown.x + shown.width <= SCREEN_WIDTH && shown.y + shown.height <= SCREEN_HEIGHT;
  };
  EXPECT_TRUE(eventually(onScreen, 5s))
      << shown.x << "," << shown.y << " " << shown.width << " x " << shown.height;
}

// A store saved in UTF-16 by another editor keeps its entries over several
// runs (the toolkit alone wrote it back in UTF-16 without its mark and read
// that as UTF-8 at the next start).
TEST_F(StoreProgramTest, Utf16StoreKeepsItsEntriesOverRuns) {
  const std::string document = desktop.home + "/recent.tmc";
  std::ofstream(document) << "";
  const std::string text = "[Common]\nQuitConfirm=0\n[Recent Files]\nfile0=" + document + "\n";
  std::string bytes = "\xff\xfe";
  for (const char c : text)
    bytes += std::string{c, '\0'};
  std::ofstream(storePath(), std::ios::binary) << bytes;

  for (int run = 1; run <= 2; ++run) {
    startAndQuit();
    const std::vector<std::string> saved = linesOf(readFile(storePath()));
    for (const std::string& line : {std::string("QuitConfirm=0"), "file0=" + document})
      EXPECT_NE(std::find(saved.begin(), saved.end(), line), saved.end())
          << "run " << run << " lost: " << line;
  }
}

struct DamagedStore {
  const char* name;
  std::function<std::string()> content;
};

void PrintTo(const DamagedStore& row, std::ostream* out) { *out << row.name; }

std::string randomBytes() {
  std::mt19937 generator(20240611);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(2000, '\0');
  std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<char>(byte(generator)); });
  return bytes;
}

const DamagedStore DAMAGED_STORES[] = {
    {"LinesThatAreNoKeyAndValue",
     [] {
       return std::string("[Common]\nthis is not a key value line\nAutoSave=0\n"
                          "[Editor/GUI\nFontSize=14\n");
     }},
    {"EntryWithoutName", [] { return std::string("[Common]\n=novalue\nAutoSave=0\n"); }},
    {"GroupFoundTwice",
     [] { return std::string("[Common]\nAutoSave=0\n[common]\nQuitConfirm=0\n=\n"); }},
    {"RandomBytes", randomBytes},
};

class DamagedStoreProgramTest : public StoreProgramTest,
                                public testing::WithParamInterface<DamagedStore> {};

// One message over the main window, none from the preferences dialog, none
// at quit; the program runs on and what it saves keeps the damaged lines.
TEST_P(DamagedStoreProgramTest, ShowsOneMessageOverTheMainWindow) {
  const std::string damaged = GetParam().content();
  std::ofstream(storePath(), std::ios::binary) << damaged;
  RunningProgram control(VORLA_CONTROL_PROGRAM, {}, desktop.environment());
  const auto window = desktop.x.waitForWindow(MAIN_WINDOW, 20s);
  ASSERT_TRUE(window) << "no main window";
  const auto box = desktop.x.waitForWindow(MESSAGE_BOX, 10s);
  ASSERT_TRUE(box) << "no message";
  EXPECT_EQ(desktop.x.transientFor(*box), window);
  const auto boxOnTop = [&] { return desktop.x.stacking() == std::vector{*window, *box}; };
  EXPECT_TRUE(eventually(boxOnTop, 5s)) << "the message is not alone above the main window";

  desktop.x.activate(*box);
  desktop.x.key("Return");
  const auto mainAlone = [&] { return desktop.x.stacking() == std::vector{*window}; };
  EXPECT_TRUE(eventually(mainAlone, 5s)) << desktop.x.stacking().size() << " windows";

  // The preferences dialog reads the store again.
  desktop.x.activate(*window);
  desktop.x.key("alt+e");
  desktop.x.key("e");
  const auto preferences = desktop.x.waitForWindow("^Preferences$", 10s);
  ASSERT_TRUE(preferences) << "no preferences dialog";
  desktop.x.activate(*preferences);
  desktop.x.key("Escape");
  EXPECT_TRUE(eventually(mainAlone, 5s)) << desktop.x.stacking().size() << " windows";
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(desktop.x.stacking(), std::vector{*window});

  desktop.x.activate(*window);
  desktop.x.key("ctrl+q");
  EXPECT_TRUE(eventually([&] { return !control.running(); }, 5s))
      << desktop.x.windows(MESSAGE_BOX).size() << " messages at quit";

  const std::vector<std::string> saved = linesOf(readFile(storePath()));
  for (const std::string& line : linesOf(damaged))
    EXPECT_NE(std::find(saved.begin(), saved.end(), line), saved.end()) << "lost: " << line;
}

INSTANTIATE_TEST_SUITE_P(Stores, DamagedStoreProgramTest, testing::ValuesIn(DAMAGED_STORES),
                         [](const testing::TestParamInfo<DamagedStore>& row) {
                           return std::string(row.param.name);
                         });

} // namespace
