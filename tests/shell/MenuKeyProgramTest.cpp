// Menu keys pressed in the editor of the real vorlaControl, on an X server of
// its own with a window manager: the clipboard, the saved document, the
// window title and the printed file show what they did.
#include "ProgramDriver.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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
    // Del runs Edit > Delete on a selection; without one, where Delete is
    // disabled, the editor deletes the next character.
    {"Delete", {"abc\n"}, {}, {key("shift+Right"), key("shift+Right"), key("Delete")}, "c\n"},
    {"DeleteWithoutSelection", {"abc\n"}, {}, {key("Delete"), key("Delete")}, "c\n"},
    // The key of a disabled item changes nothing: the editor keeps the focus.
    {"NextPageOfTheOnlyPage", {"start\n"}, {}, {key("ctrl+Tab"), typed("X")}, "Xstart\n"},
    {"IndentIncrease", {"start\n"}, {}, {key("Tab")}, "    start\n"},
    {"IndentDecrease", {"        start\n"}, {}, {key("shift+Tab")}, "    start\n"},
    {"NextPage", {"first\n", "second\n", "third\n"}, {}, {key("ctrl+Tab")}, {}, {}, 1},
    {"PreviousPage", {"first\n", "second\n", "third\n"}, {}, {key("ctrl+shift+Tab")}, {}, {}, 2},
    // A Run that fails leaves the focus on the message board.
    {"NextPageFromTheBoard", {"first\n", "second\n"}, {}, {key("F5"), key("ctrl+Tab")}, {}, {}, 1},
    {"PreviousPageFromTheBoard",
     {"first\n", "second\n", "third\n"},
     {},
     {key("F5"), key("ctrl+shift+Tab")},
     {},
     {},
     2},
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

// The words of a PDF with their boxes, in points, as pdftotext reads them.
struct PdfWord {
  std::string text;
  double left, top, right, bottom;
};

struct PdfPage {
  double width, height;
  std::vector<PdfWord> words;
};

std::vector<PdfPage> pdfWords(const std::string& path) {
  const std::string html = runCommand({"pdftotext", "-bbox", path, "-"}, {});
  static const std::regex page(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
  static const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::vector<PdfPage> pages;
  std::istringstream lines(html);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_search(line, match, page))
      pages.push_back({std::stod(match[1]), std::stod(match[2]), {}});
    else if (std::regex_search(line, match, word) && !pages.empty())
      pages.back().words.push_back({match[5], std::stod(match[1]), std::stod(match[2]),
                                    std::stod(match[3]), std::stod(match[4])});
  }
  return pages;
}

// The lines of text of a PDF as pdftotext lays them out, blanks folded, empty
// lines left out.
std::vector<std::string> pdfLines(const std::string& path) {
  std::istringstream text(runCommand({"pdftotext", "-layout", path, "-"}, {}));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) {
    std::istringstream words(line);
    std::string folded;
    for (std::string word; words >> word;)
      folded += (folded.empty() ? "" : " ") + word;
    if (!folded.empty())
      lines.push_back(folded);
  }
  return lines;
}

// Prints a document through the real print dialog: without a print server
// the first printer is Print to File, which writes the page as a PDF into the
// documents folder.
class PrintProgramTest : public testing::Test {
protected:
  enum class From { menu, preview };

