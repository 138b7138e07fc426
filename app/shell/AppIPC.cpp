#include "AppIPC.h"

#include "HandOver.h"
#include "ShellGlobals.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <memory>

namespace {

constexpr unsigned long HANDOVER_RETRY_MS = 200;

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
  wxClient client;
  const std::unique_ptr<wxConnectionBase> connection(
      client.MakeConnection("localhost", service, IPC_START));
  if (!connection)
    return HandOverResult::unreachable;
  // Execute only writes; the answer to the request after it confirms the block.
  const bool sent = connection->Execute(block.data(), block.size(), wxIPC_TEXT);
  const bool confirmed = sent && connection->Request(HANDOVER_ACK_ITEM) != nullptr;
  connection->Disconnect();
  return confirmed ? HandOverResult::confirmed : HandOverResult::refused;
}

bool HandOverWhenTaken(const wxString& service, const std::string& block) {
  HandOverResult result = SendHandOver(service, block);
  for (; result == HandOverResult::refused; result = SendHandOver(service, block))
    wxMilliSleep(HANDOVER_RETRY_MS);
  return result == HandOverResult::confirmed;
}
