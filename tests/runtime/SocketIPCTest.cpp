/*
 * Drives SocketIPC against a local TcpSink that records the bytes and connections it sees. send
 * reports failure by returning true, and both a delivered send and a send while unconnected return
 * false. A packet goes out as twelve bytes, its channel, value and signature each as a
 * little-endian 32-bit word. The fixture disconnects and flushes events after each test, so the
 * next one starts without a connection. The stall tests let the sink stop reading and measure how
 * long a send may wait before it fails and drops the connection.
 */
#include "SocketIPC.h"

#include "CountedMessages.h"
#include "EventPump.h"
#include "TcpSink.h"

#include <gtest/gtest.h>
#include <wx/timer.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<unsigned char>;

dataPacket packet(int32_t channel, uint32_t value, uint32_t signature) {
  dataPacket p;
  p.channel = channel;
  p.value = value;
  p.signature = signature;
  return p;
}

class SocketIPCTest : public testing::Test {
protected:
  void TearDown() override {
    client.disconnect();
    EventPump::flush();
  }

  SocketIPC client;
  TcpSink sink;
};

TEST_F(SocketIPCTest, SendDeliversExactlyTwelveBytes) {
  ASSERT_TRUE(client.connect("127.0.0.1", sink.port()));
  EXPECT_TRUE(client.isConnected());
  // Channel 3 gives 03 00 00 00, the bits of -2 give FE FF FF FF, and signature 77 gives 4D 00 00
  // 00.
  EXPECT_FALSE(client.send(packet(3, wire::intBits(-2), 77)));
  ASSERT_TRUE(sink.waitForBytes(12));
  // Pumps 50 ms more so that any bytes beyond the twelve would reach the sink before it is
  // compared.
  EventPump::pumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(sink.bytes(), (Bytes{0x03, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x4D, 0, 0, 0}));
}

TEST_F(SocketIPCTest, BlockSendDeliversTheWholeMessage) {
  ASSERT_TRUE(client.connect("127.0.0.1", sink.port()));
  unsigned char values[4];
  wire::putLE32(values, wire::floatBits(0.5f));
  // The block message is 33 bytes long. Its bytes 4 to 7 hold that length, and its last five are
  // the name and a terminating zero.
  EXPECT_FALSE(client.send(9, values, 1, "Soft", 1, 2, 3));
  ASSERT_TRUE(sink.waitForBytes(33));
  const Bytes received = sink.bytes();
  ASSERT_EQ(received.size(), 33u);
  EXPECT_EQ(wire::getLE32(received.data() + 4), 33u);
  EXPECT_EQ(Bytes(received.begin() + 28, received.end()), (Bytes{'S', 'o', 'f', 't', 0}));
}

TEST_F(SocketIPCTest, UnconnectedSendWritesNothingAndReportsNoError) {
  EXPECT_FALSE(client.isConnected());
  EXPECT_FALSE(client.send(packet(1, 2, 3)));
  unsigned char value[4] = {};
  EXPECT_FALSE(client.send(0, value, 1, "x", 0, 0, 0));
  EventPump::pumpFor(std::chrono::milliseconds(50));
  // No accepted connection shows that an unconnected send does not try to connect either.
  EXPECT_EQ(sink.accepted(), 0);
  EXPECT_EQ(sink.size(), 0u);
}

TEST_F(SocketIPCTest, SecondConnectReturnsFalseAndKeepsTheConnection) {
  ASSERT_TRUE(client.connect("127.0.0.1", sink.port()));
  EventPump::flush();
  // A connect while connected returns false and opens no second connection, so the sink still
  // counts one.
  EXPECT_FALSE(client.connect("127.0.0.1", sink.port()));
  EXPECT_TRUE(client.isConnected());
  EXPECT_FALSE(client.send(packet(0, 1, 0)));
  EXPECT_TRUE(sink.waitForBytes(12));
  EXPECT_EQ(sink.accepted(), 1);
}

TEST_F(SocketIPCTest, PeerCloseLeavesTheClientUnconnectedAndReadyAgain) {
  ASSERT_TRUE(client.connect("127.0.0.1", sink.port()));
  ASSERT_TRUE(EventPump::until([&] { return sink.accepted() == 1; }));
  sink.closeClients();
  ASSERT_NO_THROW(EventPump::until([&] { return !client.isConnected(); }));
  EXPECT_FALSE(client.isConnected());
  EXPECT_FALSE(client.send(packet(0, 1, 0)));

  ASSERT_TRUE(client.connect("127.0.0.1", sink.port()));
  EXPECT_FALSE(client.send(packet(4, 5, 6)));
  ASSERT_TRUE(sink.waitForBytes(12));
  EXPECT_EQ(sink.bytes(), (Bytes{4, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0}));
}

