#include "ControlProcess.h"
#include "HelpBook.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr auto START_LIMIT = 20s;
constexpr char MAIN_WINDOW[] = "^vorlaControl";
const std::string UNTITLED_TITLE = "vorlaControl   [ Untitled1.tmc ]";

std::string titleFor(const std::string& path) { return "vorlaControl   [ " + path + " ]"; }

std::string writeDocument(const std::string& folder, const std::string& name) {
  const std::string path = folder + "/" + name;
  std::ofstream(path) << "// " << name << "\n";
  return path;
}

std::string loginName() {
  const passwd* entry = getpwuid(getuid());
  return entry ? entry->pw_name : "";
}

class Program : public testing::Test {
protected:
  ProgramHome home;
  const std::string folder = makeTempDir("documents");
};

} // namespace

TEST_F(Program, NoArgumentsOneUntitledWindow) {
  ControlProcess program(home, {}, folder);
  const std::string window = program.waitWindow(MAIN_WINDOW, START_LIMIT);
  ASSERT_FALSE(window.empty()) << program.errorOutput();
  EXPECT_EQ(waitTitle(window, UNTITLED_TITLE, 5s), UNTITLED_TITLE);
  EXPECT_EQ(program.windows(MAIN_WINDOW).size(), 1u);
  EXPECT_TRUE(program.windows("^About").empty());
}

TEST_F(Program, DocumentArgumentThenCtrlQStoresTheSession) {
  const std::string document = writeDocument(folder, "first.tmc");
  ControlProcess program(home, {document}, folder);
  const std::string window = program.waitWindow(MAIN_WINDOW, START_LIMIT);
  ASSERT_FALSE(window.empty()) << program.errorOutput();
  EXPECT_EQ(waitTitle(window, titleFor(document), 5s), titleFor(document));

  pressKeys(window, "ctrl+q");
  const auto status = program.waitExit(10s);
  ASSERT_TRUE(status) << "still running after Ctrl+Q";
  EXPECT_EQ(*status, 0);
  const StoreContent store = readStore(home.store());
  ASSERT_TRUE(store.count("Common"));
  EXPECT_FALSE(store.at("Common").count("CurrentLayout") == 0 ||
               store.at("Common").at("CurrentLayout").empty());
  EXPECT_TRUE(store.count("Location0"));
  ASSERT_TRUE(store.count("Recent Files"));
  EXPECT_EQ(store.at("Recent Files").at("file0"), document);
}

TEST_F(Program, RelativeArgumentOpensFromTheWorkingFolder) {
  const std::string document = writeDocument(folder, "here.tmc");
  ControlProcess program(home, {"here.tmc"}, folder);
  const std::string window = program.waitWindow(MAIN_WINDOW, START_LIMIT);
  ASSERT_FALSE(window.empty()) << program.errorOutput();
  EXPECT_EQ(waitTitle(window, titleFor(document), 5s), titleFor(document));
}

TEST_F(Program, UnknownOptionShowsUsageAndTheUntitledPage) {
  ControlProcess program(home, {"-x"}, folder);
  const std::string window = program.waitWindow(MAIN_WINDOW, START_LIMIT);
  ASSERT_FALSE(window.empty()) << program.errorOutput();
  EXPECT_EQ(waitTitle(window, UNTITLED_TITLE, 5s), UNTITLED_TITLE);
  const std::string errors = program.errorOutput();
  EXPECT_NE(errors.find("Usage:"), std::string::npos) << errors;
  EXPECT_NE(errors.find("input files"), std::string::npos) << errors;
}

TEST_F(Program, SplashBeforeTheMainWindowWhenSwitchedOn) {
  std::ofstream(home.store()) << "[Common]\nNoSplashScreen=0\n";
  ControlProcess program(home, {}, folder);
  const std::string about = program.waitWindow("^About\\.\\.\\.$", START_LIMIT);
  ASSERT_FALSE(about.empty()) << program.errorOutput();
  EXPECT_TRUE(program.windows(MAIN_WINDOW).empty());
  pressKeys(about, "Return");
  EXPECT_FALSE(program.waitWindow(MAIN_WINDOW, 10s).empty());
  EXPECT_TRUE(program.windows("^About").empty());
}

