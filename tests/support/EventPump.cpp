/*
 * Drives the active toolkit event loop from test code: each helper repeats one dispatch pass until
 * a steady-clock deadline, or runs a fresh loop until a one-shot timer exits it.
 */
#include "EventPump.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <memory>

namespace {

void dispatchOnce(unsigned long waitMs) {
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  if (!loop)
    return;
  while (loop->Pending())
    loop->Dispatch();
  if (wxTheApp)
    wxTheApp->ProcessPendingEvents();
  // Waits up to waitMs for socket or timer events, then handles what they posted before the idle
  // handlers run.
  loop->DispatchTimeout(waitMs);
  if (wxTheApp)
    wxTheApp->ProcessPendingEvents();
  loop->ProcessIdle();
}

} // namespace

namespace EventPump {

bool until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    // On timeout, done is checked once more, so a condition met during the last pass still counts
    // as success.
    if (std::chrono::steady_clock::now() >= deadline)
      return done();
    dispatchOnce(5);
  }
  return true;
}

void pumpFor(std::chrono::milliseconds duration) {
  const auto deadline = std::chrono::steady_clock::now() + duration;
  do
    dispatchOnce(5);
  while (std::chrono::steady_clock::now() < deadline);
}

void flush() {
  for (int i = 0; i < 3; ++i)
    dispatchOnce(0);
}

void runLoopFor(std::chrono::milliseconds duration, const std::function<void()>& atEnd) {
  const std::unique_ptr<wxEventLoopBase> loop(wxTheApp->GetTraits()->CreateEventLoop());
  wxTimer end;
  end.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (atEnd)
      atEnd();
    loop->Exit();
  });
  end.StartOnce(static_cast<int>(duration.count()));
  loop->Run();
}

} // namespace EventPump
