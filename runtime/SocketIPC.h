#pragma once

#include <wx/event.h>

#include "SocketPtr.h"
#include "WireFormat.h"

#include <memory>

// The process-wide TCP client through which a running document sends its
// channel values. Connects and writes block, each for a bounded time; while
// connected, the event loop watches the socket, so that the peer's close or
// reset is noticed at once. What the peer sends is read and dropped.
class SocketIPC : public wxEvtHandler {
public:
  // The process-wide client, created on the first call and never destroyed.
  static SocketIPC* instance();

  SocketIPC();
  ~SocketIPC() override;
  SocketIPC(const SocketIPC&) = delete;
  SocketIPC& operator=(const SocketIPC&) = delete;

  // False at once while connected, and for a host or port that does not
  // resolve; otherwise connects within a bounded wait and reports success.
  bool connect(const wxString& host, unsigned short port);
  // Closes the socket whenever it is open.
  void disconnect();
  bool isConnected() const;

  // Both return true on error; unconnected, they write nothing and return
  // false. A message that cannot be written whole, as when the peer takes
  // nothing for a few seconds, is an error and ends the connection.
  bool send(const dataPacket& packet);
  bool send(unsigned signature, const unsigned char* values, unsigned count, const wxString& name,
            unsigned char user1, unsigned char user2, unsigned char user3);

private:
  class PeerWatch;

  void onPeerReadable();
  void resumeWatch();
  bool write(const unsigned char* data, size_t size);

  static SocketIPC* s;

  SocketPtr<wxSocketClient> client; // a new one for each connection attempt
  // Lives as long as the client object: the toolkit may call it again after
  // one of its calls has ended the connection. Only its event source comes
  // and goes with the connection.
  const std::unique_ptr<PeerWatch> peerWatch;
};
