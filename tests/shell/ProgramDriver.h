#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Drives real programs as a person would: on an X server of their own, with
// keys and pointer through XTest (xdotool), text read through the X selection
// (xclip).

using Environment = std::map<std::string, std::string>;

// Polls until done holds or the limit has passed; whether it held.
bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit);

// The search path and the display, nothing else: what a program needs to
// run on that display.
Environment displayEnvironment(const std::string& display);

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

// A program started with exactly the given environment, ended at the end.
class RunningProgram {
public:
  RunningProgram(const std::string& path, const std::vector<std::string>& arguments,
                 const Environment& environment);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool running();
  pid_t pid() const { return m_pid; }
  // What it has written to its standard error so far.
  std::string errorOutput() const;

private:
  int m_errors = -1; // an unnamed file receiving its standard error
  pid_t m_pid = -1;
};

// A window manager (openbox) on a display, for one test: activation and
// keyboard focus then work as on a desktop. Ready once constructed.
class WindowManager {
public:
  explicit WindowManager(const std::string& display);

private:
  std::string m_home; // its private HOME, which also receives the ready mark
  RunningProgram m_program;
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
  // The window with the frame the window manager puts around it, in screen
  // pixels.
  WindowGeometry outerGeometry(unsigned long window);
  std::string title(unsigned long window);
  // The windows the window manager manages, from the bottom to the top.
  std::vector<unsigned long> stacking();
  // The window that the window belongs to as a dialog, if any.
  std::optional<unsigned long> transientFor(unsigned long window);
  // Gives the window the focus and moves the pointer over it.
  void focus(unsigned long window);
  // Raises and activates the window through the window manager.
  void activate(unsigned long window);
  // Asks the window manager to move the window's frame to a point of the
  // screen.
  void move(unsigned long window, int x, int y);
  void key(const std::string& keys);
  void type(const std::string& text);
  // A left click at a point of the screen.
  void click(int x, int y);
  // The PRIMARY selection: the text selected last.
  std::string selection();
  // The CLIPBOARD selection: the text copied last; empty when none.
  std::string clipboard();
  // Puts text on the clipboard, as another program's copy would.
  void setClipboard(const std::string& text);

private:
  std::string run(std::vector<std::string> argv);

  Environment m_environment;
};

// A private display with a window manager, the keys and pointer on it, and a
// private HOME for the programs started there.
struct Desktop {
  Desktop();
  Environment environment() const { return programEnvironment(home, display.name(), ""); }

  PrivateDisplay display;
  WindowManager windowManager{display.name()};
  XDriver x{display.name()};
  std::string home;
};

// A configuration file read back: section, then entry, then value.
using StoreContent = std::map<std::string, std::map<std::string, std::string>>;
StoreContent readStore(const std::string& path);

// Writes a store that sends to port on 127.0.0.1 and the document named name
// into the desktop's HOME; the document's path.
std::string writeRunDocument(const Desktop& desktop, const std::string& name,
                             const std::string& text, unsigned short port);

// Activates the main window, presses Run (F5) and waits for the panel whose
// whole title matches the pattern.
std::optional<unsigned long> runPanel(XDriver& x, unsigned long mainWindow,
                                      const std::string& panelTitle);

// Clicks down the left of the window's page a few pixels at a time until
// pressed() tells that a click reached a control; whether one did.
bool clickDownTheLeft(XDriver& x, unsigned long window, const std::function<bool()>& pressed);
