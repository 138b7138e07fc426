#include "SocketIPC.h"

#include "EventPump.h"
#include "TcpSink.h"

#include <gtest/gtest.h>

#include <vector>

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
  EXPECT_FALSE(client.send(packet(3, wire::intBits(-2), 77)));
  ASSERT_TRUE(sink.waitForBytes(12));
  EventPump::pumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(sink.bytes(), (Bytes{0x03, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x4D, 0, 0, 0}));
}

TEST_F(SocketIPCTest, BlockSendDeliversTheWholeMessage) {
  ASSERT_TRUE(client.connect("127.0.0.1", sink.port()));
  unsigned char values[4];
  wire::putLE32(values, wire::floatBits(0.5f));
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
  EXPECT_EQ(sink.accepted(), 0);
  EXPECT_EQ(sink.size(), 0u);
}

TEST_F(SocketIPCTest, SecondConnectReturnsFalseAndKeepsTheConnection) {
  ASSERT_TRUE(client.connect("127.0.0.1", sink.port()));
  EventPump::flush();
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

TEST(SocketIPCInstance, IsOneProcessWideClient) {
  SocketIPC* first = SocketIPC::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, SocketIPC::instance());
  EXPECT_FALSE(first->isConnected());
}

} // namespace
