/*
 * Plays a scripted TCP peer on a loopback listener. The constructor starts an accepting thread
 * that polls the listener every POLL_MS and hands each connection to its own thread. The first
 * connection runs followScript, and any connection still open afterwards is drained by readToEnd.
 * Every connection thread appends to one byte buffer and updates the counters under m_mutex,
 * notifying m_changed so that the const wait methods can block on it. The destructor raises
 * m_stop, which every loop checks, then joins the threads.
 */
#include "ScriptedPeer.h"

#include "LoopbackListener.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr int POLL_MS = 20;
constexpr std::chrono::seconds SCRIPT_WAIT(10);
constexpr size_t CHUNK = 65536;

// Waits at most POLL_MS, so the callers' loops come back to check m_stop; a poll error also gives
// false.
bool ready(int fd, short events) {
  pollfd entry{fd, events, 0};
  return poll(&entry, 1, POLL_MS) > 0;
}

// Closes so that the kernel sends a reset in place of the end of the stream.
void reset(int fd) {
  // Linger on with a zero timeout makes close discard unsent data and abort the connection.
  const linger abort{1, 0};
  setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  close(fd);
}

} // namespace

ScriptedPeer::ScriptedPeer(PeerScript script, size_t firstBytes, size_t talkBytes)
    : m_script(script), m_firstBytes(firstBytes), m_talkBytes(talkBytes) {
  const LoopbackListener listener = listenOnLoopback(16);
  m_listener = listener.fd;
  m_port = listener.port;
  m_acceptor = std::thread([this] { acceptLoop(); });
}

ScriptedPeer::~ScriptedPeer() {
  m_stop = true;
  // The acceptor joins first: only it adds to m_connections, so once it has ended the vector no
  // longer changes while it is walked.
  m_acceptor.join();
  for (std::thread& connection : m_connections)
    connection.join();
  close(m_listener);
}

void ScriptedPeer::acceptLoop() {
  while (!m_stop) {
    if (!ready(m_listener, POLLIN))
      continue;
    const int fd = accept(m_listener, nullptr, nullptr);
    if (fd < 0)
      continue;
    bool first = false;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      first = m_accepted++ == 0;
    }
    m_changed.notify_all();
    m_connections.emplace_back([this, fd, first] { serve(fd, first); });
  }
}

void ScriptedPeer::serve(int fd, bool first) {
  // false means the script closed fd itself, so here it is neither read nor closed, and it does
  // not count in m_closedByClient.
  if (first && !followScript(fd))
    return;
  const bool closed = readToEnd(fd);
  close(fd);
  std::lock_guard<std::mutex> lock(m_mutex);
  m_closedByClient += closed ? 1 : 0;
  m_changed.notify_all();
}

bool ScriptedPeer::followScript(int fd) {
  // Whether the connection stays open.
  const auto done = [this](bool open) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scriptDone = true;
    m_changed.notify_all();
    return open;
  };
  switch (m_script) {
  case PeerScript::CleanClose:
    readAtLeast(fd, m_firstBytes);
    close(fd);
    return done(false);
  case PeerScript::CloseUnread: {
    const auto deadline = std::chrono::steady_clock::now() + SCRIPT_WAIT;
    // Waits up to SCRIPT_WAIT until FIONREAD shows m_firstBytes queued but unread, then closes
    // with them still queued; a failing ioctl just keeps waiting, and with m_firstBytes 0 it
    // closes at once.
    int queued = 0;
    while (!m_stop && std::chrono::steady_clock::now() < deadline &&
           (ioctl(fd, FIONREAD, &queued) != 0 || static_cast<size_t>(queued) < m_firstBytes))
      std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MS));
    close(fd);
    return done(false);
  }
  case PeerScript::ResetAtOnce:
    reset(fd);
    return done(false);
  case PeerScript::ResetAfterReading:
    readAtLeast(fd, m_firstBytes);
    reset(fd);
    return done(false);
  case PeerScript::HalfClose:
    readAtLeast(fd, m_firstBytes);
    shutdown(fd, SHUT_WR);
    return done(true);
  case PeerScript::CloseAfterSending: {
    readAtLeast(fd, m_firstBytes);
    // Sends the five letters without the terminating null; a failed send adds 0 to m_talked.
    const char words[] = "hello";
    m_talked += static_cast<size_t>(std::max<ssize_t>(0, send(fd, words, 5, MSG_NOSIGNAL)));
    close(fd);
    return done(false);
  }
  case PeerScript::TalkBack: {
    // m_talkBytes bytes of 0x5A, sent in pieces as POLLOUT allows; an error or a zero-byte send
    // stops early, and the connection is still reported open.
    const std::vector<unsigned char> talk(m_talkBytes, 0x5A);
    for (size_t sent = 0; sent < talk.size() && !m_stop;) {
      if (!ready(fd, POLLOUT))
        continue;
      const ssize_t n = send(fd, talk.data() + sent, talk.size() - sent, MSG_NOSIGNAL);
      if (n <= 0)
        break;
      sent += static_cast<size_t>(n);
      m_talked += static_cast<size_t>(n);
    }
    return done(true);
  }
  case PeerScript::TalksWithoutPause:
    // Marked done before sending starts, because sendWithoutPause returns only at stop or on an
    // error.
    done(true);
    sendWithoutPause(fd);
    return true;
  }
  // Reached only for a value outside the enumerators; such a connection counts as closed.
  return done(false);
}

