/*
 * Tests the channel through which a later start hands its arguments to an instance that is already
 * running. AppIPCServer accepts connections only on its own topic, and a connection's OnExecute
 * takes a block of NUL-terminated arguments. The parsed list reaches the HandOverReceiver later,
 * from the event loop, and OnRequest on HANDOVER_ACK_ITEM reports whether the block was taken. A
 * predicate given to the server or connection decides whether a block is admitted. SendHandOver
 * and HandOverWhenTaken are the sending side, tested here over a real socket.
 */
#include "AppIPC.h"
#include "EventPump.h"
#include "HandOver.h"
#include "ShellGlobals.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace std::string_literals;
using Arguments = std::vector<std::string>;

namespace {

// A connection used without a socket: marked unconnected, so that its
// destruction sends nothing.
class DetachedConnection : public AppIPCConnection {
public:
  using AppIPCConnection::AppIPCConnection;
  ~DetachedConnection() override { SetConnected(false); }
};

// Admission predicate that admits every block, so these tests are never held back by it.
bool always() { return true; }

class HandOverChannel : public testing::Test {
protected:
  // Each delivered argument list is appended to received, so a test can check both how many
  // deliveries came and what they held.
  HandOverReceiver recording() {
    return [this](const Arguments& arguments) { received.push_back(arguments); };
  }
  // Calls OnExecute directly, with no socket, on the IPC_START topic; block.size() passes embedded
  // NULs that a C string would cut off.
  bool execute(AppIPCConnection& connection, const std::string& block) {
    return connection.OnExecute(IPC_START, block.data(), block.size(), wxIPC_TEXT);
  }

  std::vector<Arguments> received;
};

} // namespace

// The topic must match exactly: another word, a different case, a trailing blank and the empty
// string are all refused.
TEST_F(HandOverChannel, OtherTopicsAreRefused) {
  AppIPCServer server(recording(), always);
  for (const char* topic : {"Other", "startother", "StartOther ", ""})
    EXPECT_EQ(server.OnAcceptConnection(topic), nullptr) << topic;
}

TEST_F(HandOverChannel, ArgumentsArriveAfterTheHandlerReturned) {
  DetachedConnection connection(recording(), always);
  // The s suffix keeps the embedded NULs. OnExecute already returns true here, but received stays
  // empty until the event loop runs the deferred delivery.
  EXPECT_TRUE(execute(connection, "P\0D\0\0"s));
  EXPECT_TRUE(received.empty());
  EventPump::until([this] { return !received.empty(); });
  EXPECT_EQ(received, (std::vector<Arguments>{{"P", "D"}}));
}

TEST_F(HandOverChannel, BlockSizes) {
  struct Case {
    std::string block;
    bool accepted;
    Arguments expected;
  };
  // longest has HANDOVER_BLOCK_MAX - 4 bytes; "P\0" before it and "\0\0" after it make the block
  // exactly HANDOVER_BLOCK_MAX, and one more 'd' puts it one byte over.
  const std::string longest(HANDOVER_BLOCK_MAX - 4, 'd');
  const std::vector<Case> cases = {
      {"P\0"s + longest + "\0\0"s, true, {"P", longest}}, // exactly 4096 bytes
      {"P\0"s + longest + "d\0\0"s, false, {}},           // 4097 bytes
      {"P\0\0D\0\0"s, true, {"P"}},                       // an empty argument ends it
      {"\0"s, true, {""}},
  };
  for (const Case& c : cases) {
    received.clear();
    DetachedConnection connection(recording(), always);
    EXPECT_EQ(execute(connection, c.block), c.accepted) << c.block.size();
    // Gives a deferred delivery time to arrive, so an empty received really means nothing was
    // delivered.
    EventPump::pumpFor(std::chrono::milliseconds(50));
    if (c.accepted)
      EXPECT_EQ(received, std::vector<Arguments>{c.expected});
    else
      EXPECT_TRUE(received.empty());
    size_t size = 99;
    // The acknowledgement item is non-null exactly when the block was accepted, so refused and
    // oversized blocks give no acknowledgement.
    EXPECT_EQ(connection.OnRequest(IPC_START, HANDOVER_ACK_ITEM, &size, wxIPC_TEXT) != nullptr,
              c.accepted);
  }
}

