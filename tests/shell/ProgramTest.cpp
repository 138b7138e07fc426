/*
 * Starts the real program as a separate process on a private X server and checks what a user would
 * see from outside: window titles, dialogs, exit statuses, the single-instance socket and the
 * configuration store written on quit. The Program fixture gives each test a fresh ProgramHome, a
 * temporary documents folder used as the working folder, and a PrivateDisplay. Processes declared
 * in a test body end before those members are destroyed. AtTheDesk adds a window manager and
 * drives keys, focus and the PRIMARY selection through xdotool and xclip.
 * HandOverDuringTheQuitQuestion builds on it to start a second instance while the first has its
 * save question open on quit.
 */
#include "ControlProcess.h"
#include "HelpBook.h"
#include "ProgramDriver.h"
#include "SliderDocument.h"
#include "TcpSink.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The limit for a first window to appear; the stopped-instance test also adds it as margin to the
// second start's own wait.
constexpr auto START_LIMIT = 20s;
// Anchored only at the start, so it matches the main window whatever document its title shows.
constexpr char MAIN_WINDOW[] = "^vorlaControl";
// The three blanks between the name and the bracket are part of the title and must match exactly,
// since the tests compare whole titles with EXPECT_EQ.
const std::string UNTITLED_TITLE = "vorlaControl   [ Untitled1.tmc ]";

// Builds the expected main-window title for a path as given. A path /d/here.tmc yields the name,
// three blanks, then "[ /d/here.tmc ]". Most callers pass absolute paths because the program shows
// documents that way.
std::string titleFor(const std::string& path) { return "vorlaControl   [ " + path + " ]"; }

// Writes a one-line comment naming the file, so every document has known content; untouched()
// later compares against exactly "// first.tmc\n". An existing file is overwritten, and the
// returned path is absolute only when folder is.
std::string writeDocument(const std::string& folder, const std::string& name) {
  const std::string path = folder + "/" + name;
  std::ofstream(path) << "// " << name << "\n";
  return path;
}

// Empty when the user has no passwd entry; the socket name built from it then has no login part.
std::string loginName() {
  const passwd* entry = getpwuid(getuid());
  return entry ? entry->pw_name : "";
}

// Each test has an X server of its own for the programs it starts.
class Program : public testing::Test {
protected:
  // The display name handed to every process and helper, so nothing reaches another test's server.
  std::string screen() const { return display.name(); }

  ProgramHome home;
  const std::string folder = makeTempDir("documents");
  // Declared last, so it is built after home and folder and destroyed before them.
  PrivateDisplay display;
};

} // namespace

TEST_F(Program, NoArgumentsOneUntitledWindow) {
  // The arguments are home, command-line arguments, working folder and display; a fifth argument
  // (see the test without a display) chooses another program.
  ControlProcess program(home, {}, folder, screen());
  const std::string window = program.waitWindow(MAIN_WINDOW, START_LIMIT);
  ASSERT_FALSE(window.empty()) << program.errorOutput();
  // The result is compared with the expected title, so a failure prints what the window was last
  // titled.
  EXPECT_EQ(waitTitle(screen(), window, UNTITLED_TITLE, 5s), UNTITLED_TITLE);
  EXPECT_EQ(program.windows(MAIN_WINDOW).size(), 1u);
  // No About window means the splash stays off by default.
  EXPECT_TRUE(program.windows("^About").empty());
}

// After Ctrl+Q, the exit status must be 0, and the store must hold a non-empty
// Common/CurrentLayout, a Location0 section and the opened document's absolute path as the first
// recent file.
TEST_F(Program, DocumentArgumentThenCtrlQStoresTheSession) {
  const std::string document = writeDocument(folder, "first.tmc");
  ControlProcess program(home, {document}, folder, screen());
  const std::string window = program.waitWindow(MAIN_WINDOW, START_LIMIT);
  ASSERT_FALSE(window.empty()) << program.errorOutput();
  EXPECT_EQ(waitTitle(screen(), window, titleFor(document), 5s), titleFor(document));

  pressKeys(screen(), window, "ctrl+q");
  const auto status = program.waitExit(10s);
  ASSERT_TRUE(status) << "still running after Ctrl+Q";
  EXPECT_EQ(*status, 0);
  const StoreContent store = readStore(home.store());
  ASSERT_TRUE(store.count("Common"));
  // Written as missing-or-empty inside EXPECT_FALSE, so an absent key fails the check instead of
  // making at() throw.
  EXPECT_FALSE(store.at("Common").count("CurrentLayout") == 0 ||
               store.at("Common").at("CurrentLayout").empty());
  EXPECT_TRUE(store.count("Location0"));
  ASSERT_TRUE(store.count("Recent Files"));
  EXPECT_EQ(store.at("Recent Files").at("file0"), document);
}