TEST_F(SocketIPCTest, RefusedPortFailsAtOnce) {
  const auto start = std::chrono::steady_clock::now();
  // A refused port must fail within two seconds and leave the client able to connect elsewhere.
  EXPECT_FALSE(client.connect("127.0.0.1", TcpSink::unusedPort()));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_FALSE(client.isConnected());
  ASSERT_TRUE(client.connect("127.0.0.1", sink.port()));
}

TEST_F(SocketIPCTest, DisconnectClosesAndAllowsANewConnection) {
  ASSERT_TRUE(client.connect("127.0.0.1", sink.port()));
  client.disconnect();
  EXPECT_FALSE(client.isConnected());
  EXPECT_TRUE(EventPump::until([&] { return sink.closedByPeer() == 1; }));
  client.disconnect(); // nothing to do
  ASSERT_TRUE(client.connect("127.0.0.1", sink.port()));
  EXPECT_TRUE(EventPump::until([&] { return sink.accepted() == 2; }));
}

// A peer that takes nothing: once the buffers are full, the send that finds
// no room for the bound fails, nothing else runs meanwhile, and the
// connection ends, so that the peer reads every message before the failed
// one whole, that one cut at most, and then the end of the stream.
TEST(SocketIPCStall, AStalledPeerFailsTheSendWithinTheBoundAndGetsNothingAfterIt) {
  SocketIPC client;
  TcpSink stalled(4096);
  stalled.pauseReading();
  ASSERT_TRUE(client.connect("127.0.0.1", stalled.port()));
  int ticks = 0;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
  timer.Start(20);

  uint32_t sent = 0;
  std::chrono::duration<double> failing{};
  int ticksWhileFailing = -1;
  // Sends until one fails, with 2,000,000 sends as a cap. ticksWhileFailing stays -1 if no send
  // ever failed.
  for (bool failed = false; !failed && sent < 2000000;) {
    const int ticksBefore = ticks;
    const auto start = std::chrono::steady_clock::now();
    failed = client.send(packet(8, sent, 42));
    if (failed) {
      failing = std::chrono::steady_clock::now() - start;
      ticksWhileFailing = ticks - ticksBefore;
    } else {
      ++sent;
    }
  }
  timer.Stop();
  ASSERT_GE(ticksWhileFailing, 0) << "every send went through";
  RecordProperty("failing_send_ms", static_cast<int>(failing.count() * 1000));
  // The failing send must have waited between 4.5 and 8 seconds. The timer ticking zero times
  // during it shows that no events ran while it waited.
  EXPECT_GT(failing.count(), 4.5);
  EXPECT_LT(failing.count(), 8.0);
  EXPECT_EQ(ticksWhileFailing, 0);
  EXPECT_FALSE(client.isConnected());
  EXPECT_FALSE(client.send(packet(8, sent, 42))) << "unconnected: nothing written, no error";

  stalled.resumeReading();
  ASSERT_TRUE(EventPump::until([&] { return stalled.closedByPeer() == 1; }, 10s));
  // Once reading resumes, the stream must hold the sent messages whole and in order, and less than
  // one twelve-byte message from the failed send.
  const CountedMessages stream = countMessages(stalled.bytes(), 0, 8, 0, 42);
  EXPECT_TRUE(stream.inOrder);
  EXPECT_EQ(stream.messages, sent);
  EXPECT_LT(stream.cutBytes, wire::SINGLE_SIZE);
}

// A peer that pauses for less than the bound loses nothing.
TEST(SocketIPCStall, APeerThatPausesForLessThanTheBoundGetsEveryMessage) {
  SocketIPC client;
  TcpSink paused(4096);
  paused.pauseReading();
  ASSERT_TRUE(client.connect("127.0.0.1", paused.port()));
  std::thread resume([&] {
    // Reading resumes after 3 s, below the 4.5 s the failing send above needs, so no send here may
    // fail.
    std::this_thread::sleep_for(3s);
    paused.resumeReading();
  });
  // Far more than the buffers hold: the sends wait for the peer.
  constexpr uint32_t MESSAGES = 500000;
  uint32_t sent = 0;
  while (sent < MESSAGES && !client.send(packet(8, sent, 42)))
    ++sent;
  resume.join();
  EXPECT_EQ(sent, MESSAGES);
  EXPECT_TRUE(client.isConnected());
  // 500000 messages of twelve bytes make 6,000,000 bytes.
  ASSERT_TRUE(paused.waitForBytes(MESSAGES * wire::SINGLE_SIZE, 10s));
  const CountedMessages stream = countMessages(paused.bytes(), 0, 8, 0, 42);
  EXPECT_TRUE(stream.inOrder);
  EXPECT_EQ(stream.messages, MESSAGES);
  EXPECT_EQ(stream.cutBytes, 0u);
  client.disconnect();
}

TEST(SocketIPCInstance, IsOneProcessWideClient) {
  // instance() returns the same pointer on each call, and that client starts unconnected.
  SocketIPC* first = SocketIPC::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, SocketIPC::instance());
  EXPECT_FALSE(first->isConnected());
}

} // namespace
