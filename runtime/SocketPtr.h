#pragma once

#include <wx/socket.h>

#include <memory>

// Sockets are released with Destroy(): their pending events are dropped and
// the object goes away at idle time.
struct SocketDestroyer {
  void operator()(wxSocketBase* socket) const { socket->Destroy(); }
};

template <class Socket> using SocketPtr = std::unique_ptr<Socket, SocketDestroyer>;
