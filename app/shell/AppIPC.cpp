#include "AppIPC.h"

#include "HandOver.h"
#include "ShellGlobals.h"

#include <wx/app.h>

#include <memory>

AppIPCServer::AppIPCServer(HandOverReceiver handOverReceiver)
    : receiver(std::move(handOverReceiver)) {}

wxConnectionBase* AppIPCServer::OnAcceptConnection(const wxString& topic) {
  if (topic != IPC_START)
    return nullptr;
  return new AppIPCConnection(receiver);
}

AppIPCConnection::AppIPCConnection(HandOverReceiver handOverReceiver)
    : receiver(std::move(handOverReceiver)) {}

bool AppIPCConnection::OnExecute(const wxString&, const void* data, size_t size, wxIPCFormat) {
  accepted = size <= HANDOVER_BLOCK_MAX && (size == 0 || data);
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

bool SendHandOver(const wxString& service, const std::string& block) {
  wxClient client;
  const std::unique_ptr<wxConnectionBase> connection(
      client.MakeConnection("localhost", service, IPC_START));
  if (!connection)
    return false;
  // Execute only writes; the answer to the request after it confirms the block.
  const bool sent = connection->Execute(block.data(), block.size(), wxIPC_TEXT);
  const bool confirmed = sent && connection->Request(HANDOVER_ACK_ITEM) != nullptr;
  connection->Disconnect();
  return confirmed;
}
