#pragma once

#include <wx/eventfilter.h>

#include <chrono>
#include <optional>

class wxWindow;

// Counts what the toolkit does to the windows of one top-level window while
// it lives: sizes, paints and paints of notebook tab bars, with the time of
// the first paint and of the last size or paint.
class WindowActivity : public wxEventFilter {
public:
  using Clock = std::chrono::steady_clock;

  explicit WindowActivity(const wxWindow* top = nullptr);
  ~WindowActivity() override;
  WindowActivity(const WindowActivity&) = delete;
  WindowActivity& operator=(const WindowActivity&) = delete;

  int FilterEvent(wxEvent& event) override;

  // The top-level window whose windows count from now on.
  void watch(const wxWindow* top);
  void reset();

  long sizes() const { return m_sizes; }
  long paints() const { return m_paints; }
  long tabBarPaints() const { return m_tabBarPaints; }
  const std::optional<Clock::time_point>& firstPaint() const { return m_firstPaint; }
  Clock::time_point lastChange() const { return m_last; }

private:
  const wxWindow* m_top;
  long m_sizes = 0;
  long m_paints = 0;
  long m_tabBarPaints = 0;
  std::optional<Clock::time_point> m_firstPaint;
  Clock::time_point m_last = Clock::now();
};