TEST_F(Program, RelativeArgumentOpensFromTheWorkingFolder) {
  const std::string document = writeDocument(folder, "here.tmc");
  // The bare name is resolved against the working folder; the title then shows the absolute path.
  ControlProcess program(home, {"here.tmc"}, folder, screen());
  const std::string window = program.waitWindow(MAIN_WINDOW, START_LIMIT);
  ASSERT_FALSE(window.empty()) << program.errorOutput();
  EXPECT_EQ(waitTitle(screen(), window, titleFor(document), 5s), titleFor(document));
}

TEST_F(Program, UnknownOptionShowsUsageAndTheUntitledPage) {
  // An unknown option must not stop the program: it still opens the untitled page and writes its
  // usage to standard error.
  ControlProcess program(home, {"-x"}, folder, screen());
  const std::string window = program.waitWindow(MAIN_WINDOW, START_LIMIT);
  ASSERT_FALSE(window.empty()) << program.errorOutput();
  EXPECT_EQ(waitTitle(screen(), window, UNTITLED_TITLE, 5s), UNTITLED_TITLE);
  const std::string errors = program.errorOutput();
  EXPECT_NE(errors.find("Usage:"), std::string::npos) << errors;
  EXPECT_NE(errors.find("input files"), std::string::npos) << errors;
}

// Where no X server runs, each program says so on its standard error and
// ends; the toolkit's box for it cannot open.
TEST(ProgramWithoutDisplay, SaysSoOnStandardErrorAndEnds) {
  // A display number at which no server is expected, so opening it fails.
  const std::string nowhere = ":65000";
  // Both programs are checked, and SCOPED_TRACE tags each failure with the program it came from.
  for (const std::string& path : {programPath(), std::string(VORLA_SERVER_PROGRAM)}) {
    SCOPED_TRACE(path);
    // A fresh home for each program, whose own folder also serves as the working folder.
    const ProgramHome home;
    ControlProcess program(home, {}, home.home, nowhere, path);
    const auto status = program.waitExit(START_LIMIT);
    ASSERT_TRUE(status) << "still running";
    EXPECT_NE(*status, 0);
    const std::string errors = program.errorOutput();
    EXPECT_NE(errors.find("Unable to initialize GTK+, is DISPLAY set properly?"), std::string::npos)
        << errors;
  }
}

TEST_F(Program, SplashBeforeTheMainWindowWhenSwitchedOn) {
  // Written before the start, so the program reads NoSplashScreen=0 and shows the splash.
  std::ofstream(home.store()) << "[Common]\nNoSplashScreen=0\n";
  ControlProcess program(home, {}, folder, screen());
  // Dots escaped and both ends anchored, so only a title of exactly "About..." matches.
  const std::string about = program.waitWindow("^About\\.\\.\\.$", START_LIMIT);
  ASSERT_FALSE(about.empty()) << program.errorOutput();
  EXPECT_TRUE(program.windows(MAIN_WINDOW).empty());
  // Return dismisses the splash; only then may the main window appear.
  pressKeys(screen(), about, "Return");
  EXPECT_FALSE(program.waitWindow(MAIN_WINDOW, 10s).empty());
  EXPECT_TRUE(program.windows("^About").empty());
}

