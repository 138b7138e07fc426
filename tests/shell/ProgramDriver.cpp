#include "ProgramDriver.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

std::vector<std::string> flatten(const Environment& environment) {
  std::vector<std::string> entries;
  for (const auto& [key, value] : environment)
    entries.push_back(key + "=" + value);
  return entries;
}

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
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (outFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, outFd, targetFd);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, argv.front().c_str(), &actions, nullptr,
                                 pointers(argv).data(), pointers(entries).data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0)
    throw std::runtime_error("cannot start " + argv.front());
  return pid;
}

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

Environment baseEnvironment(const std::string& display) {
  Environment environment;
  if (const char* path = std::getenv("PATH"))
    environment["PATH"] = path;
  environment["DISPLAY"] = display;
  return environment;
}

} // namespace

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

// The server writes the display number it chose to descriptor 3.
PrivateDisplay::PrivateDisplay() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");
  m_server = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                   baseEnvironment(""), fds[1], 3);
  close(fds[1]);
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

// Openbox runs its start-up command once it manages the screen.
WindowManager::WindowManager(const std::string& display) {
  const std::filesystem::path ready =
      std::filesystem::temp_directory_path() /
      ("openbox-ready-" + std::to_string(getpid()) + "-" + display.substr(1));
  std::filesystem::remove(ready);
  const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
  m_pid = spawn({"openbox", "--sm-disable", "--startup", "touch '" + ready.string() + "'"},
                baseEnvironment(display), quiet, 2);
  close(quiet);
  for (int i = 0; i < 500 && !std::filesystem::exists(ready); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const bool started = std::filesystem::remove(ready);
  if (!started) {
    end(m_pid);
    throw std::runtime_error("openbox did not start on " + display);
  }
}

WindowManager::~WindowManager() { end(m_pid); }

RunningProgram::RunningProgram(const std::string& path, const std::vector<std::string>& arguments,
                               const Environment& environment) {
  std::vector<std::string> argv{path};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  m_pid = spawn(argv, environment, -1);
}

RunningProgram::~RunningProgram() { end(m_pid); }

bool RunningProgram::running() { return m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0; }

Environment programEnvironment(const std::string& home, const std::string& display,
                               const std::string& language) {
  Environment environment = baseEnvironment(display);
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

XDriver::XDriver(const std::string& display) : m_environment(baseEnvironment(display)) {}

std::string XDriver::run(std::vector<std::string> argv) { return runCommand(argv, m_environment); }

std::vector<unsigned long> XDriver::windows(const std::string& titlePattern) {
  std::vector<unsigned long> found;
  std::istringstream ids(run({"xdotool", "search", "--onlyvisible", "--name", titlePattern}));
  for (unsigned long id = 0; ids >> id;)
    found.push_back(id);
  return found;
}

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

WindowGeometry XDriver::geometry(unsigned long window) {
  std::istringstream lines(
      run({"xdotool", "getwindowgeometry", "--shell", std::to_string(window)}));
  WindowGeometry result;
  for (std::string line; std::getline(lines, line);) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos)
      continue;
    const std::string key = line.substr(0, equals);
    const int value = std::atoi(line.c_str() + equals + 1);
    if (key == "X")
      result.x = value;
    else if (key == "Y")
      result.y = value;
    else if (key == "WIDTH")
      result.width = value;
    else if (key == "HEIGHT")
      result.height = value;
  }
  return result;
}

void XDriver::focus(unsigned long window) {
  const std::string id = std::to_string(window);
  run({"xdotool", "mousemove", "--window", id, "10", "10"});
  run({"xdotool", "windowfocus", "--sync", id});
}

void XDriver::key(const std::string& keys) { run({"xdotool", "key", "--delay", "50", keys}); }

void XDriver::type(const std::string& text) { run({"xdotool", "type", "--delay", "30", text}); }

void XDriver::click(int x, int y) {
  run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)});
  run({"xdotool", "click", "1"});
}

std::string XDriver::selection() { return run({"xclip", "-o", "-selection", "primary"}); }
