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

} // namespace

// Tells the client when its connected socket becomes readable: the peer never
// answers, so that is its close (or stray bytes, which are dropped).
class SocketIPC::LossWatch : public wxEventLoopSourceHandler {
public:
  LossWatch(SocketIPC& owner, int fd)
      : m_owner(owner), m_source(wxEventLoopBase::AddSourceForFD(
                            fd, this, wxEVENT_SOURCE_INPUT | wxEVENT_SOURCE_EXCEPTION)) {}

  // The owner may delete this watch from here: nothing is touched afterwards.
  void OnReadWaiting() override { m_owner.onPeerReadable(); }
  void OnWriteWaiting() override {}
  void OnExceptionWaiting() override { m_owner.onPeerReadable(); }

private:
  SocketIPC& m_owner;
  std::unique_ptr<wxEventLoopSource> m_source;
};

SocketIPC* SocketIPC::s = nullptr;

SocketIPC* SocketIPC::instance() {
  if (!s)
    s = new SocketIPC(); // process-wide, lives until the program ends
  return s;
}

SocketIPC::SocketIPC() = default;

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
  lossWatch = std::make_unique<LossWatch>(*this, static_cast<int>(client->GetSocket()));
  return true;
}

void SocketIPC::disconnect() {
  lossWatch.reset();
  if (isConnected())
    client->Close();
}

bool SocketIPC::isConnected() const { return client && client->IsConnected(); }

// Readable, a read returns at once: a stray byte, which is dropped, or the
// end of the stream.
void SocketIPC::onPeerReadable() {
  unsigned char stray = 0;
  client->Read(&stray, 1);
  if (client->Error() || client->LastCount() == 0)
    disconnect(); // the peer has gone: end unconnected, ready for a new connect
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