// The first instance creates a socket named after the program and the login in its runtime folder.
// The second start, given a relative name containing a blank and run from another working folder,
// must hand over and end with status 0 within 5 s. The first instance then shows the absolute path
// within that other folder.
TEST_F(Program, SecondStartHandsOverAndEnds) {
  ControlProcess first(home, {}, folder, screen());
  const std::string window = first.waitWindow(MAIN_WINDOW, START_LIMIT);
  ASSERT_FALSE(window.empty()) << first.errorOutput();
  ASSERT_EQ(waitTitle(screen(), window, UNTITLED_TITLE, 5s), UNTITLED_TITLE);

  const std::string socket = home.runtime + "/vorlaControl" + loginName() + ".ipc.socket";
  struct stat info {};
  ASSERT_EQ(stat(socket.c_str(), &info), 0) << socket;
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  // Neither group nor other may have any permission bit on the socket.
  EXPECT_EQ(info.st_mode & (S_IRWXG | S_IRWXO), 0u);

  const std::string other = makeTempDir("elsewhere");
  const std::string document = writeDocument(other, "with blank.tmc");
  // Timed so a hand-over that succeeds only after some timeout still fails the check at 310.
  const auto start = std::chrono::steady_clock::now();
  ControlProcess second(home, {"with blank.tmc"}, other, screen());
  const auto status = second.waitExit(5s);
  ASSERT_TRUE(status) << "the second process did not end within 5 s";
  EXPECT_EQ(*status, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_EQ(waitTitle(screen(), window, titleFor(document), 5s), titleFor(document));
}

TEST_F(Program, OversizedHandOverStartsAFurtherInstance) {
  ControlProcess first(home, {}, folder, screen());
  const std::string window = first.waitWindow(MAIN_WINDOW, START_LIMIT);
  ASSERT_FALSE(window.empty()) << first.errorOutput();
  ASSERT_EQ(waitTitle(screen(), window, UNTITLED_TITLE, 5s), UNTITLED_TITLE);

  // Forty documents of 100-byte names: well over 4096 bytes once absolute.
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) {
    // Three digits, 93 'n' and ".tmc" make 100 bytes. The prefixes 100 to 139 keep the forty names
    // distinct, and the names alone total 4000 bytes before any folder is added.
    std::string name = std::to_string(100 + i) + std::string(93, 'n') + ".tmc";
    writeDocument(folder, name);
    names.push_back(name);
  }
  ControlProcess second(home, names, folder, screen());
  EXPECT_FALSE(second.waitWindow(MAIN_WINDOW, START_LIMIT).empty()) << second.errorOutput();
  // A limit of 0 checks, without waiting, that the second start is still running.
  EXPECT_FALSE(second.waitExit(0ms));
  // Read once rather than waited on: the first window must still show its untitled page.
  EXPECT_EQ(windowTitle(screen(), window), UNTITLED_TITLE);
}

// A running instance that answers nothing, as one stopped in a terminal or a
// debugger: the second start waits seconds, not the toolkit's ten minutes,
// then runs by itself. Resumed, the first opens nothing of it and takes the
// next start's documents.
TEST_F(Program, SecondStartBesideAStoppedInstanceStartsAFurtherInstance) {
  ControlProcess first(home, {}, folder, screen());
  const std::string window = first.waitWindow(MAIN_WINDOW, START_LIMIT);
  ASSERT_FALSE(window.empty()) << first.errorOutput();
  ASSERT_EQ(waitTitle(screen(), window, UNTITLED_TITLE, 5s), UNTITLED_TITLE);

  // SIGSTOP freezes the first instance, so it accepts nothing on its socket.
  ASSERT_EQ(kill(first.pid(), SIGSTOP), 0);
  const std::string document = writeDocument(folder, "second.tmc");
  const auto start = std::chrono::steady_clock::now();
  ControlProcess second(home, {document}, folder, screen());
  // The second start gets 15 s to give up on the stopped instance, plus the usual limit for its
  // own window.
  const std::string own = second.waitWindow(MAIN_WINDOW, 15s + START_LIMIT);
  const auto waited = std::chrono::steady_clock::now() - start;
  // Resumed before any assertion can end the test, so the first instance is never left stopped.
  kill(first.pid(), SIGCONT);
  ASSERT_FALSE(own.empty()) << "no window of the second start: " << second.errorOutput();
  EXPECT_LT(waited, 15s + START_LIMIT);
  EXPECT_EQ(waitTitle(screen(), own, titleFor(document), 5s), titleFor(document));

  const std::string third = writeDocument(folder, "third.tmc");
  // This start must go to the resumed first instance: its window, not the second's, is checked for
  // third.tmc.
  ControlProcess handing(home, {third}, folder, screen());
  const auto status = handing.waitExit(10s);
  ASSERT_TRUE(status) << "the resumed instance took no hand-over";
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(waitTitle(screen(), window, titleFor(third), 5s), titleFor(third));
  // Both earlier instances must still be running after the hand-over.
  EXPECT_FALSE(first.waitExit(0ms));
  EXPECT_FALSE(second.waitExit(0ms));
}

