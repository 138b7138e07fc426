#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// What a peer does with its first connection, as real peers do.
enum class PeerScript {
  CleanClose,        // reads what the client sent first, then closes
  CloseUnread,       // closes with what the client sent first unread: a reset
  ResetAtOnce,       // resets as soon as it accepts
  ResetAfterReading, // reads what the client sent first, then resets
  HalfClose,         // reads, ends its side of the stream, reads on
  CloseAfterSending, // reads, sends a few bytes, then closes
  TalkBack,          // sends the talk bytes at once, reads on
  TalksWithoutPause, // sends until it ends, reading all the while
};

// A real TCP listener on 127.0.0.1 at a port chosen at run time. Its first
// connection follows the script; every later one is read to its end. All
// bytes read, on every connection, are kept in order of arrival.
class ScriptedPeer {
public:
  // firstBytes: what the client sends first on the first connection, which
  // the script reads or leaves unread; talkBytes: what TalkBack sends.
  explicit ScriptedPeer(PeerScript script, size_t firstBytes = 0, size_t talkBytes = 0);
  ~ScriptedPeer();
  ScriptedPeer(const ScriptedPeer&) = delete;
  ScriptedPeer& operator=(const ScriptedPeer&) = delete;

  unsigned short port() const { return m_port; }
  int accepted() const;
  // The first connection's script has done what ends or turns it.
  bool scriptDone(std::chrono::milliseconds limit) const;
  // Bytes sent to the client so far.
  size_t talked() const { return m_talked; }
  // Connections that the client closed.
  int closedByClient() const;

  std::vector<unsigned char> bytes() const;
  bool waitForBytes(size_t n, std::chrono::milliseconds limit) const;

  static std::string name(PeerScript script);

private:
  void acceptLoop();
  void serve(int fd, bool first);
  bool followScript(int fd); // whether the connection stays open
  bool readAtLeast(int fd, size_t n);
  // Reads until the client closes or the peer stops; whether the client closed.
  bool readToEnd(int fd);
  void sendWithoutPause(int fd);
  bool take(int fd); // one read; false at the end of the stream or an error

  const PeerScript m_script;
  const size_t m_firstBytes;
  const size_t m_talkBytes;
  int m_listener = -1;
  unsigned short m_port = 0;
  mutable std::mutex m_mutex;
  mutable std::condition_variable m_changed;
  std::vector<unsigned char> m_bytes;
  int m_accepted = 0;
  int m_closedByClient = 0;
  bool m_scriptDone = false;
  std::atomic<size_t> m_talked{0};
  std::atomic<bool> m_stop{false};
  std::vector<std::thread> m_connections; // only the accepting thread adds
  std::thread m_acceptor;
};
