/*
 * Starts the program under test as a child process with a private home, runtime folder and data
 * directories on a given X display, and inspects its windows through xdotool. ProgramHome creates
 * those folders; ControlProcess copies the test's environment, overrides the display and XDG
 * variables, forks, and in the child sends standard error to a file of its own, changes into the
 * working folder and executes the program. waitExit polls for the end and keeps the status, and
 * the destructor kills a process with no known status and checks its error file for assertion
 * messages. The free functions find, read and type into windows by X window id, polling until a
 * deadline.
 */
#include "ControlProcess.h"

#include "ProgramDriver.h"
#include "TestEnvironment.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

extern char** environ;

namespace {

// Runs xdotool on the display; its output, empty when it failed.
std::string xdotool(const std::string& display, std::vector<std::string> arguments) {
  // The tool's name becomes the first argument of the command.
  arguments.insert(arguments.begin(), "xdotool");
  return runCommand(arguments, displayEnvironment(display));
}

// Only non-empty lines are kept, so a trailing newline or a failed run with empty output adds no
// entries.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty())
      result.push_back(line);
  return result;
}

} // namespace

ProgramHome::ProgramHome() : home(makeTempDir("program")), runtime(home + "/run") {
  fs::create_directories(home + "/.config");
  fs::create_directories(runtime);
  // Only the owner may enter the runtime folder, which is mode 700.
  fs::permissions(runtime, fs::perms::owner_all);
  // Shared data without desktop associations: only the mime database, which
  // the toolkit needs to load its own pictures.
  fs::create_directories(dataDirs());
  fs::create_directory_symlink("/usr/share/mime", dataDirs() + "/mime");
}

ControlProcess::ControlProcess(const ProgramHome& home, const std::vector<std::string>& arguments,
                               const std::string& folder, const std::string& display,
                               const std::string& program)
    : m_display(display), m_errors(home.home + "/stderr-" + std::to_string(std::rand()) + ".txt") {
  std::map<std::string, std::string> variables;
  // The child inherits the test's environment; the entries set below override only what this run
  // needs.
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const size_t equals = text.find('=');
    if (equals != std::string::npos)
      variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  variables["DISPLAY"] = display;
  variables["HOME"] = home.home;
  variables["XDG_CONFIG_HOME"] = home.home + "/.config";
  variables["XDG_RUNTIME_DIR"] = home.runtime;
  variables["XDG_DATA_HOME"] = home.home + "/.local/share";
  variables["XDG_DATA_DIRS"] = home.dataDirs();
  // GDK is forced to X11 so the windows appear on the test's display, where xdotool can find them.
  variables["GDK_BACKEND"] = "x11";
  variables["NO_AT_BRIDGE"] = "1";
  std::vector<std::string> environment;
  for (const auto& [name, value] : variables)
    environment.push_back(name + "=" + value);

  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // The pointer arrays point into argv and environment, which live on until the constructor
  // returns, so the child needs nothing more than open, dup2, chdir, execve and _exit.
  std::vector<char*> argvPointers, envPointers;
  for (std::string& argument : argv)
    argvPointers.push_back(argument.data());
  argvPointers.push_back(nullptr);
  for (std::string& variable : environment)
    envPointers.push_back(variable.data());
  envPointers.push_back(nullptr);

  m_pid = fork();
  if (m_pid == 0) {
    const int errors = open(m_errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(errors, STDERR_FILENO);
    if (chdir(folder.c_str()) != 0)
      _exit(126);
    execve(argvPointers[0], argvPointers.data(), envPointers.data());
    _exit(127);
  }
}

ControlProcess::~ControlProcess() {
  // Only a started process whose status is still unknown is killed, and waitpid then reaps it.
  if (m_pid > 0 && !m_status) {
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
  }
  // The error file is checked even when the process was killed.
  expectNoProgramAssertion(errorOutput());
}

std::optional<int> ControlProcess::waitExit(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!m_status) {
    int status = 0;
    // With WNOHANG each poll returns at once, and the loop sleeps 20 ms between polls.
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
      // A process ended by a signal gets 128 plus the signal number, so SIGKILL, signal 9, gives
      // 137.
      m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline)
      break;
    std::this_thread::sleep_for(20ms);
  }
  // Empty when the deadline came first; once a status is known, later calls return it without
  // waiting.
  return m_status;
}

std::string ControlProcess::errorOutput() const {
  std::ifstream in(m_errors);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> ControlProcess::windows(const std::string& title) const {
  // Limits the search to mapped windows of this process whose name matches the title.
  return lines(xdotool(m_display, {"search", "--all", "--onlyvisible", "--pid",
                                   std::to_string(m_pid), "--name", title}));
}

std::string ControlProcess::waitWindow(const std::string& title,
                                       std::chrono::milliseconds limit) const {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The search runs at least once, even with a zero limit.
  do {
    const std::vector<std::string> found = windows(title);
    if (!found.empty())
      return found.front();
    std::this_thread::sleep_for(100ms);
  } while (std::chrono::steady_clock::now() < deadline);
  return {};
}

std::string windowTitle(const std::string& display, const std::string& window) {
  std::string title = xdotool(display, {"getwindowname", window});
  // xdotool ends its output with a newline, which is cut off so titles compare equal.
  if (!title.empty() && title.back() == '\n')
    title.pop_back();
  return title;
}

std::string waitTitle(const std::string& display, const std::string& window,
                      const std::string& title, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::string seen = windowTitle(display, window);
  // Polls every 100 ms and returns the last title seen, which differs from title when the limit
  // ran out.
  while (seen != title && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(100ms);
    seen = windowTitle(display, window);
  }
  return seen;
}

void pressKeys(const std::string& display, const std::string& window, const std::string& keys) {
  // The pointer is moved over the window first; --sync waits until the focus has taken effect, and
  // --clearmodifiers lifts held modifiers while the keys are typed.
  xdotool(display, {"mousemove", "--window", window, "20", "20"});
  xdotool(display, {"windowfocus", "--sync", window});
  xdotool(display, {"key", "--clearmodifiers", keys});
}

std::string programPath() { return VORLA_CONTROL_PROGRAM; }
