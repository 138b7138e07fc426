#pragma once

#include <chrono>
#include <thread>

// A listener on 127.0.0.1 whose accept queue is full: the kernel drops
// further connection attempts, as a peer behind a firewall or one that has
// stopped accepting does. Retried attempts get through once room is made.
class FullListener {
public:
  FullListener();
  ~FullListener();
  FullListener(const FullListener&) = delete;
  FullListener& operator=(const FullListener&) = delete;

  unsigned short port() const { return m_port; }

  // Accepts the queued connection after the delay, from a thread of its own,
  // which leaves room for one more.
  void makeRoomAfter(std::chrono::milliseconds delay);

private:
  int m_listener = -1;
  int m_queued = -1;   // the connection that fills the queue
  int m_accepted = -1; // set by the thread once it made room
  unsigned short m_port = 0;
  std::thread m_thread;
};
