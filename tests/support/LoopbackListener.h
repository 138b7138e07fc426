#pragma once

// A listening TCP socket on 127.0.0.1 at a port the system chooses.
struct LoopbackListener {
  int fd = -1;
  unsigned short port = 0;
};

// Throws when the socket cannot be opened. receiveBuffer: the kernel's
// receive buffer of each connection accepted from it in bytes; 0 leaves the
// system's own.
LoopbackListener listenOnLoopback(int backlog, int receiveBuffer = 0);
