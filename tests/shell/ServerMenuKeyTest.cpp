// Menu keys pressed in the log of the real vorlaServer, on an X server of its
// own with a window manager: the menus' keys win over the log's own.
#include "ProgramDriver.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

using namespace std::chrono_literals;

namespace {

const std::string CLIPBOARD = "clipboard before";

struct ServerKeyCase {
  const char* name;
  const char* key;
  std::optional<std::string> dialog; // title pattern of the window the key opens
  bool ends;                         // the program ends
  // Keys that would select the log's whole text, pressed after the command.
  std::vector<std::string> selectAll;
};

void PrintTo(const ServerKeyCase& keyCase, std::ostream* out) { *out << keyCase.name; }

const ServerKeyCase SERVER_KEY_CASES[] = {
    {"About", "ctrl+a", "^vorlaServer, ver\\. 1\\.00$", false, {}},
    {"ChangeService", "ctrl+i", "^IPC service change$", false, {}},
    {"ClearLog", "ctrl+e", {}, false, {"ctrl+Home", "ctrl+shift+End"}},
    {"Exit", "alt+x", {}, true, {}},
};

class ServerMenuKeyTest : public testing::TestWithParam<ServerKeyCase> {
protected:
  Desktop desktop;
};

TEST_P(ServerMenuKeyTest, KeyRunsItsMenuCommandInTheLog) {
  const ServerKeyCase& keyCase = GetParam();
  RunningProgram server(VORLA_SERVER_PROGRAM, {}, desktop.environment());
  const auto window = desktop.x.waitForWindow("^vorlaServer, ver\\. 1\\.00 \\[service", 30s);
  ASSERT_TRUE(window);
  desktop.x.activate(*window);
  const WindowGeometry frame = desktop.x.geometry(*window);
  desktop.x.click(frame.x + frame.width / 2, frame.y + frame.height / 2);
  desktop.x.setClipboard(CLIPBOARD);

  desktop.x.key(keyCase.key);
  if (keyCase.ends) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (server.running() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(server.running());
    return;
  }
  if (keyCase.dialog) {
    const auto dialog = desktop.x.waitForWindow(*keyCase.dialog, 10s);
    ASSERT_TRUE(dialog) << keyCase.key << " opened no " << *keyCase.dialog;
    desktop.x.key("Escape");
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!desktop.x.windows(*keyCase.dialog).empty() &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(desktop.x.windows(*keyCase.dialog).empty());
  }

  // The log selects nothing: a copy leaves the clipboard as it was.
  for (const std::string& name : keyCase.selectAll)
    desktop.x.key(name);
  desktop.x.key("ctrl+c");
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(desktop.x.clipboard(), CLIPBOARD);
  EXPECT_TRUE(server.running());
}

INSTANTIATE_TEST_SUITE_P(Keys, ServerMenuKeyTest, testing::ValuesIn(SERVER_KEY_CASES),
                         [](const testing::TestParamInfo<ServerKeyCase>& row) {
                           return std::string(row.param.name);
                         });

} // namespace
