#pragma once

#include <wx/event.h>

#include "WireFormat.h"

#include <memory>

class wxSocketClient;

// The process-wide TCP client through which a running document sends its
// channel values. Connects and writes block; while connected, the event loop
// watches the socket, so that the peer's close is noticed at once.
class SocketIPC : public wxEvtHandler {
public:
  // The process-wide client, created on the first call and never destroyed.
  static SocketIPC* instance();

  SocketIPC();
  ~SocketIPC() override;
  SocketIPC(const SocketIPC&) = delete;
  SocketIPC& operator=(const SocketIPC&) = delete;

  // False at once while connected; otherwise connects and reports success.
  bool connect(const wxString& host, unsigned short port);
  // Closes the socket whenever it is open.
  void disconnect();
  bool isConnected() const;

  // Both return true on error; unconnected, they write nothing and return false.
  bool send(const dataPacket& packet);
  bool send(unsigned signature, const unsigned char* values, unsigned count, const wxString& name,
            unsigned char user1, unsigned char user2, unsigned char user3);

private:
  class LossWatch;

  void onPeerReadable();
  bool write(const unsigned char* data, size_t size);

  static SocketIPC* s;

  wxSocketClient* client;               // owned; released with Destroy()
  std::unique_ptr<LossWatch> lossWatch; // while connected
};
