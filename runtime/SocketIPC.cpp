#include "SocketIPC.h"

#include <wx/socket.h>

const int wxCLIENT_EVENT = wxNewEventType();

SocketIPC* SocketIPC::s = nullptr;

SocketIPC* SocketIPC::instance() {
  if (!s)
    s = new SocketIPC(); // process-wide, lives until the program ends
  return s;
}

SocketIPC::SocketIPC() : client(new wxSocketClient(wxSOCKET_WAITALL)) {
  client->SetEventHandler(*this, wxCLIENT_EVENT);
  armBothNotifications();
  client->Notify(true);
  Bind(wxEVT_SOCKET, &SocketIPC::onClientEvent, this, wxCLIENT_EVENT);
}

SocketIPC::~SocketIPC() {
  client->Notify(false);
  client->Destroy();
}

void SocketIPC::armBothNotifications() {
  client->SetNotify(wxSOCKET_CONNECTION_FLAG | wxSOCKET_LOST_FLAG);
}

bool SocketIPC::connect(const wxString& host, unsigned short port) {
  if (connected)
    return false;
  wxIPV4address address;
  address.Hostname(host);
  address.Service(port);
  // A non-blocking connect followed by an explicit wait: a failed waiting
  // connect cannot be waited on again.
  if (!client->Connect(address, false) && client->LastError() == wxSOCKET_WOULDBLOCK)
    client->WaitOnConnect(10, 0);
  if (!client->IsConnected()) {
    client->Close();
    return false;
  }
  // The toolkit reports no connection event for a connect that waited.
  connected = true;
  client->SetNotify(wxSOCKET_LOST_FLAG);
  return true;
}

void SocketIPC::disconnect() {
  if (connected || client->IsConnected())
    client->Close();
  armBothNotifications();
  connected = false;
}

bool SocketIPC::isConnected() const { return client->IsConnected(); }

void SocketIPC::onClientEvent(wxSocketEvent& event) {
  switch (event.GetSocketEvent()) {
  case wxSOCKET_CONNECTION:
    connected = client->IsConnected();
    if (connected)
      client->SetNotify(wxSOCKET_LOST_FLAG);
    break;
  case wxSOCKET_LOST:
    // The peer went away: end unconnected, ready for the next connect.
    client->Close();
    armBothNotifications();
    connected = false;
    break;
  default:
    break;
  }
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