TEST_F(Program, HelpBookOfAppDirectoryAndHelpEndsWithTheLastWindow) {
  // An installed copy of the program with a book beside it.
  const std::string installed = makeTempDir("installed");
  const std::string program = installed + "/vorlaControl";
  fs::copy_file(programPath(), program);
  // Sets read, write and execute for the owner only, so the copy can be started.
  fs::permissions(program, fs::perms::owner_all);
  // One book sits beside the copied program and another in the folder named by AppDirectory in the
  // store; the help title shows which one was opened.
  writeHelpBook(installed + "/vorlaControl.htb", "Beside the program");
  const std::string appDirectory = makeTempDir("appdir");
  writeHelpBook(appDirectory + "/vorlaControl.htb", "Under AppDirectory");
  std::ofstream(home.store()) << "[Common]\nAppDirectory=" << appDirectory << "\n";

  ControlProcess running(home, {}, folder, screen(), program);
  const std::string window = running.waitWindow(MAIN_WINDOW, START_LIMIT);
  ASSERT_FALSE(window.empty()) << running.errorOutput();
  pressKeys(screen(), window, "F1");
  const std::string help = running.waitWindow("^Help", 10s);
  ASSERT_FALSE(help.empty()) << "F1 showed no help window";
  // find rather than equality, so extra text around the book title still passes.
  EXPECT_NE(waitTitle(screen(), help, "Help: Under AppDirectory", 5s).find("Under AppDirectory"),
            std::string::npos);

  // Ctrl+Q goes to the main window while the help window is open; the program must still end with
  // status 0.
  pressKeys(screen(), window, "ctrl+q");
  const auto status = running.waitExit(10s);
  ASSERT_TRUE(status) << "the help window kept the program running";
  EXPECT_EQ(*status, 0);
}

namespace {

// A desktop: openbox manages the display and the keys go wherever the
// program put the keyboard focus; nothing here focuses a window for them.
class AtTheDesk : public Program {
protected:
  // Starts the program and activates its main window as a click would.
  void start(const std::vector<std::string>& arguments) {
    // Kept in a pointer on the fixture, so tests can reach the program and it runs until the
    // fixture is destroyed.
    program = std::make_unique<ControlProcess>(home, arguments, folder, screen());
    window = program->waitWindow(MAIN_WINDOW, START_LIMIT);
    ASSERT_FALSE(window.empty()) << program->errorOutput();
    // --sync waits until the window manager has really activated the window, so the next keys
    // reach it.
    x({"windowactivate", "--sync", window});
  }

  // Runs xdotool on this test's display; the result is its standard output, empty when it failed.
  std::string x(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xdotool");
    return runCommand(arguments, environment);
  }

  // Starts a second instance with a name relative to folder. It must end with status 0, and the
  // first window must show the document's full path.
  void handOver(const std::string& document) {
    ControlProcess second(home, {document}, folder, screen());
    const auto status = second.waitExit(10s);
    ASSERT_TRUE(status) << "the second start did not end";
    EXPECT_EQ(*status, 0);
    ASSERT_EQ(waitTitle(screen(), window, titleFor(folder + "/" + document), 5s),
              titleFor(folder + "/" + document));
  }

  // Types text at the focus and selects it back to the line start: the
  // selection then holds what reached the page.
  std::string typedText(const std::string& text) {
    // A 30 ms delay between keystrokes, so each key arrives as a separate event.
    x({"type", "--delay", "30", text});
    x({"key", "shift+Home"});
    // Gives the program time to take the PRIMARY selection before xclip reads it.
    std::this_thread::sleep_for(200ms);
    return runCommand({"xclip", "-o", "-selection", "primary"}, environment);
  }

  // Built after the base members, so display already exists. The window manager that follows runs
  // before any test body starts the program.
  const Environment environment = displayEnvironment(screen());
  WindowManager manager{screen()};
  std::unique_ptr<ControlProcess> program;
  std::string window;
};

} // namespace

