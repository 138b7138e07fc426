// The socket client with the toolkit's window event loop running, against
// peers that end their connections, or talk back, as real peers do.
#include "SocketIPC.h"

#include "EventPump.h"
#include "ScriptedPeer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/timer.h>

#include <chrono>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes lastBytes(const Bytes& bytes, size_t n) {
  return bytes.size() < n ? bytes : Bytes(bytes.end() - static_cast<long>(n), bytes.end());
}

class PeerEnding : public testing::TestWithParam<PeerScript> {};

// However the peer ends, the client ends unconnected without harm, sends
// nothing and reports no error until it connects again, and then connects
// to the same peer and delivers.
TEST_P(PeerEnding, LeavesTheClientUnconnectedAndReadyForTheNextConnect) {
  SocketIPC client;
  ScriptedPeer peer(GetParam(), wire::SINGLE_SIZE);
  ASSERT_TRUE(client.connect("127.0.0.1", peer.port()));
  client.send(dataPacket{1, 2, 3}); // may meet a peer that has already gone
  ASSERT_TRUE(peer.scriptDone(5s));
  EXPECT_TRUE(EventPump::until([&] { return !client.isConnected(); }, 5s));
  EventPump::pumpFor(100ms);
  EXPECT_FALSE(client.isConnected());
  EXPECT_FALSE(client.send(dataPacket{4, 5, 6})) << "unconnected: nothing written, no error";

  const size_t before = peer.bytes().size();
  ASSERT_TRUE(client.connect("127.0.0.1", peer.port()));
  EventPump::flush();
  EXPECT_FALSE(client.send(dataPacket{7, 8, 9}));
  ASSERT_TRUE(peer.waitForBytes(before + wire::SINGLE_SIZE, 5s));
  EXPECT_EQ(peer.bytes().size(), before + wire::SINGLE_SIZE);
  EXPECT_EQ(lastBytes(peer.bytes(), wire::SINGLE_SIZE),
            (Bytes{7, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0}));
  EXPECT_EQ(peer.accepted(), 2);
  client.disconnect();
}

INSTANTIATE_TEST_SUITE_P(EveryWay, PeerEnding,
                         testing::Values(PeerScript::CleanClose, PeerScript::CloseUnread,
                                         PeerScript::ResetAtOnce, PeerScript::ResetAfterReading,
                                         PeerScript::HalfClose, PeerScript::CloseAfterSending),
                         [](const testing::TestParamInfo<PeerScript>& param) {
                           return ScriptedPeer::name(param.param);
                         });

// Sends that meet a peer already gone, before its end has been seen, fail and
// end the connection.
TEST(PeerGone, SendsBeforeTheLossIsSeenFailAndEndTheConnection) {
  for (const PeerScript script : {PeerScript::CleanClose, PeerScript::ResetAtOnce}) {
    SCOPED_TRACE(ScriptedPeer::name(script));
    SocketIPC client;
    ScriptedPeer peer(script);
    ASSERT_TRUE(client.connect("127.0.0.1", peer.port()));
    ASSERT_TRUE(peer.scriptDone(5s));
    std::this_thread::sleep_for(100ms);
    bool failed = false;
    for (int i = 0; i < 100 && !failed; ++i)
      failed = client.send(dataPacket{1, static_cast<uint32_t>(i), 3});
    EXPECT_TRUE(failed);
    EXPECT_FALSE(client.isConnected());
    EventPump::pumpFor(100ms);
    EXPECT_FALSE(client.send(dataPacket{1, 2, 3}));
  }
}

// What a peer sends is dropped at once, whatever its amount, and the client
// goes on sending and notices the peer's close.
TEST(PeerTalking, FourMegabytesAreDroppedAtOnceAndTheConnectionStays) {
  constexpr size_t TALK = 4 * 1024 * 1024;
  SocketIPC client;
  ScriptedPeer peer(PeerScript::TalkBack, 0, TALK);
  ASSERT_TRUE(client.connect("127.0.0.1", peer.port()));
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(EventPump::until([&] { return peer.talked() == TALK; }, 10s))
      << peer.talked() << " bytes taken";
  const auto took = std::chrono::steady_clock::now() - start;
  RecordProperty(
      "drop_ms",
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
  EXPECT_LT(took, 2s);
  EXPECT_TRUE(client.isConnected());
  EXPECT_FALSE(client.send(dataPacket{2, 3, 4}));
  ASSERT_TRUE(peer.waitForBytes(wire::SINGLE_SIZE, 5s));
  EXPECT_EQ(peer.bytes(), (Bytes{2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}));
  client.disconnect();
  EXPECT_TRUE(EventPump::until([&] { return peer.closedByClient() == 1; }, 5s));
}

// A peer that never stops sending leaves the rest of the program its turns:
// a timer keeps ticking, and the client keeps sending.
TEST(PeerTalking, APeerThatSendsWithoutPauseLeavesTheProgramItsTurns) {
  SocketIPC client;
  ScriptedPeer peer(PeerScript::TalksWithoutPause);
  ASSERT_TRUE(client.connect("127.0.0.1", peer.port()));
  int ticks = 0;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
  timer.Start(20);
  bool idled = false;
  const auto onIdle = [&](wxIdleEvent& event) {
    idled = true;
    event.Skip();
  };
  wxTheApp->Bind(wxEVT_IDLE, onIdle);
  EventPump::runLoopFor(1s);
  wxTheApp->Unbind(wxEVT_IDLE, onIdle);
  timer.Stop();
  EXPECT_GT(peer.talked(), 1024u * 1024u) << "the client reads what comes";
  EXPECT_GE(ticks, 20);
  EXPECT_TRUE(idled);
  EXPECT_TRUE(client.isConnected());
  EXPECT_FALSE(client.send(dataPacket{5, 6, 7}));
  EXPECT_TRUE(peer.waitForBytes(wire::SINGLE_SIZE, 5s));
  client.disconnect();
}

} // namespace
