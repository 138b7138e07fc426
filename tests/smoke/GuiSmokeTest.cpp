/*
 * Smoke tests of the windowed harness: a private HOME, a shown frame getting timer events through
 * EventPump, and a socket client noticing a peer's close while the event loop is pumped.
 */
#include "EventPump.h"
#include "SocketIPC.h"
#include "TcpSink.h"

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
  // With a 10 ms timer, two ticks need about 20 ms of pumping; until returns false only if its
  // default limit passes first.
  EXPECT_TRUE(EventPump::until([&] { return ticks >= 2; }));
  timer.Stop();
  EXPECT_TRUE(frame->IsShown());
  frame->Destroy();
  EventPump::flush();
}

TEST(GuiHarness, SocketClientNoticesThePeersCloseInTheWindowedLoop) {
  TcpSink sink;
  SocketIPC client;
  ASSERT_TRUE(client.connect("127.0.0.1", sink.port()));
  ASSERT_TRUE(EventPump::until([&] { return sink.accepted() == 1; }));
  // The close happens on the sink's side; the client learns of it only through socket events that
  // the pump dispatches.
  sink.closeClients();
  EXPECT_TRUE(EventPump::until([&] { return !client.isConnected(); }));
  EXPECT_FALSE(client.isConnected());
  ASSERT_TRUE(client.connect("127.0.0.1", sink.port()));
  dataPacket packet;
  packet.channel = 2;
  EXPECT_FALSE(client.send(packet));
  EXPECT_TRUE(sink.waitForBytes(12));
  client.disconnect();
}