TEST_F(Program, SecondStartHandsOverAndEnds) {
  ControlProcess first(home, {}, folder);
  const std::string window = first.waitWindow(MAIN_WINDOW, START_LIMIT);
  ASSERT_FALSE(window.empty()) << first.errorOutput();
  ASSERT_EQ(waitTitle(window, UNTITLED_TITLE, 5s), UNTITLED_TITLE);

  const std::string socket = home.runtime + "/vorlaControl" + loginName() + ".ipc.socket";
  struct stat info {};
  ASSERT_EQ(stat(socket.c_str(), &info), 0) << socket;
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  EXPECT_EQ(info.st_mode & (S_IRWXG | S_IRWXO), 0u);

  const std::string other = makeTempDir("elsewhere");
  const std::string document = writeDocument(other, "with blank.tmc");
  const auto start = std::chrono::steady_clock::now();
  ControlProcess second(home, {"with blank.tmc"}, other);
  const auto status = second.waitExit(5s);
  ASSERT_TRUE(status) << "the second process did not end within 5 s";
  EXPECT_EQ(*status, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_EQ(waitTitle(window, titleFor(document), 5s), titleFor(document));
}

TEST_F(Program, OversizedHandOverStartsAFurtherInstance) {
  ControlProcess first(home, {}, folder);
  const std::string window = first.waitWindow(MAIN_WINDOW, START_LIMIT);
  ASSERT_FALSE(window.empty()) << first.errorOutput();
  ASSERT_EQ(waitTitle(window, UNTITLED_TITLE, 5s), UNTITLED_TITLE);

  // Forty documents of 100-byte names: well over 4096 bytes once absolute.
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) {
    std::string name = std::to_string(100 + i) + std::string(93, 'n') + ".tmc";
    writeDocument(folder, name);
    names.push_back(name);
  }
  ControlProcess second(home, names, folder);
  EXPECT_FALSE(second.waitWindow(MAIN_WINDOW, START_LIMIT).empty()) << second.errorOutput();
  EXPECT_FALSE(second.waitExit(0ms));
  EXPECT_EQ(windowTitle(window), UNTITLED_TITLE);
}

TEST_F(Program, HelpBookOfAppDirectoryAndHelpEndsWithTheLastWindow) {
  // An installed copy of the program with a book beside it.
  const std::string installed = makeTempDir("installed");
  const std::string program = installed + "/vorlaControl";
  fs::copy_file(programPath(), program);
  fs::permissions(program, fs::perms::owner_all);
  writeHelpBook(installed + "/vorlaControl.htb", "Beside the program");
  const std::string appDirectory = makeTempDir("appdir");
  writeHelpBook(appDirectory + "/vorlaControl.htb", "Under AppDirectory");
  std::ofstream(home.store()) << "[Common]\nAppDirectory=" << appDirectory << "\n";

  ControlProcess running(home, {}, folder, program);
  const std::string window = running.waitWindow(MAIN_WINDOW, START_LIMIT);
  ASSERT_FALSE(window.empty()) << running.errorOutput();
  pressKeys(window, "F1");
  const std::string help = running.waitWindow("^Help", 10s);
  ASSERT_FALSE(help.empty()) << "F1 showed no help window";
  EXPECT_NE(waitTitle(help, "Help: Under AppDirectory", 5s).find("Under AppDirectory"),
            std::string::npos);

  pressKeys(window, "ctrl+q");
  const auto status = running.waitExit(10s);
  ASSERT_TRUE(status) << "the help window kept the program running";
  EXPECT_EQ(*status, 0);
}
