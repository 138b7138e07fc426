// Notices that the real vorlaControl raises while it starts, on an X server of
// its own with a window manager: they open over the main window, one at a
// time.
#include "ProgramDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

const std::string NOTICE = "^vorlaControl$";
const std::string STORE_MESSAGE = "^vorlaControl Error$";

// Documents named on the command line that do not exist: each notice waits
// until the main window is on the screen and stands alone above it; the
// document that exists is open.
TEST(StartNoticeProgramTest, MissingDocumentsAreReportedOverTheMainWindow) {
  Desktop desktop;
  const std::string folder = desktop.home + "/folder";
  std::filesystem::create_directory(folder);
  const std::string document = desktop.home + "/present.tmc";
  std::ofstream(document) << "mastergui\n";
  const RunningProgram control(VORLA_CONTROL_PROGRAM,
                               {desktop.home + "/missing.tmc", folder, document},
                               desktop.environment());

  for (const std::string& missing : {desktop.home + "/missing.tmc", folder}) {
    const auto box = desktop.x.waitForWindow(NOTICE, 20s);
    ASSERT_TRUE(box) << "no notice for " << missing;
    const auto window = desktop.x.waitForWindow("^vorlaControl   \\[ .* \\]$", 5s);
    ASSERT_TRUE(window) << "the notice for " << missing << " came before the main window";
    EXPECT_EQ(desktop.x.transientFor(*box), window);
    const auto boxOnTop = [&] { return desktop.x.stacking() == std::vector{*window, *box}; };
    EXPECT_TRUE(eventually(boxOnTop, 5s)) << "the notice is not alone above the main window";
    desktop.x.activate(*box);
    desktop.x.key("Return");
    EXPECT_TRUE(eventually(
        [&] {
          return desktop.x.windows(NOTICE).empty() || desktop.x.windows(NOTICE).front() != *box;
        },
        5s));
  }
  const auto opened = desktop.x.waitForWindow("^vorlaControl   \\[ " + document + " \\]$", 5s);
  EXPECT_TRUE(opened) << "the document that exists is not open";
  EXPECT_TRUE(eventually([&] { return desktop.x.windows(NOTICE).empty(); }, 5s));
}

// A damaged store and a missing document: the store's message first, then the
// notice, never one box over the other.
TEST(StartNoticeProgramTest, StoreMessageAndNoticeOpenOneAfterTheOther) {
  Desktop desktop;
  std::ofstream(desktop.home + "/.vorlaControl") << "[Common]\nthis is no key value line\n";
  const RunningProgram control(VORLA_CONTROL_PROGRAM, {desktop.home + "/missing.tmc"},
                               desktop.environment());

  const auto message = desktop.x.waitForWindow(STORE_MESSAGE, 20s);
  ASSERT_TRUE(message) << "no store message";
  // Shown a while, the store's message stays the only box.
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(desktop.x.windows(NOTICE).empty()) << "the notice opened over the store message";
  desktop.x.activate(*message);
  desktop.x.key("Return");

  const auto notice = desktop.x.waitForWindow(NOTICE, 10s);
  ASSERT_TRUE(notice) << "no notice after the store message";
  EXPECT_TRUE(desktop.x.windows(STORE_MESSAGE).empty());
  desktop.x.activate(*notice);
  desktop.x.key("Return");
  EXPECT_TRUE(eventually([&] { return desktop.x.windows(NOTICE).empty(); }, 5s));
}

// A help book that is no archive: its notice names it, over the main window;
// Help then opens the help window and nothing else.
TEST(StartNoticeProgramTest, DamagedHelpBookIsReportedOverTheMainWindow) {
  Desktop desktop;
  const std::string folder = desktop.home + "/application";
  std::filesystem::create_directory(folder);
  std::ofstream(folder + "/vorlaControl.htb") << "no archive";
  std::ofstream(desktop.home + "/.vorlaControl") << "[Common]\nAppDirectory=" << folder << "\n";
  const RunningProgram control(VORLA_CONTROL_PROGRAM, {}, desktop.environment());

  const auto box = desktop.x.waitForWindow(NOTICE, 20s);
  ASSERT_TRUE(box) << "no notice";
  const auto window = desktop.x.waitForWindow("^vorlaControl   \\[ Untitled1\\.tmc \\]$", 5s);
  ASSERT_TRUE(window) << "the notice came before the main window";
  EXPECT_EQ(desktop.x.transientFor(*box), window);
  EXPECT_TRUE(desktop.x.windows(STORE_MESSAGE).empty());
  desktop.x.activate(*box);
  desktop.x.key("Return");
  EXPECT_TRUE(eventually([&] { return desktop.x.windows(NOTICE).empty(); }, 5s));

  desktop.x.activate(*window);
  desktop.x.key("F1");
  EXPECT_TRUE(desktop.x.waitForWindow("^Help$", 10s)) << "no help window";
  EXPECT_TRUE(desktop.x.windows(NOTICE).empty());
  EXPECT_TRUE(desktop.x.windows(STORE_MESSAGE).empty());
}

} // namespace
