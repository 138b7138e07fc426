#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Drives real programs as a person would: on an X server of their own, with
// keys and pointer through XTest (xdotool), text read through the X selection
// (xclip).

using Environment = std::map<std::string, std::string>;

// Runs a command to its end; its standard output, empty when it failed.
std::string runCommand(const std::vector<std::string>& argv, const Environment& environment);

// An Xvfb server on a display number it chooses itself, for one test.
class PrivateDisplay {
public:
  PrivateDisplay();
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  const std::string& name() const { return m_name; } // ":N"

private:
  pid_t m_server = -1;
  std::string m_name;
};

// The window manager openbox on a display, managing windows once the
// constructor has returned; ended at the end.
class WindowManager {
public:
  explicit WindowManager(const std::string& display);
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

private:
  pid_t m_pid = -1;
};

// A program started with exactly the given environment, ended at the end.
class RunningProgram {
public:
  RunningProgram(const std::string& path, const std::vector<std::string>& arguments,
                 const Environment& environment);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool running();

private:
  pid_t m_pid = -1;
};

// The environment of a program under test: a private HOME with its XDG
// folders, the display, the toolkit's X11 back end, and the language.
Environment programEnvironment(const std::string& home, const std::string& display,
                               const std::string& language);

struct WindowGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Keys, pointer and selection on one display.
class XDriver {
public:
  explicit XDriver(const std::string& display);

  // The first visible window whose whole title matches the pattern.
  std::optional<unsigned long> waitForWindow(const std::string& titlePattern,
                                             std::chrono::milliseconds limit);
  std::vector<unsigned long> windows(const std::string& titlePattern);
  WindowGeometry geometry(unsigned long window);
  // Gives the window the focus and moves the pointer over it.
  void focus(unsigned long window);
  void key(const std::string& keys);
  void type(const std::string& text);
  // A left click at a point of the screen.
  void click(int x, int y);
  // The PRIMARY selection: the text selected last.
  std::string selection();

private:
  std::string run(std::vector<std::string> argv);

  Environment m_environment;
};
