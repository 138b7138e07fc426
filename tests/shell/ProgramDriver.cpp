/*
 * Starts and drives the processes of a shell test: a private Xvfb display, an Openbox window
 * manager, the program under test with its standard error captured, and the xdotool, xprop,
 * xwininfo and xclip commands through which XDriver finds, moves, clicks and reads windows. Every
 * child is started with posix_spawnp, standard input from /dev/null and only the environment it is
 * given. Commands run to completion and their standard output is parsed. A failing command yields
 * empty output, which the parsers turn into no windows or zero fields. Ending a child takes
 * SIGTERM, then SIGKILL after about two seconds.
 */
#include "ProgramDriver.h"

#include "TestEnvironment.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

// Turns the map into the KEY=value strings posix_spawn expects. pointers() only borrows them, so
// they must outlive the spawn.
std::vector<std::string> flatten(const Environment& environment) {
  std::vector<std::string> entries;
  for (const auto& [key, value] : environment)
    entries.push_back(key + "=" + value);
  return entries;
}

// Borrows each string's buffer for a null-terminated argv or envp array. The strings must stay
// unchanged and alive until the spawn returns.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (std::string& text : strings)
    result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

// Starts argv with the environment; outFd becomes the child's descriptor
// targetFd unless it is -1; stdin reads nothing.
pid_t spawn(std::vector<std::string> argv, const Environment& environment, int outFd,
            int targetFd = 1) {
  std::vector<std::string> entries = flatten(environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Opening /dev/null on descriptor 0 gives the child an empty standard input, so a read from it
  // sees end of file at once.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (outFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, outFd, targetFd);
  pid_t pid = -1;
  // posix_spawnp returns an error number instead of setting errno. The action list is destroyed
  // before the throw.
  const int error = posix_spawnp(&pid, argv.front().c_str(), &actions, nullptr,
                                 pointers(argv).data(), pointers(entries).data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0)
    throw std::runtime_error("cannot start " + argv.front());
  return pid;
}

// Polls up to 100 times every 20 ms, about two seconds, after SIGTERM, then kills and waits
// blocking, so the child is reaped either way. A pid of 0 or below is skipped, since kill would
// then signal a process group or every process.
void end(pid_t pid) {
  if (pid <= 0)
    return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid)
      return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

} // namespace

// Calls done before each 50 ms sleep and gives up only when done is false and the deadline has
// passed. So done runs at least once, and once more after the final sleep.
bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// Only PATH is carried over from the test's own environment. An empty display, as Xvfb is given,
// sets DISPLAY to the empty string.
Environment displayEnvironment(const std::string& display) {
  Environment environment;
  if (const char* path = std::getenv("PATH"))
    environment["PATH"] = path;
  environment["DISPLAY"] = display;
  return environment;
}

