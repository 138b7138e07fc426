#pragma once

#include <wx/accel.h>

#include <vector>

class wxFrame;
class wxKeyEvent;
class wxString;

// The accelerators of a frame's menus, run ahead of the focused control's own
// keys. The toolkit drops from a label the accelerators that it cannot bind
// (Tab, Ctrl+Tab), so they are kept here as the menus were given them.
class MenuKeys {
public:
  explicit MenuKeys(wxFrame& frame) : m_frame(frame) {}
  MenuKeys(const MenuKeys&) = delete;
  MenuKeys& operator=(const MenuKeys&) = delete;

  // Keeps the accelerator of a menu label ("&Copy\tCtrl+C") for the command id;
  // a label without one, or with a key name that is unknown here, adds nothing.
  void Add(int id, const wxString& label);
  // The command of the key, wxID_NONE when no menu carries it. The first one
  // added wins.
  int Find(const wxKeyEvent& key) const;
  // Runs the command of the key through the frame's menu bar when its update
  // rule enables it; true when the key is a menu key, run or not.
  bool Dispatch(const wxKeyEvent& key);

private:
  wxFrame& m_frame;
  std::vector<wxAcceleratorEntry> m_keys; // each entry's command is the menu id
};