TEST_F(AtTheDesk, TypingAfterNewGoesIntoTheNewPage) {
  start({writeDocument(folder, "first.tmc")});
  // The window manager is what lets Ctrl+N reach the window activated in start().
  x({"key", "ctrl+n"});
  ASSERT_EQ(waitTitle(screen(), window, "vorlaControl   [ Untitled2.tmc ]", 5s),
            "vorlaControl   [ Untitled2.tmc ]");
  EXPECT_EQ(typedText("after new"), "after new");
  // The " * " marks the page as modified, proving the text reached Untitled2 and not another page.
  EXPECT_EQ(waitTitle(screen(), window, "vorlaControl   [ Untitled2.tmc * ]", 5s),
            "vorlaControl   [ Untitled2.tmc * ]");
  // Accelerators work again: a second New.
  x({"key", "ctrl+n"});
  EXPECT_EQ(waitTitle(screen(), window, "vorlaControl   [ Untitled3.tmc ]", 5s),
            "vorlaControl   [ Untitled3.tmc ]");
}

TEST_F(AtTheDesk, TypingAfterAHandedOverOpenGoesIntoTheOpenedPage) {
  start({writeDocument(folder, "first.tmc")});
  writeDocument(folder, "second.tmc");
  handOver("second.tmc");
  EXPECT_EQ(typedText("after open"), "after open");
}

TEST_F(AtTheDesk, TypingAfterARecentFileGoesIntoItsPage) {
  const std::string recent = writeDocument(folder, "recent.tmc");
  std::ofstream(home.store()) << "[Recent Files]\nfile0=" << recent << "\n";
  start({writeDocument(folder, "first.tmc")});
  // File menu, second recent entry (the started document is the first).
  x({"key", "alt+f"});
  // Gives the File menu time to open before the mnemonic 2 chooses the second recent entry.
  std::this_thread::sleep_for(300ms);
  x({"key", "2"});
  ASSERT_EQ(waitTitle(screen(), window, titleFor(recent), 5s), titleFor(recent));
  EXPECT_EQ(typedText("after recent"), "after recent");
}

TEST_F(AtTheDesk, TypingAfterThePanelClosedGoesIntoThePage) {
  const TcpSink peer;
  // Host and Service point the Run at the local sink, and QuitConfirm=0 switches off the question
  // on quit.
  std::ofstream(home.store()) << "[Communication]\nHost=127.0.0.1\nService=" << peer.port()
                              << "\n[Common]\nQuitConfirm=0\n";
  const std::string document = folder + "/slider.tmc";
  std::ofstream(document) << SLIDER_DOCUMENT;
  start({document});
  x({"key", "F5"});
  const std::string panel = program->waitWindow("^Run$", 20s);
  ASSERT_FALSE(panel.empty()) << program->errorOutput();
  // The panel is activated so Escape reaches it and not the main window.
  x({"windowactivate", "--sync", panel});
  x({"key", "Escape"});
  // Polls up to 50 times at 100 ms, about 5 s, for the panel to close.
  for (int i = 0; i < 50 && !program->windows("^Run$").empty(); ++i)
    std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(program->windows("^Run$").empty()) << "the panel is still open";
  EXPECT_EQ(typedText("after panel"), "after panel");
}

// A file named like an untitled page, opened again by a second start while
// another page is current: the running instance keeps going.
TEST_F(AtTheDesk, SecondStartOfAFileNamedUntitledKeepsTheProgramRunning) {
  start({writeDocument(folder, "b.tmc"), writeDocument(folder, "Untitled5.tmc")});
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    handOver("b.tmc");
    handOver("Untitled5.tmc");
    x({"key", "ctrl+i"});
    ASSERT_FALSE(program->waitWindow("^Properties$", 5s).empty()) << program->errorOutput();
    x({"key", "Return"});
    // Waits half a second, so an end that comes shortly after the dialog closes is still caught.
    EXPECT_FALSE(program->waitExit(500ms)) << program->errorOutput();
  }
}

