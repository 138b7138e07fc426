#pragma once

#include <wx/timer.h>
#include <wx/window.h>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class wxDialog;

// Runs steps inside the modal loop of the dialog shown next: each step is
// queued with CallAfter and runs once a dialog is modal and on screen, so a
// step acts on the running dialog as a user would. Create it before the
// dialog's modal run starts. A step that waits too long, or a dialog still
// open a while after the last step, fails the test and the dialog is ended
// with wxID_ABORT.
class ModalDriver {
public:
  struct Step {
    template <typename Action,
              typename = std::enable_if_t<!std::is_same_v<std::decay_t<Action>, Step>>>
    Step(Action action) : act(std::move(action)) {}
    std::function<bool()> ready; // the step waits until it holds; empty: at once
    std::function<void(wxDialog&)> act;
  };
  // A step that waits until ready() holds, for instance until a window that
  // an earlier step opened is up.
  static Step whenReady(std::function<bool()> ready, std::function<void(wxDialog&)> act);

  explicit ModalDriver(std::vector<Step> steps);
  ~ModalDriver();
  ModalDriver(const ModalDriver&) = delete;
  ModalDriver& operator=(const ModalDriver&) = delete;

  // The number of steps that ran.
  size_t done() const { return m_next; }

private:
  void Queue();
  void Retry();
  void Continue();
  void RunNext();
  void Watch();

  std::vector<Step> m_steps;
  size_t m_next = 0;
  int m_waits = 0;
  std::shared_ptr<bool> m_alive; // queued calls run only while it lives
  wxTimer m_retry;
};

// The children of a window at any depth, in creation order.
std::vector<wxWindow*> allChildren(const wxWindow& parent);

// The child of a window of the given type whose label, mnemonic included,
// is the given one; null when there is none.
template <typename T> T* findChild(const wxWindow& parent, const wxString& label) {
  for (wxWindow* child : allChildren(parent))
    if (auto* found = dynamic_cast<T*>(child); found && child->GetLabel() == label)
      return found;
  return nullptr;
}

// The children of a window of one type, in creation order.
template <typename T> std::vector<T*> childrenOfType(const wxWindow& parent) {
  std::vector<T*> found;
  for (wxWindow* child : allChildren(parent))
    if (auto* typed = dynamic_cast<T*>(child))
      found.push_back(typed);
  return found;
}

// A click on the dialog's button with the given id, as the toolkit reports it.
void clickButton(wxDialog& dialog, int id);

// A real key press through the display server on the window, which gets
// the focus and the pointer first; modifiers (wxMOD_ALT...) are held with it.
void pressKey(wxWindow& window, int keyCode, int modifiers = wxMOD_NONE);

// A real double click with the left button at a point of a window.
void doubleClickAt(wxWindow& window, const wxPoint& point);

// The dialog the close box of its title bar would close.
void closeWithCloseBox(wxDialog& dialog);
