#include "AppIPC.h"

#include "HandOver.h"
#include "ShellGlobals.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <memory>

namespace {

constexpr unsigned long HANDOVER_RETRY_MS = 200;
// A running instance that has not answered within this wait is taken for
// none; the toolkit's own socket waits last ten minutes.
constexpr std::chrono::seconds HANDOVER_WAIT(10);
// After the wait, a wait that follows is cut this soon.
constexpr std::chrono::milliseconds CUT_REPEAT(100);

void noAction(int) {}

// Cuts the calling thread's socket waits once the limit has passed: a timer
// signals the thread, and the toolkit takes the interrupted wait for a lost
// connection. The signal repeats, so that a wait begun later is cut too.
class WaitLimit {
public:
  explicit WaitLimit(std::chrono::milliseconds limit)
      : m_deadline(std::chrono::steady_clock::now() + limit) {
    struct sigaction action {};
    action.sa_handler = noAction; // no SA_RESTART: the interrupted call returns
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, &m_previous);
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = SIGALRM;
    event._sigev_un._tid = gettid();
    m_armed = timer_create(CLOCK_MONOTONIC, &event, &m_timer) == 0;
    if (m_armed) {
      itimerspec when{};
      when.it_value = timespecOf(limit);
      when.it_interval = timespecOf(CUT_REPEAT);
      timer_settime(m_timer, 0, &when, nullptr);
    }
  }
  ~WaitLimit() {
    if (m_armed)
      timer_delete(m_timer);
    sigaction(SIGALRM, &m_previous, nullptr);
  }
  WaitLimit(const WaitLimit&) = delete;
  WaitLimit& operator=(const WaitLimit&) = delete;

  bool passed() const { return std::chrono::steady_clock::now() >= m_deadline; }

private:
  static timespec timespecOf(std::chrono::milliseconds span) {
    return timespec{static_cast<time_t>(span.count() / 1000),
                    static_cast<long>(span.count() % 1000 * 1000000)};
  }

  const std::chrono::steady_clock::time_point m_deadline;
  struct sigaction m_previous {};
  timer_t m_timer{};
  bool m_armed = false;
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
