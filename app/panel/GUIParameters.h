#pragma once

#include <stack>
#include <string>

class BaseDialog;
class wxBoxSizer;
class wxSizer;
class wxStaticBox;
class wxWindow;

// What the compiler carries while it builds one page of the control panel:
// the page window, the panel, and the stack of open sizers whose top receives
// the next control or frame. Owns none of the windows or sizers; the compiler
// pushes with allocSizer and pops the stack itself at the end of a frame.
class GUIParameters {
public:
  GUIParameters(wxWindow* parent, BaseDialog* dialog);

  // Opens a nested sizer inside the top one (framed: a static-box sizer around
  // a new group box labelled label, with a 5-pixel border) and pushes it.
  wxBoxSizer* allocSizer(int proportion, bool vertical, bool framed, int flags,
                         const std::string& label);

  std::stack<wxSizer*> sizers;     // open sizers; the main sizer at the bottom
  wxWindow* parent;                // the page window: parent of every control
  BaseDialog* dialog;              // the panel the controls are registered in
  wxBoxSizer* mainSizer;           // vertical; handed to the page when complete
  wxStaticBox* groupBox = nullptr; // of the most recent framed sizer
};