// Creates a real server socket, checks its file type and permissions, shows that a client on the
// wrong topic gets no connection, then sends a real block and waits for it to be delivered.
TEST_F(HandOverChannel, SocketRoundTripAndItsPermissions) {
  const std::string service =
      handOverService("vorlaControltest.ipc", std::getenv("XDG_RUNTIME_DIR"), "");
  ASSERT_FALSE(service.empty());
  AppIPCServer server(recording(), always);
  ASSERT_TRUE(server.Create(wxString::FromUTF8(service)));
  struct stat info {};
  ASSERT_EQ(stat(service.c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  // No group or other permission bits may be set, so only the owner can reach the socket.
  EXPECT_EQ(info.st_mode & (S_IRWXG | S_IRWXO), 0u);

  wxClient client;
  const std::unique_ptr<wxConnectionBase> refused(
      client.MakeConnection("localhost", wxString::FromUTF8(service), "Other"));
  EXPECT_FALSE(refused);

  const auto block = buildHandOverBlock({"/bin/vorlaControl", "/tmp/with blank.tmc"});
  ASSERT_TRUE(block);
  EXPECT_EQ(SendHandOver(wxString::FromUTF8(service), *block), HandOverResult::confirmed);
  EventPump::until([this] { return !received.empty(); });
  EXPECT_EQ(received, (std::vector<Arguments>{{"/bin/vorlaControl", "/tmp/with blank.tmc"}}));
}

// With no socket at the path, sending reports unreachable and HandOverWhenTaken returns false.
TEST_F(HandOverChannel, NoListenerMeansNoHandOver) {
  const std::string service = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/nobody.socket";
  EXPECT_EQ(SendHandOver(wxString::FromUTF8(service), "P\0\0"s), HandOverResult::unreachable);
  EXPECT_FALSE(HandOverWhenTaken(wxString::FromUTF8(service), "P\0\0"s));
}

// A running instance that is not ready refuses the block; the second start
// hands it over again until it is taken.
TEST_F(HandOverChannel, RefusedBlocksAreHandedOverAgainUntilTaken) {
  const std::string service =
      handOverService("vorlaControlretry.ipc", std::getenv("XDG_RUNTIME_DIR"), "");
  int asked = 0;
  // Worked count: the first ask gives 1, which is not above 2, so SendHandOver is refused.
  // HandOverWhenTaken then asks at 2 (refused) and at 3 (taken), which leaves asked at 3.
  AppIPCServer server(recording(), [&asked] { return ++asked > 2; });
  ASSERT_TRUE(server.Create(wxString::FromUTF8(service)));
  const std::string block = "P\0D\0\0"s;
  EXPECT_EQ(SendHandOver(wxString::FromUTF8(service), block), HandOverResult::refused);
  EventPump::pumpFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(received.empty());
  EXPECT_TRUE(HandOverWhenTaken(wxString::FromUTF8(service), block));
  EXPECT_EQ(asked, 3);
  EventPump::until([this] { return !received.empty(); });
  EXPECT_EQ(received, (std::vector<Arguments>{{"P", "D"}}));
}

// The gate is closed exactly while a modal dialog is open.
TEST_F(HandOverChannel, GateClosedWhileAModalDialogIsOpen) {
  // With no modal dialog the gate is open. The call queued on outer runs inside outer's modal
  // loop, then inside inner's nested loop, then again after inner has ended while outer is still
  // modal; it records closed each time. Once both loops end, the gate is open again.
  const HandOverGate gate;
  EXPECT_TRUE(gate.IsOpen());
  std::vector<bool> during;
  wxDialog outer(nullptr, wxID_ANY, "outer");
  wxDialog inner(&outer, wxID_ANY, "inner");
  outer.CallAfter([&] {
    during.push_back(gate.IsOpen());
    inner.CallAfter([&] {
      during.push_back(gate.IsOpen());
      inner.EndModal(wxID_OK);
    });
    inner.ShowModal();
    during.push_back(gate.IsOpen());
    outer.EndModal(wxID_OK);
  });
  outer.ShowModal();
  EXPECT_EQ(during, (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(gate.IsOpen());
}
