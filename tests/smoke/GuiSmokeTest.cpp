#include "EventPump.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <cstdlib>
#include <string>

TEST(GuiHarness, RunsWithAPrivateHome) {
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  EXPECT_NE(std::string(home).find("vorla-test-"), std::string::npos);
}

TEST(GuiHarness, ShowsAFrameAndDeliversTimerEvents) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "smoke"); // owned by the toolkit
  frame->Show();
  wxTimer timer;
  int ticks = 0;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
  timer.Start(10);
  EXPECT_TRUE(EventPump::until([&] { return ticks >= 2; }));
  timer.Stop();
  EXPECT_TRUE(frame->IsShown());
  frame->Destroy();
  EventPump::flush();
}
