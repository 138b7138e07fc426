/*
 * Collects everything that clients send to a loopback listener. One thread polls a wake pipe, the
 * listener and, unless paused, every accepted client. It appends what it reads to m_bytes under
 * m_mutex and notifies m_arrived after each accept, read or close. The wake pipe carries two
 * requests, the destructor's stop and closeClients, which the thread tells apart by m_stop.
 */
#include "TcpSink.h"

#include "LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace {

sockaddr_in loopback(unsigned short port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

unsigned short boundPort(int fd) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("getsockname failed");
  return ntohs(address.sin_port);
}

} // namespace

TcpSink::TcpSink(int receiveBuffer) {
  const LoopbackListener listener = listenOnLoopback(16, receiveBuffer);
  m_listener = listener.fd;
  m_port = listener.port;
  // Written by the destructor and by closeClients to wake the poll at once instead of after its 50
  // ms timeout.
  if (pipe(m_wake) != 0)
    throw std::runtime_error("cannot open the test listener");
  m_thread = std::thread([this] { run(); });
}

TcpSink::~TcpSink() {
  m_stop = true;
  const char wake = 1;
  (void)!write(m_wake[1], &wake, 1);
  m_thread.join();
  // After the join no other thread touches m_clients.
  for (const int fd : m_clients)
    close(fd);
  close(m_listener);
  close(m_wake[0]);
  close(m_wake[1]);
}

void TcpSink::run() {
  std::vector<unsigned char> buffer(65536);
  while (!m_stop) {
    std::vector<pollfd> fds;
    fds.push_back({m_wake[0], POLLIN, 0});
    fds.push_back({m_listener, POLLIN, 0});
    // While paused the clients are not polled, so data waits in the kernel and, once a small
    // receive buffer fills, the sender stalls; a change of m_paused takes effect on the next pass,
    // within 50 ms.
    if (!m_paused) {
      std::lock_guard<std::mutex> lock(m_mutex);
      for (const int fd : m_clients)
        fds.push_back({fd, POLLIN, 0});
    }
    if (poll(fds.data(), fds.size(), 50) <= 0)
      continue;
    // A wake is handled alone; other ready descriptors are still ready on the next poll.
    if (fds[0].revents) {
      char request = 0;
      (void)!read(m_wake[0], &request, 1);
      if (m_stop)
        break;
      std::lock_guard<std::mutex> lock(m_mutex);
      for (const int fd : m_clients)
        close(fd);
      m_clients.clear();
      m_closeDone = true;
      m_arrived.notify_all();
      continue;
    }
    if (fds[1].revents & POLLIN) {
      const int client = accept(m_listener, nullptr, nullptr);
      if (client >= 0) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_clients.push_back(client);
        ++m_accepted;
      }
      m_arrived.notify_all();
    }
    for (size_t i = 2; i < fds.size(); ++i) {
      // POLLHUP and POLLERR lead to a read too, which then returns 0 or an error, so the client is
      // closed and counted.
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
        continue;
      const ssize_t n = read(fds[i].fd, buffer.data(), buffer.size());
      std::lock_guard<std::mutex> lock(m_mutex);
      if (n > 0) {
        m_bytes.insert(m_bytes.end(), buffer.begin(), buffer.begin() + n);
      } else {
        close(fds[i].fd);
        m_clients.erase(std::remove(m_clients.begin(), m_clients.end(), fds[i].fd),
                        m_clients.end());
        ++m_closedByPeer;
      }
      m_arrived.notify_all();
    }
  }
}

std::vector<unsigned char> TcpSink::bytes() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_bytes;
}

size_t TcpSink::size() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_bytes.size();
}

int TcpSink::accepted() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_accepted;
}

int TcpSink::closedByPeer() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_closedByPeer;
}

bool TcpSink::waitForBytes(size_t n, std::chrono::milliseconds limit) const {
  std::unique_lock<std::mutex> lock(m_mutex);
  return m_arrived.wait_for(lock, limit, [&] { return m_bytes.size() >= n; });
}

void TcpSink::pauseReading() { m_paused = true; }

void TcpSink::resumeReading() { m_paused = false; }

void TcpSink::closeClients() {
  std::unique_lock<std::mutex> lock(m_mutex);
  // Cleared first so that an earlier request cannot satisfy the wait; wait releases the lock,
  // letting the thread close the clients.
  m_closeDone = false;
  const char wake = 1;
  (void)!write(m_wake[1], &wake, 1);
  m_arrived.wait(lock, [&] { return m_closeDone; });
}

void TcpSink::clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_bytes.clear();
}

unsigned short TcpSink::unusedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  // Binds port 0 to learn a free port, then closes without listening, so nothing listens there
  // afterwards.
  sockaddr_in address = loopback(0);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    throw std::runtime_error("cannot find a free port");
  const unsigned short port = boundPort(fd);
  close(fd);
  return port;
}