namespace {

constexpr char QUESTION[] = "^vorlaControl$"; // a message box: the program's name alone

// Untitled1 typed in and its save question open through Ctrl+Q, when a second
// start brings first.tmc.
class HandOverDuringTheQuitQuestion : public AtTheDesk {
protected:
  // Types into Untitled1, presses Ctrl+Q and waits for the save question, then starts a second
  // instance with first.tmc. Within 3 s no second question may appear, and the second start must
  // still be running.
  void openQuestionAndStartSecond() {
    start({});
    typedText("typed");
    ASSERT_EQ(waitTitle(screen(), window, "vorlaControl   [ Untitled1.tmc * ]", 5s),
              "vorlaControl   [ Untitled1.tmc * ]");
    x({"key", "ctrl+q"});
    question = program->waitWindow(QUESTION, 10s);
    ASSERT_FALSE(question.empty()) << "Ctrl+Q asked nothing";
    second = std::make_unique<ControlProcess>(home, std::vector<std::string>{"first.tmc"}, folder,
                                              screen());
    // eventually holds only if two or more windows carry the bare program name, which would mean a
    // second question opened over the first.
    EXPECT_FALSE(eventually([this] { return program->windows(QUESTION).size() > 1; }, 3s))
        << "the hand-over asked a question of its own over the open one";
    const auto ended = second->waitExit(0ms);
    EXPECT_FALSE(ended) << "the second start ended while the question was open, status "
                        << ended.value_or(-1) << ": " << second->errorOutput();
  }

  // Activates the dialog first, since keys go only where focus is and nothing else moves it there.
  void answer(const std::string& dialog, const std::string& keys) {
    x({"windowactivate", "--sync", dialog});
    x({"key", keys});
  }

  // Both the content and the modification time must match what writeDocument left, so a save
  // writing identical bytes still counts as touched.
  bool untouched() const {
    std::ifstream in(document, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes == "// first.tmc\n" && fs::last_write_time(document) == written;
  }

  // Written while the fixture is built, before any program starts, and its time is taken on the
  // next line.
  const std::string document = writeDocument(folder, "first.tmc");
  const fs::file_time_type written = fs::last_write_time(document);
  std::string question;
  std::unique_ptr<ControlProcess> second;
};

} // namespace

// Cancel: the program goes on and takes first.tmc; opening it over the
// modified Untitled1 asks about Untitled1 again, one question at a time.
TEST_F(HandOverDuringTheQuitQuestion, CancelThenTheRunningInstanceOpensTheDocument) {
  openQuestionAndStartSecond();
  // Escape cancels the quit; the program keeps running and goes on with the pending hand-over.
  answer(question, "Escape");
  ASSERT_TRUE(eventually(
      [this] {
        const std::vector<std::string> open = program->windows(QUESTION);
        // Checks that this particular question is gone rather than counting windows, since the
        // next question may already have opened.
        return std::find(open.begin(), open.end(), question) == open.end();
      },
      5s))
      << "Cancel left the question open";
  std::vector<std::string> questions;
  ASSERT_TRUE(eventually(
      [&] {
        questions = program->windows(QUESTION);
        // Exactly one question: the hand-over asks about Untitled1 once, not once per request.
        return questions.size() == 1;
      },
      5s))
      << "opening first.tmc over the modified page asked " << questions.size() << " questions";
  EXPECT_EQ(windowTitle(screen(), window), "vorlaControl   [ Untitled1.tmc * ]");
  // Alt+N answers No, discarding Untitled1 so first.tmc opens in its place.
  answer(questions.front(), "alt+n");
  EXPECT_EQ(waitTitle(screen(), window, titleFor(document), 5s), titleFor(document));
  const auto status = second->waitExit(5s);
  ASSERT_TRUE(status) << "the second start did not end";
  EXPECT_EQ(*status, 0);
  EXPECT_TRUE(program->windows(QUESTION).empty());
  EXPECT_TRUE(untouched());
}

// No: the program ends without touching first.tmc, and the second start
// opens it as a program of its own.
TEST_F(HandOverDuringTheQuitQuestion, NoEndsTheProgramAndTheSecondStartOpensTheDocument) {
  openQuestionAndStartSecond();
  // No to the quit question ends the program. The second start, whose hand-over was never taken,
  // must then open first.tmc itself.
  answer(question, "alt+n");
  const auto status = program->waitExit(10s);
  ASSERT_TRUE(status) << "the program did not end after No";
  EXPECT_EQ(*status, 0);
  const std::string own = second->waitWindow(MAIN_WINDOW, START_LIMIT);
  ASSERT_FALSE(own.empty()) << second->errorOutput();
  EXPECT_EQ(waitTitle(screen(), own, titleFor(document), 5s), titleFor(document));
  EXPECT_TRUE(untouched());
}
