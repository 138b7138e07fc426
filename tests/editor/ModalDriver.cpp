/*
 * Drives modal dialogs from tests. A modal run blocks the test, so a ModalDriver advances its
 * steps from the event loop instead. Queue posts Continue through CallAfter. Continue runs the
 * next step once a modal dialog is on screen and the step's ready check holds; otherwise it
 * retries through a 5 ms one-shot timer and counts the waits against MAX_WAITS. After the last
 * step, Watch keeps polling until the dialog closes or the waits run out. The shared alive flag
 * lets already-posted calls see that the driver is gone. The free helpers find child windows and
 * deliver button clicks, key presses and double clicks.
 */
#include "ModalDriver.h"

#include "EventPump.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <chrono>

namespace {

// About five seconds of waiting for the dialog to come up.
constexpr int MAX_WAITS = 1000;

// IsShownOnScreen skips a modal dialog that is not on screen yet, so a step never acts on a dialog
// before it is shown.
wxDialog* runningModalDialog() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(window);
        dialog && dialog->IsModal() && dialog->IsShownOnScreen())
      return dialog;
  return nullptr;
}

void collectChildren(const wxWindow& parent, std::vector<wxWindow*>& found) {
  for (wxWindow* child : parent.GetChildren()) {
    found.push_back(child);
    collectChildren(*child, found);
  }
}

// Moves the pointer over the window and lets the display catch up.
void pointAt(wxWindow& window, const wxPoint& point) {
  wxUIActionSimulator simulator;
  simulator.MouseMove(window.ClientToScreen(point));
  EventPump::pumpFor(std::chrono::milliseconds(50));
}

} // namespace

ModalDriver::ModalDriver(std::vector<Step> steps)
    : m_steps(std::move(steps)), m_alive(std::make_shared<bool>(true)) {
  // The destructor stops this timer, so no Continue fires after the driver is gone.
  m_retry.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Continue(); });
  Queue();
}

ModalDriver::~ModalDriver() { m_retry.Stop(); }

void ModalDriver::Queue() {
  // When the driver is destroyed, its shared bool is freed and lock() fails, so the posted call
  // does nothing. The captured this is used only after that check.
  std::weak_ptr<bool> alive = m_alive;
  wxTheApp->CallAfter([this, alive] {
    if (alive.lock())
      Continue();
  });
}

// A later try from the event loop, which meanwhile reads the display's input.
void ModalDriver::Retry() { m_retry.StartOnce(5); }

void ModalDriver::Continue() {
  if (m_next < m_steps.size())
    RunNext();
  else
    Watch();
}

ModalDriver::Step ModalDriver::whenReady(std::function<bool()> ready,
                                         std::function<void(wxDialog&)> act) {
  Step step(std::move(act));
  step.ready = std::move(ready);
  return step;
}

void ModalDriver::RunNext() {
  wxDialog* dialog = runningModalDialog();
  const Step& step = m_steps[m_next];
  // With no dialog yet, or a step that is not ready, the driver waits and tries again.
  if (!dialog || (step.ready && !step.ready())) {
    // Ending the dialog with wxID_ABORT makes the blocked modal run return, so a stuck step fails
    // the test without hanging it. No further retry is scheduled.
    if (++m_waits > MAX_WAITS) {
      ADD_FAILURE() << "step " << m_next << " found no running dialog ready for it";
      if (dialog)
        dialog->EndModal(wxID_ABORT);
      return;
    }
    Retry();
    return;
  }
  // Resetting the counter gives each step its own waiting budget.
  m_waits = 0;
  // The step is counted before it acts, so done() includes a step whose action ends the dialog.
  ++m_next;
  step.act(*dialog);
  // The next step is posted after this one rather than run at once, so the events its action
  // caused are handled first.
  Queue();
}

void ModalDriver::Watch() {
  wxDialog* dialog = runningModalDialog();
  // Once the dialog is gone, the driver stops and schedules nothing more.
  if (!dialog)
    return;
  if (++m_waits > MAX_WAITS) {
    ADD_FAILURE() << "the dialog is still open after the last step";
    dialog->EndModal(wxID_ABORT);
    return;
  }
  Retry();
}

std::vector<wxWindow*> allChildren(const wxWindow& parent) {
  std::vector<wxWindow*> found;
  collectChildren(parent, found);
  return found;
}

void clickButton(wxDialog& dialog, int id) {
  auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(id));
  ASSERT_NE(button, nullptr) << "no button " << id;
  // The button event goes straight to the button's handler without passing through the display
  // server. The ASSERT above returns only from this function.
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

void pressKey(wxWindow& window, int keyCode, int modifiers) {
  // The pointer goes to the centre of the window before focus is set, and both settle before the
  // key is sent.
  pointAt(window, wxPoint(window.GetClientSize().x / 2, window.GetClientSize().y / 2));
  window.SetFocus();
  EventPump::pumpFor(std::chrono::milliseconds(50));
  wxUIActionSimulator simulator;
  simulator.Char(keyCode, modifiers);
}

void doubleClickAt(wxWindow& window, const wxPoint& point) {
  pointAt(window, point);
  fprintf(stderr, "dbl at %d,%d screen %d,%d\n", point.x, point.y, window.ClientToScreen(point).x,
          window.ClientToScreen(point).y);
  wxUIActionSimulator simulator;
  simulator.MouseDblClick();
  EventPump::pumpFor(std::chrono::milliseconds(50));
}

void closeWithCloseBox(wxDialog& dialog) { dialog.Close(); }
