#include "AppIPC.h"

#include "HandOver.h"
#include "ShellGlobals.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

constexpr unsigned long HANDOVER_RETRY_MS = 200;
// A running instance that has not answered within this wait is taken for
// none; the toolkit's own socket waits last ten minutes.
constexpr std::chrono::seconds HANDOVER_WAIT(10);
// After the wait, a wait that follows is cut this soon.
constexpr std::chrono::milliseconds CUT_REPEAT(100);

void noAction(int) {}

// Cuts the socket waits of the thread that made it once the limit has
// passed: a signal interrupts each wait, which the toolkit takes for a lost
// connection.
class WaitLimit {
public:
  explicit WaitLimit(std::chrono::milliseconds limit) {
    struct sigaction action {};
    action.sa_handler = noAction; // no SA_RESTART: the interrupted call returns
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, &m_previous);
    m_watch = std::thread([this, limit] { watch(limit); });
  }
  ~WaitLimit() {
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_done = true;
    }
    m_ended.notify_one();
    m_watch.join();
    sigaction(SIGALRM, &m_previous, nullptr);
  }
  WaitLimit(const WaitLimit&) = delete;
  WaitLimit& operator=(const WaitLimit&) = delete;

  bool passed() const { return m_passed; }

private:
  void watch(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto done = [this] { return m_done; };
    if (m_ended.wait_for(lock, limit, done))
      return;
    m_passed = true;
    do
      pthread_kill(m_waiter, SIGALRM);
    while (!m_ended.wait_for(lock, CUT_REPEAT, done));
  }

  const pthread_t m_waiter = pthread_self();
  struct sigaction m_previous {};
  std::mutex m_mutex;
  std::condition_variable m_ended;
  bool m_done = false;
  std::atomic<bool> m_passed{false};
  std::thread m_watch;
};

} // namespace

int HandOverGate::Enter(wxDialog*) {
  ++modalDialogs;
  return wxID_NONE;
}

void HandOverGate::Exit(wxDialog*) { --modalDialogs; }

AppIPCServer::AppIPCServer(HandOverReceiver handOverReceiver, HandOverOpen handOverOpen)
    : receiver(std::move(handOverReceiver)), open(std::move(handOverOpen)) {}

wxConnectionBase* AppIPCServer::OnAcceptConnection(const wxString& topic) {
  if (topic != IPC_START)
    return nullptr;
  return new AppIPCConnection(receiver, open);
}

AppIPCConnection::AppIPCConnection(HandOverReceiver handOverReceiver, HandOverOpen handOverOpen)
    : receiver(std::move(handOverReceiver)), open(std::move(handOverOpen)) {}

bool AppIPCConnection::OnExecute(const wxString&, const void* data, size_t size, wxIPCFormat) {
  accepted = size <= HANDOVER_BLOCK_MAX && (size == 0 || data) && open();
  if (!accepted)
    return false;
  const std::vector<std::string> arguments =
      parseHandOverBlock(static_cast<const char*>(data), size);
  wxTheApp->CallAfter([target = receiver, arguments] { target(arguments); });
  return true;
}

const void* AppIPCConnection::OnRequest(const wxString&, const wxString& item, size_t* size,
                                        wxIPCFormat) {
  static const char confirmation[] = "1";
  if (item != HANDOVER_ACK_ITEM || !accepted) {
    *size = 0;
    return nullptr;
  }
  *size = sizeof confirmation;
  return confirmation;
}

HandOverResult SendHandOver(const wxString& service, const std::string& block) {
  // Outlives the connection, so that its last words are bounded too.
  const WaitLimit limit(HANDOVER_WAIT);
  wxClient client;
  const std::unique_ptr<wxConnectionBase> connection(
      client.MakeConnection("localhost", service, IPC_START));
  if (!connection || limit.passed())
    return HandOverResult::unreachable;
  // Execute only writes; the answer to the request after it confirms the block.
  const bool sent = connection->Execute(block.data(), block.size(), wxIPC_TEXT);
  const bool confirmed = sent && connection->Request(HANDOVER_ACK_ITEM) != nullptr;
  connection->Disconnect();
  // What came after the limit may be no answer at all, but a cut wait.
  if (limit.passed())
    return HandOverResult::unreachable;
  return confirmed ? HandOverResult::confirmed : HandOverResult::refused;
}

bool HandOverWhenTaken(const wxString& service, const std::string& block) {
  HandOverResult result = SendHandOver(service, block);
  for (; result == HandOverResult::refused; result = SendHandOver(service, block))
    wxMilliSleep(HANDOVER_RETRY_MS);
  return result == HandOverResult::confirmed;
}