bool ScriptedPeer::take(int fd) {
  unsigned char chunk[CHUNK];
  const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
  if (n <= 0)
    return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_bytes.insert(m_bytes.end(), chunk, chunk + n);
  m_changed.notify_all();
  return true;
}

bool ScriptedPeer::readAtLeast(int fd, size_t n) {
  const auto deadline = std::chrono::steady_clock::now() + SCRIPT_WAIT;
  // Counts growth of the shared buffer from this point, so bytes that other connections append
  // meanwhile also count toward n. Gives up at SCRIPT_WAIT, at stop, or when the client ends the
  // stream.
  size_t before = 0;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    before = m_bytes.size();
  }
  while (!m_stop && std::chrono::steady_clock::now() < deadline) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_bytes.size() - before >= n)
        return true;
    }
    if (ready(fd, POLLIN) && !take(fd))
      return false;
  }
  return false;
}

bool ScriptedPeer::readToEnd(int fd) {
  // Any failed take, whether end of stream or error, counts as the client closing.
  while (!m_stop)
    if (ready(fd, POLLIN) && !take(fd))
      return true;
  return false;
}

void ScriptedPeer::sendWithoutPause(int fd) {
  const std::vector<unsigned char> talk(CHUNK, 0x5A);
  while (!m_stop) {
    // Reading between sends keeps the client's writes flowing while this side floods it;
    // MSG_DONTWAIT turns a full send buffer into EAGAIN, which just loops back to poll.
    pollfd entry{fd, POLLIN | POLLOUT, 0};
    if (poll(&entry, 1, POLL_MS) <= 0)
      continue;
    if ((entry.revents & POLLIN) && !take(fd))
      return;
    if (entry.revents & POLLOUT) {
      const ssize_t n = send(fd, talk.data(), talk.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && errno != EAGAIN)
        return;
      m_talked += static_cast<size_t>(std::max<ssize_t>(0, n));
    }
  }
}

int ScriptedPeer::accepted() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_accepted;
}

bool ScriptedPeer::scriptDone(std::chrono::milliseconds limit) const {
  std::unique_lock<std::mutex> lock(m_mutex);
  return m_changed.wait_for(lock, limit, [&] { return m_scriptDone; });
}

int ScriptedPeer::closedByClient() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_closedByClient;
}

std::vector<unsigned char> ScriptedPeer::bytes() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_bytes;
}

bool ScriptedPeer::waitForBytes(size_t n, std::chrono::milliseconds limit) const {
  std::unique_lock<std::mutex> lock(m_mutex);
  return m_changed.wait_for(lock, limit, [&] { return m_bytes.size() >= n; });
}

std::string ScriptedPeer::name(PeerScript script) {
  switch (script) {
  case PeerScript::CleanClose:
    return "CleanClose";
  case PeerScript::CloseUnread:
    return "CloseUnread";
  case PeerScript::ResetAtOnce:
    return "ResetAtOnce";
  case PeerScript::ResetAfterReading:
    return "ResetAfterReading";
  case PeerScript::HalfClose:
    return "HalfClose";
  case PeerScript::CloseAfterSending:
    return "CloseAfterSending";
  case PeerScript::TalkBack:
    return "TalkBack";
  case PeerScript::TalksWithoutPause:
    return "TalksWithoutPause";
  }
  return "?";
}
