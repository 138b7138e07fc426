#include "SocketIPC.h"

#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>
#include <wx/socket.h>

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

// A blocking socket: the toolkit then neither yields to other events during a
// write nor re-arms its socket events at every write, which would cost more
// than the write itself.
SocketIPC::SocketIPC() : client(new wxSocketClient(wxSOCKET_WAITALL | wxSOCKET_BLOCK)) {
  client->Notify(false);
}

SocketIPC::~SocketIPC() {
  lossWatch.reset();
  client->Destroy();
}

bool SocketIPC::connect(const wxString& host, unsigned short port) {
  if (client->IsConnected())
    return false;
  wxIPV4address address;
  address.Hostname(host);
  address.Service(port);
  if (!client->Connect(address, true) || !client->IsConnected()) {
    client->Close();
    return false;
  }
  lossWatch = std::make_unique<LossWatch>(*this, static_cast<int>(client->GetSocket()));
  return true;
}

void SocketIPC::disconnect() {
  lossWatch.reset();
  if (client->IsConnected())
    client->Close();
}

bool SocketIPC::isConnected() const { return client->IsConnected(); }

void SocketIPC::onPeerReadable() {
  unsigned char stray = 0;
  client->Peek(&stray, 1);
  if (client->Error() || client->LastCount() == 0) {
    disconnect(); // the peer has gone: end unconnected, ready for a new connect
    return;
  }
  client->Read(&stray, 1);
}

bool SocketIPC::write(const unsigned char* data, size_t size) {
  client->Write(data, static_cast<wxUint32>(size));
  return client->Error() || client->LastWriteCount() != size;
}

bool SocketIPC::send(const dataPacket& packet) {
  if (!client->IsConnected())
    return false;
  unsigned char bytes[wire::SINGLE_SIZE];
  wire::encodeSingle(packet, bytes);
  return write(bytes, sizeof bytes);
}

bool SocketIPC::send(unsigned signature, const unsigned char* values, unsigned count,
                     const wxString& name, unsigned char user1, unsigned char user2,
                     unsigned char user3) {
  if (!client->IsConnected())
    return false;
  const std::vector<unsigned char> message = wire::encodeBlock(
      signature, values, count, name.ToStdString(wxConvUTF8), user1, user2, user3);
  return write(message.data(), message.size());
}
