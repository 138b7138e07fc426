#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A private HOME for one run of the program: configuration and runtime
// folders (mode 700) inside it.
struct ProgramHome {
  ProgramHome();
  std::string home;
  std::string runtime;
  std::string store() const { return home + "/.vorlaControl"; }
  std::string dataDirs() const { return home + "/data-dirs"; }
};

// Full path of the vorlaControl program under test.
std::string programPath();

// A real vorlaControl process on an X display of the test's own.
class ControlProcess {
public:
  // Starts program (the one under test by default) in folder, on display.
  ControlProcess(const ProgramHome& home, const std::vector<std::string>& arguments,
                 const std::string& folder, const std::string& display,
                 const std::string& program = programPath());
  ~ControlProcess(); // kills the process when it still runs
  ControlProcess(const ControlProcess&) = delete;
  ControlProcess& operator=(const ControlProcess&) = delete;

  pid_t pid() const { return m_pid; }
  // The exit status, once the process ended within the limit.
  std::optional<int> waitExit(std::chrono::milliseconds limit);
  std::string errorOutput() const;

  // Visible windows of the process whose title matches the extended regular
  // expression, by X window id.
  std::vector<std::string> windows(const std::string& title) const;
  // Waits for such a window; empty when none came.
  std::string waitWindow(const std::string& title, std::chrono::milliseconds limit) const;

private:
  std::string m_display;
  pid_t m_pid = -1;
  std::optional<int> m_status;
  std::string m_errors; // file receiving the standard error
};

// Title of an X window of the display.
std::string windowTitle(const std::string& display, const std::string& window);
// Waits until the window's title equals title; returns the last title seen.
std::string waitTitle(const std::string& display, const std::string& window,
                      const std::string& title, std::chrono::milliseconds limit);
// Focuses the window, moves the pointer over it and types the keys
// (xdotool key names, such as "ctrl+q" or "Return").
void pressKeys(const std::string& display, const std::string& window, const std::string& keys);
