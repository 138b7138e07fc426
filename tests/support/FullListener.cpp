/*
 * Builds a loopback listener whose single queue slot is taken by a connected socket, so later
 * connection attempts stall; a helper thread can later accept that socket to free the slot.
 */
#include "FullListener.h"

#include "LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

FullListener::FullListener() {
  // A backlog of 0 queues one connection; the next attempts are dropped.
  const LoopbackListener listener = listenOnLoopback(0);
  m_listener = listener.fd;
  m_port = listener.port;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(m_port);
  const socklen_t length = sizeof address;
  m_queued = socket(AF_INET, SOCK_STREAM, 0);
  if (m_queued < 0 || connect(m_queued, reinterpret_cast<sockaddr*>(&address), length) != 0)
    throw std::runtime_error("cannot fill the test listener's queue");
}

FullListener::~FullListener() {
  // The thread is joined before any descriptor is closed, because it reads m_listener and writes
  // m_accepted.
  if (m_thread.joinable())
    m_thread.join();
  for (const int fd : {m_accepted, m_queued, m_listener})
    if (fd >= 0)
      close(fd);
}

void FullListener::makeRoomAfter(std::chrono::milliseconds delay) {
  m_thread = std::thread([this, delay] {
    std::this_thread::sleep_for(delay);
    m_accepted = accept(m_listener, nullptr, nullptr);
  });
}