// Reads until end of file, which comes only once every copy of the write end is closed; the parent
// closes its own copy right after the spawn, or the loop would never end. A nonzero or abnormal
// exit returns an empty string, the same as no output.
std::string runCommand(const std::vector<std::string>& argv, const Environment& environment) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");
  const pid_t pid = spawn(argv, environment, fds[1]);
  close(fds[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? output : std::string();
}

// The server writes the display number it chose to descriptor 3. It never
// resets: a reset when the last client leaves closes the connection of a
// program still setting up, which then cannot open its display.
PrivateDisplay::PrivateDisplay() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");
  // -nolisten tcp leaves only the local socket. The screen is 1280 x 1024 at depth 24, the size
  // the placement tests count on.
  m_server = spawn(
      {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"},
      displayEnvironment(""), fds[1], 3);
  // Without this close, the read below would never see end of file if Xvfb exited before writing.
  close(fds[1]);
  // Reads one byte at a time up to the newline. If Xvfb writes nothing, read returns 0 and the
  // empty number throws. A written "1" gives the name ":1".
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n')
    number += c;
  close(fds[0]);
  if (number.empty())
    throw std::runtime_error("Xvfb did not start");
  m_name = ":" + number;
}

PrivateDisplay::~PrivateDisplay() { end(m_server); }

// Standard error goes to an unnamed O_TMPFILE file, which disappears once closed. The program
// never blocks on it as it could on a full pipe. If the open fails, m_errors is -1 and the child
// keeps the test's standard error.
RunningProgram::RunningProgram(const std::string& path, const std::vector<std::string>& arguments,
                               const Environment& environment)
    : m_errors(open(std::filesystem::temp_directory_path().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC,
                    0600)) {
  std::vector<std::string> argv{path};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  m_pid = spawn(argv, environment, m_errors, STDERR_FILENO);
}

// What the program wrote to its standard error goes to the test's, and fails
// the test where it reports a toolkit assertion.
RunningProgram::~RunningProgram() {
  // The program is ended first, so everything it wrote is in the file before it is read.
  end(m_pid);
  if (m_errors < 0)
    return;
  const std::string errors = errorOutput();
  close(m_errors);
  std::cerr << errors;
  expectNoProgramAssertion(errors);
}

// pread at the length read so far leaves the file offset untouched. The child shares that offset
// through dup2 and writes at it, so moving it would misplace its later output. Each call reads the
// whole file from the start.
std::string RunningProgram::errorOutput() const {
  std::string errors;
  char buffer[4096];
  for (ssize_t n;
       (n = pread(m_errors, buffer, sizeof buffer, static_cast<off_t>(errors.size()))) > 0;)
    errors.append(buffer, static_cast<size_t>(n));
  return errors;
}

// Openbox runs its start-up command once it manages the screen.
WindowManager::WindowManager(const std::string& display)
    : m_home(makeTempDir("openbox")),
      m_program("openbox", {"--sm-disable", "--startup", "touch " + m_home + "/ready"}, [&] {
        // The environment is built in a lambda so that HOME can be the temporary directory. This
        // relies on m_home being initialised before m_program.
        Environment environment = displayEnvironment(display);
        environment["HOME"] = m_home;
        return environment;
      }()) {
  // Polls every 50 ms for up to 20 seconds. It throws at once if openbox has exited, instead of
  // waiting out the limit.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::exists(m_home + "/ready")) {
    if (std::chrono::steady_clock::now() >= deadline || !m_program.running())
      throw std::runtime_error("openbox did not start");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// A program found ended is reaped here: its pid is no longer signalled.
bool RunningProgram::running() {
  // waitpid with WNOHANG returns 0 while the child lives, and its pid or -1 otherwise. Any nonzero
  // result marks it gone, so end() never signals a pid that may have been reused.
  if (m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) != 0)
    m_pid = -1;
  return m_pid > 0;
}

// Gives the program a home of its own with config and runtime directories, the runtime one with
// mode 0700 as the XDG base directory rules require. GDK_BACKEND=x11 keeps GTK on the X display.
// An empty language leaves LANG unset.
Environment programEnvironment(const std::string& home, const std::string& display,
                               const std::string& language) {
  Environment environment = displayEnvironment(display);
  const std::string config = home + "/.config";
  const std::string runtime = home + "/run";
  std::filesystem::create_directories(config);
  std::filesystem::create_directories(runtime);
  chmod(runtime.c_str(), 0700);
  environment["HOME"] = home;
  environment["XDG_CONFIG_HOME"] = config;
  environment["XDG_RUNTIME_DIR"] = runtime;
  environment["GDK_BACKEND"] = "x11";
  environment["NO_AT_BRIDGE"] = "1";
  if (!language.empty())
    environment["LANG"] = language;
  return environment;
}

XDriver::XDriver(const std::string& display) : m_environment(displayEnvironment(display)) {}

std::string XDriver::run(std::vector<std::string> argv) { return runCommand(argv, m_environment); }

// --onlyvisible skips unmapped windows. Ids come as decimal numbers; output with none gives an
// empty list.
std::vector<unsigned long> XDriver::windows(const std::string& titlePattern) {
  std::vector<unsigned long> found;
  std::istringstream ids(run({"xdotool", "search", "--onlyvisible", "--name", titlePattern}));
  for (unsigned long id = 0; ids >> id;)
    found.push_back(id);
  return found;
}

// The do-while searches at least once, even with a zero limit. When several windows match, it
// returns the first id xdotool lists.
std::optional<unsigned long> XDriver::waitForWindow(const std::string& titlePattern,
                                                    std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  do {
    const std::vector<unsigned long> found = windows(titlePattern);
    if (!found.empty())
      return found.front();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

namespace {

// The numbers after the mark of an xprop line such as
// "NAME(WINDOW): window id # 0x1, 0x2", separated by blanks.
std::string numberList(const std::string& line, char mark) {
  // For "NAME(WINDOW): window id # 0x1, 0x2" and mark '#' this returns " 0x1  0x2". A line without
  // the mark, such as that of an unset property, gives an empty string.
  const size_t at = line.find(mark);
  if (at == std::string::npos)
    return {};
  std::string list = line.substr(at + 1);
  std::replace(list.begin(), list.end(), ',', ' ');
  return list;
}

std::vector<unsigned long> windowIds(const std::string& line) {
  std::vector<unsigned long> ids;
  // Ids are read as hexadecimal, as xprop prints them; std::stoul accepts the 0x prefix.
  std::istringstream list(numberList(line, '#'));
  for (std::string id; list >> id;)
    ids.push_back(std::stoul(id, nullptr, 16));
  return ids;
}

// The numbers of lines "key<separator>value", by key without blanks around.
std::map<std::string, int> numberFields(const std::string& text, char separator) {
  std::map<std::string, int> fields;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find(separator);
    if (at == std::string::npos)
      continue;
    const size_t start = line.find_first_not_of(' ');
    // The search runs back from just before the separator, so blanks between key and separator are
    // trimmed. For "Absolute upper-left X:  240", atoi skips the blanks and reads 240. A separator
    // at the start of a line wraps at - 1 to npos, and start < at then fails, so such a line is
    // skipped.
    const size_t end = line.find_last_not_of(' ', at - 1);
    if (start < at && end != std::string::npos)
      fields[line.substr(start, end + 1 - start)] = std::atoi(line.c_str() + at + 1);
  }
  return fields;
}

} // namespace

WindowGeometry XDriver::geometry(unsigned long window) {
  // Keys missing from the output read as 0 through operator[], so a failed call gives an all-zero
  // geometry rather than an error.
  std::map<std::string, int> fields =
      numberFields(run({"xdotool", "getwindowgeometry", "--shell", std::to_string(window)}), '=');
  return {fields["X"], fields["Y"], fields["WIDTH"], fields["HEIGHT"]};
}

void XDriver::focus(unsigned long window) {
  const std::string id = std::to_string(window);
  // Moves the pointer in before focusing, the reverse of activate(). --sync waits until the focus
  // has moved.
  run({"xdotool", "mousemove", "--window", id, "10", "10"});
  run({"xdotool", "windowfocus", "--sync", id});
}

Desktop::Desktop() : home(makeTempDir("desktop")) {}

StoreContent readStore(const std::string& path) {
  StoreContent content;
  std::ifstream in(path);
  std::string section;
  for (std::string line; std::getline(in, line);) {
    if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
      // Blanks and other special characters in group names come escaped.
      section.clear();
      for (size_t i = 1; i + 1 < line.size(); ++i) {
        if (line[i] == '\\' && i + 2 < line.size())
          ++i;
        section += line[i];
      }
      // Creates the group even if no key follows it.
      content[section];
    } else if (const size_t equals = line.find('='); equals != std::string::npos) {
      content[section][line.substr(0, equals)] = line.substr(equals + 1);
    }
  }
  return content;
}

std::string writeRunDocument(const Desktop& desktop, const std::string& name,
                             const std::string& text, unsigned short port) {
  std::ofstream(desktop.home + "/.vorlaControl")
      << "[Communication]\nHost=127.0.0.1\nService=" << port << "\n";
  const std::string document = desktop.home + "/" + name;
  std::ofstream(document, std::ios::binary) << text;
  return document;
}

std::optional<unsigned long> runPanel(XDriver& x, unsigned long mainWindow,
                                      const std::string& panelTitle) {
  // F5 in the activated main window starts a Run. The result is the first visible window whose
  // title matches within 30 seconds, or none.
  x.activate(mainWindow);
  x.key("F5");
  return x.waitForWindow(panelTitle, std::chrono::seconds(30));
}

bool clickDownTheLeft(XDriver& x, unsigned long window, const std::function<bool()>& pressed) {
  x.activate(window);
  const WindowGeometry area = x.geometry(window);
  // Clicks 25 pixels in from the left edge, from 20 pixels below the top down to six tenths of the
  // height in 8-pixel steps, and stops at the first click after which pressed() holds. For a
  // window at y 100 with height 300, it clicks at y 120, 128 and on up to 272: 20 clicks at most.
  for (int y = area.y + 20; y < area.y + area.height * 6 / 10; y += 8) {
    x.click(area.x + 25, y);
    if (pressed())
      return true;
  }
  return false;
}

std::string XDriver::title(unsigned long window) {
  std::string text = run({"xdotool", "getwindowname", std::to_string(window)});
  // Drops the trailing newline of xdotool's output; a failed call gives an empty title.
  if (!text.empty() && text.back() == '\n')
    text.pop_back();
  return text;
}

// Adds the window manager's frame to the client rectangle that xwininfo reports;
// _NET_FRAME_EXTENTS lists left, right, top and bottom in that order. A client at 100,130 of 400 x
// 300 with extents 1, 1, 29, 1 gives 99,101 of 402 x 330. Without the property the extents stay 0.
WindowGeometry XDriver::outerGeometry(unsigned long window) {
  const std::string id = std::to_string(window);
  std::map<std::string, int> fields = numberFields(run({"xwininfo", "-id", id}), ':');
  // Left, right, top and bottom.
  std::istringstream extents(numberList(run({"xprop", "-id", id, "_NET_FRAME_EXTENTS"}), '='));
  int left = 0, right = 0, top = 0, bottom = 0;
  extents >> left >> right >> top >> bottom;
  return {fields["Absolute upper-left X"] - left, fields["Absolute upper-left Y"] - top,
          fields["Width"] + left + right, fields["Height"] + top + bottom};
}

std::vector<unsigned long> XDriver::stacking() {
  // _NET_CLIENT_LIST_STACKING lists the managed windows from bottom to top.
  return windowIds(run({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"}));
}

std::optional<unsigned long> XDriver::transientFor(unsigned long window) {
  const std::vector<unsigned long> ids =
      windowIds(run({"xprop", "-id", std::to_string(window), "WM_TRANSIENT_FOR"}));
  // An unset property gives a line without '#', so no id.
  if (ids.empty())
    return std::nullopt;
  return ids.front();
}

void XDriver::activate(unsigned long window) {
  const std::string id = std::to_string(window);
  // --sync waits until the window is active before the pointer is moved to 10,10 inside it.
  run({"xdotool", "windowactivate", "--sync", id});
  run({"xdotool", "mousemove", "--window", id, "10", "10"});
}

void XDriver::move(unsigned long window, int x, int y) {
  run({"xdotool", "windowmove", "--sync", std::to_string(window), std::to_string(x),
       std::to_string(y)});
}

// keys is one xdotool key sequence such as "ctrl+n", sent with 50 ms between keystrokes.
void XDriver::key(const std::string& keys) { run({"xdotool", "key", "--delay", "50", keys}); }

void XDriver::type(const std::string& text) { run({"xdotool", "type", "--delay", "30", text}); }

void XDriver::click(int x, int y) {
  // --sync waits until the pointer has reached the point before the button is clicked.
  run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)});
  run({"xdotool", "click", "1"});
}

std::string XDriver::selection() { return run({"xclip", "-o", "-selection", "primary"}); }

std::string XDriver::clipboard() { return run({"xclip", "-o", "-selection", "clipboard"}); }

// xclip stays behind to serve the text: its output goes nowhere, so that
// nothing waits for it.
void XDriver::setClipboard(const std::string& text) {
  const std::string file = makeTempDir("clipboard") + "/text";
  std::ofstream(file, std::ios::binary) << text;
  // Output goes to /dev/null rather than a pipe, since a pipe's reader would wait for an end of
  // file that the xclip left behind never gives.
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t pid = spawn({"xclip", "-selection", "clipboard", "-i", file}, m_environment, nowhere);
  close(nowhere);
  waitpid(pid, nullptr, 0);
}
