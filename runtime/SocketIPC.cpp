#include "SocketIPC.h"

#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>
#include <wx/socket.h>

#include <sys/socket.h>
#include <sys/time.h>

namespace {

// The connection attempt ends after this wait, whatever the peer does.
constexpr long CONNECT_WAIT_SECONDS = 10;
// A send fails when the peer takes no byte for this long.
constexpr long SEND_WAIT_SECONDS = 5;
// The longest a single write sits in the kernel before the toolkit waits for
// room itself, under the bound above.
constexpr suseconds_t WRITE_SLICE_MICROSECONDS = 500000;

constexpr wxSocketFlags SEND_FLAGS = wxSOCKET_WAITALL | wxSOCKET_BLOCK;

// What the peer sends is read in large pieces, and no more than the budget
// at one call, so that a peer that sends without pause cannot hold the
// program.
constexpr size_t DROP_CHUNK = 65536;
constexpr size_t DROP_BUDGET = 16 * DROP_CHUNK;

} // namespace

// Tells the client when its connected socket becomes readable: the peer's
// close or reset, or bytes it sends, which are dropped. The toolkit may call
// it for both halves of one event (a reset is readable and an error at once),
// so a call that ends the connection only stops the source; the watch itself
// stays.
class SocketIPC::PeerWatch : public wxEventLoopSourceHandler {
public:
  explicit PeerWatch(SocketIPC& owner) : m_owner(owner) {}

  void start(int fd) {
    m_source.reset(
        wxEventLoopBase::AddSourceForFD(fd, this, wxEVENT_SOURCE_INPUT | wxEVENT_SOURCE_EXCEPTION));
  }
  void stop() { m_source.reset(); }
  bool watching() const { return m_source != nullptr; }

  void OnReadWaiting() override { notify(); }
  void OnWriteWaiting() override {}
  void OnExceptionWaiting() override { notify(); }

private:
  // A half of an event whose other half stopped the watch is stale.
  void notify() {
    if (watching())
      m_owner.onPeerReadable();
  }

  SocketIPC& m_owner;
  std::unique_ptr<wxEventLoopSource> m_source;
};

SocketIPC* SocketIPC::s = nullptr;

SocketIPC* SocketIPC::instance() {
  if (!s)
    s = new SocketIPC(); // process-wide, lives until the program ends
  return s;
}

SocketIPC::SocketIPC() : peerWatch(std::make_unique<PeerWatch>(*this)) {}

// The watch goes first: members go in reverse order.
SocketIPC::~SocketIPC() = default;

bool SocketIPC::connect(const wxString& host, unsigned short port) {
  if (isConnected())
    return false;
  // An address that does not resolve connects nowhere; the toolkit would
  // connect an unset one to this machine.
  wxIPV4address address;
  if (host.empty() || !address.Hostname(host) || !address.Service(port))
    return false;
  // Started without blocking, so that a peer that drops the attempt holds the
  // program only for the wait, not for the kernel's retries. Then blocking:
  // the toolkit neither yields to other events during a wait or a write nor
  // re-arms its socket events at every write, which would cost more than the
  // write itself.
  client.reset(new wxSocketClient(wxSOCKET_WAITALL));
  client->Notify(false);
  client->Connect(address, false);
  client->SetFlags(SEND_FLAGS);
  client->SetTimeout(SEND_WAIT_SECONDS);
  if (!client->WaitOnConnect(CONNECT_WAIT_SECONDS, 0) || !client->IsConnected()) {
    client->Close();
    return false;
  }
  timeval slice{0, WRITE_SLICE_MICROSECONDS};
  client->SetOption(SOL_SOCKET, SO_SNDTIMEO, &slice, sizeof slice);
  peerWatch->start(static_cast<int>(client->GetSocket()));
  return true;
}

void SocketIPC::disconnect() {
  peerWatch->stop();
  if (isConnected())
    client->Close();
}

bool SocketIPC::isConnected() const { return client && client->IsConnected(); }

// Drops what has arrived, without waiting for more. The end of the stream or
// an error (a reset) ends the connection: the client is then unconnected and
// ready for a new connect. A peer that is still sending once the budget is
// read is watched again when the program has handled everything else.
void SocketIPC::onPeerReadable() {
  client->SetFlags(wxSOCKET_NOWAIT);
  bool ended = false;
  bool drained = false;
  for (size_t taken = 0; !ended && !drained && taken < DROP_BUDGET;) {
    unsigned char chunk[DROP_CHUNK];
    client->Read(chunk, sizeof chunk);
    const size_t count = client->LastCount();
    ended = client->Error();
    drained = count < sizeof chunk;
    taken += count;
  }
  client->SetFlags(SEND_FLAGS);
  if (ended) {
    disconnect();
  } else if (!drained) {
    peerWatch->stop();
    CallAfter(&SocketIPC::resumeWatch);
  }
}

void SocketIPC::resumeWatch() {
  if (isConnected() && !peerWatch->watching())
    peerWatch->start(static_cast<int>(client->GetSocket()));
}

// A message that could not be written whole ends the connection, so that the
// peer reads at most one cut message, and that last in the stream.
bool SocketIPC::write(const unsigned char* data, size_t size) {
  client->Write(data, static_cast<wxUint32>(size));
  if (!client->Error() && client->LastWriteCount() == size)
    return false;
  disconnect();
  return true;
}

bool SocketIPC::send(const dataPacket& packet) {
  if (!isConnected())
    return false;
  unsigned char bytes[wire::SINGLE_SIZE];
  wire::encodeSingle(packet, bytes);
  return write(bytes, sizeof bytes);
}

bool SocketIPC::send(unsigned signature, const unsigned char* values, unsigned count,
                     const wxString& name, unsigned char user1, unsigned char user2,
                     unsigned char user3) {
  if (!isConnected())
    return false;
  const std::vector<unsigned char> message = wire::encodeBlock(
      signature, values, count, name.ToStdString(wxConvUTF8), user1, user2, user3);
  return write(message.data(), message.size());
}