  // Opens the document, prints it from the menu (Ctrl+P) or from the print
  // preview's Print button (Ctrl+Shift+P, Return), then Down and Return in the
  // print dialog; the PDF once it is complete, empty when none came.
  std::string printToFile(const std::string& document, From from) {
    const std::string path = desktop.home + "/doc.tmc";
    std::ofstream(path, std::ios::binary) << document;
    const std::string output = desktop.home + "/Documents/output.pdf";
    std::filesystem::create_directories(desktop.home + "/Documents");
    Environment environment = desktop.environment();
    std::ofstream(environment["XDG_CONFIG_HOME"] + "/user-dirs.dirs")
        << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
    environment["CUPS_SERVER"] = desktop.home + "/run/no-print-server";

    control.emplace(VORLA_CONTROL_PROGRAM, std::vector<std::string>{path}, environment);
    if (!activate("^vorlaControl   \\[ .*doc\\.tmc \\]$"))
      return "";
    if (from == From::preview) {
      desktop.x.key("ctrl+shift+p");
      if (!activate("^Print Preview$"))
        return "";
      desktop.x.key("Return"); // the Print button has the focus
    } else {
      desktop.x.key("ctrl+p");
    }
    if (!activate("^Print$"))
      return "";
    desktop.x.key("Down");
    desktop.x.key("Return");

    // The file is complete once it reads as a PDF.
    const auto complete = [&] { return pdfPages(output) > 0 ? "complete" : ""; };
    return waitFor(complete, "complete", 10s) == "complete" ? output : "";
  }

  // Waits for the window whose whole title matches and activates it; false
  // when none came.
  bool activate(const std::string& title) {
    const auto window = desktop.x.waitForWindow(title, 30s);
    EXPECT_TRUE(window) << "no window " << title;
    if (window)
      desktop.x.activate(*window);
    return window.has_value();
  }

  // The pages of a PDF as pdfinfo counts them; 0 when it cannot read one.
  static int pdfPages(const std::string& path) {
    static const std::regex pages(R"re(Pages:\s+([0-9]+))re");
    if (!std::filesystem::exists(path))
      return 0;
    const std::string info = runCommand({"pdfinfo", path}, {});
    std::smatch match;
    return std::regex_search(info, match, pages) ? std::stoi(match[1]) : 0;
  }

  Desktop desktop;
  std::optional<RunningProgram> control;
};

TEST_F(PrintProgramTest, PrintToFileNumbersEachLineBesideItInsideTheMargins) {
  const int lineCount = 70; // two pages
  std::string document;
  std::vector<std::string> expected;
  for (int line = 1; line <= lineCount; ++line) {
    const std::string text = "datatable { int i" + std::to_string(line) + " [0 : 100] = 1; }";
    document += (line > 1 ? "\n" : "") + text;
    expected.push_back(std::to_string(line) + " " + text);
  }
  const std::string output = printToFile(document, From::menu);
  ASSERT_FALSE(output.empty()) << "no PDF was printed";
  EXPECT_EQ(pdfLines(output), expected);

  // Every word within the text area, 75 and 94 screen pixels from the edges,
  // give or take a hundredth of a point.
  const std::vector<PdfPage> pages = pdfWords(output);
  ASSERT_EQ(pages.size(), 2u);
  const double pointsPerPixel = 72.0 / 96;
  const double left = 75 * pointsPerPixel - 0.01;
  const double top = 94 * pointsPerPixel - 0.01;
  std::vector<std::string> outside;
  for (const PdfPage& page : pages)
    for (const PdfWord& word : page.words)
      if (word.left < left || word.right > page.width - left || word.top < top ||
          word.bottom > page.height - top)
        outside.push_back(word.text);
  EXPECT_EQ(outside, std::vector<std::string>());
}

// As other editors print it: one empty page, without the toolkit's assertion
// box (a window of the program's bare name) over the main window.
TEST_F(PrintProgramTest, EmptyDocumentPrintsAsOneEmptyPage) {
  for (const From from : {From::menu, From::preview}) {
    SCOPED_TRACE(from == From::menu ? "from the menu" : "from the preview");
    const std::string output = printToFile("", from);
    EXPECT_TRUE(desktop.x.windows("^vorlaControl$").empty()) << "the assertion box is open";
    EXPECT_EQ(pdfPages(output), 1) << "no PDF was printed";
    EXPECT_EQ(pdfLines(output), std::vector<std::string>());
    control.reset();
    std::filesystem::remove(output);
  }
}

} // namespace
