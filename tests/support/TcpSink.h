#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// A real TCP listener on 127.0.0.1 at a port chosen at run time. A thread
// accepts connections and collects every byte received, in order.
class TcpSink {
public:
  // receiveBuffer: the kernel's receive buffer of each connection in bytes;
  // 0 leaves the system's own, which grows to megabytes.
  explicit TcpSink(int receiveBuffer = 0);
  ~TcpSink();
  TcpSink(const TcpSink&) = delete;
  TcpSink& operator=(const TcpSink&) = delete;

  unsigned short port() const { return m_port; }

  std::vector<unsigned char> bytes() const;
  size_t size() const;
  int accepted() const;
  int closedByPeer() const;

  // Waits (without dispatching toolkit events) until at least n bytes arrived.
  bool waitForBytes(size_t n, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

  // A stalled peer: connections are still accepted, nothing is read until
  // reading resumes.
  void pauseReading();
  void resumeReading();

  // Closes every accepted connection from this side.
  void closeClients();
  void clear();

  // A port on 127.0.0.1 where nothing listens.
  static unsigned short unusedPort();

private:
  void run();

  int m_listener = -1;
  int m_wake[2] = {-1, -1};
  unsigned short m_port = 0;
  mutable std::mutex m_mutex;
  mutable std::condition_variable m_arrived;
  std::vector<unsigned char> m_bytes;
  std::vector<int> m_clients;
  int m_accepted = 0;
  int m_closedByPeer = 0;
  bool m_closeDone = false;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_paused{false};
  std::thread m_thread;
};
