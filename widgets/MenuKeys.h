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
  // a label without one adds nothing.
  void Add(int id, const wxString& label);
  // The command of the key, wxID_NONE when no menu carries it. The first one
  // added wins.
  int Find(const wxKeyEvent& key) const;
  // The key of the command is also the focused control's own (Del): while
  // the item is disabled, the key goes on to the control.
  void PassOnWhenDisabled(int id) { m_passedOn.push_back(id); }
  // Runs the command of the key through the frame's menu bar when its update
  // rule enables it; true when the key is a menu key, run or not, unless its
  // disabled item passes it on.
  bool Dispatch(const wxKeyEvent& key);

private:
  wxFrame& m_frame;
  std::vector<wxAcceleratorEntry> m_keys; // each entry's command is the menu id
  std::vector<int> m_passedOn;            // ids whose disabled keys go on
};
