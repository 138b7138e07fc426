// Menu keys pressed in the editor of the real vorlaControl, on an X server of
// its own with a window manager: the clipboard, the saved document and the
// window title show what they did.
#include "ProgramDriver.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Typed text or an xdotool key name.
struct Step {
  enum { type, key } kind;
  std::string text;
};

Step typed(const std::string& text) { return {Step::type, text}; }
Step key(const std::string& name) { return {Step::key, name}; }

struct KeyCase {
  const char* name;
  std::vector<std::string> documents; // opened in this order; the first is shown
  std::optional<std::string> clipboardBefore;
  std::vector<Step> steps;
  // What the steps leave: the first document as Ctrl+S saves it, the
  // clipboard, the document shown in the title.
  std::optional<std::string> saved = {};
  std::optional<std::string> clipboard = {};
  std::optional<size_t> shownDocument = {};
};

void PrintTo(const KeyCase& keyCase, std::ostream* out) { *out << keyCase.name; }

const KeyCase KEY_CASES[] = {
    {"Copy", {""}, {}, {typed("hello world"), key("shift+Home"), key("ctrl+c")}, {}, "hello world"},
    {"Cut",
     {""},
     {},
     {typed("hello world"), key("shift+Home"), key("ctrl+x"), typed("!")},
     "!",
     "hello world"},
    {"Paste", {"start\n"}, "pasted", {key("ctrl+v")}, "pastedstart\n"},
    {"Undo", {"start\n"}, {}, {typed("a"), key("ctrl+z"), typed("Z")}, "Zstart\n"},
    // Two typing actions, both undone, the first one redone.
    {"Redo",
     {"start\n"},
     {},
     {typed("a"), key("Left"), typed("b"), key("ctrl+z"), key("ctrl+z"), key("ctrl+y"), typed("Z")},
     "aZstart\n"},
    {"SelectAll", {"one\ntwo\n"}, {}, {key("ctrl+a"), typed("X")}, "X"},
    {"SelectLine", {"one\ntwo\n"}, {}, {key("ctrl+l"), typed("X")}, "Xtwo\n"},
    {"ToggleBookmark",
     {"one\ntwo\nthree\n"},
     {},
     {key("Down"), key("ctrl+d"), key("ctrl+Home"), key("ctrl+b"), typed("X")},
     "one\nXtwo\nthree\n"},
    // The folded lines are skipped by the caret.
    {"ToggleFold",
     {"a {\nb\n}\nc\n"},
     {},
     {key("Down"), key("ctrl+t"), key("ctrl+Home"), key("Down"), typed("X")},
     "a {\nb\n}\nXc\n"},
    {"IndentIncrease", {"start\n"}, {}, {key("Tab")}, "    start\n"},
    {"IndentDecrease", {"        start\n"}, {}, {key("shift+Tab")}, "    start\n"},
    {"NextPage", {"first\n", "second\n", "third\n"}, {}, {key("ctrl+Tab")}, {}, {}, 1},
    {"PreviousPage", {"first\n", "second\n", "third\n"}, {}, {key("ctrl+shift+Tab")}, {}, {}, 2},
    // Plain editing keys, and removed keys that no menu carries (lower and
    // upper case, line delete, line copy, duplicate) on a selection.
    {"TypingAndUnboundKeys",
     {"Abc\n"},
     {},
     {typed("xy"), key("BackSpace"), key("Return"), typed("z"), key("Left"), key("shift+End"),
      key("ctrl+u"), key("ctrl+shift+l"), key("ctrl+shift+t"), key("ctrl+shift+d"), key("End"),
      typed("!")},
     "x\nzAbc!\n"},
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Polls until check holds; the last value seen either way.
std::string waitFor(const std::function<std::string()>& read, const std::string& expected,
                    std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::string seen = read();
  while (seen != expected && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(100ms);
    seen = read();
  }
  return seen;
}

std::string titleOf(const std::string& path) { return "vorlaControl   [ " + path + " ]"; }

class MenuKeyProgramTest : public testing::TestWithParam<KeyCase> {
protected:
  Desktop desktop;
};

TEST_P(MenuKeyProgramTest, KeyRunsItsMenuCommandInTheEditor) {
  const KeyCase& keyCase = GetParam();
  std::vector<std::string> paths;
  for (size_t i = 0; i < keyCase.documents.size(); ++i) {
    paths.push_back(desktop.home + "/doc" + std::to_string(i) + ".tmc");
    std::ofstream(paths.back(), std::ios::binary) << keyCase.documents[i];
  }
  if (keyCase.clipboardBefore)
    desktop.x.setClipboard(*keyCase.clipboardBefore);

  const RunningProgram control(VORLA_CONTROL_PROGRAM, paths, desktop.environment());
  const auto window = desktop.x.waitForWindow("^vorlaControl", 30s);
  ASSERT_TRUE(window);
  const auto title = [&] { return desktop.x.title(*window); };
  ASSERT_EQ(waitFor(title, titleOf(paths.front()), 10s), titleOf(paths.front()));
  desktop.x.activate(*window);

  for (const Step& step : keyCase.steps) {
    if (step.kind == Step::type)
      desktop.x.type(step.text);
    else
      desktop.x.key(step.text);
  }

  if (keyCase.clipboard) {
    EXPECT_EQ(waitFor([&] { return desktop.x.clipboard(); }, *keyCase.clipboard, 5s),
              *keyCase.clipboard);
  }
  if (keyCase.shownDocument) {
    const std::string shown = titleOf(paths.at(*keyCase.shownDocument));
    EXPECT_EQ(waitFor(title, shown, 5s), shown);
  }
  if (keyCase.saved) {
    desktop.x.key("ctrl+s");
    const std::string& path = paths.front();
    EXPECT_EQ(waitFor([&] { return readFile(path); }, *keyCase.saved, 5s), *keyCase.saved);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuKeyProgramTest, testing::ValuesIn(KEY_CASES),
                         [](const testing::TestParamInfo<KeyCase>& row) {
                           return std::string(row.param.name);
                         });

} // namespace
