#pragma once

#include <wx/ipc.h>

#include <functional>
#include <string>
#include <vector>

// Receives the arguments of a second start, after the handler that carried
// them has returned.
using HandOverReceiver = std::function<void(const std::vector<std::string>&)>;

// The hand-over server of the running instance: accepts the topic
// IPC_START only.
class AppIPCServer : public wxServer {
public:
  explicit AppIPCServer(HandOverReceiver receiver);

  wxConnectionBase* OnAcceptConnection(const wxString& topic) override;

private:
  HandOverReceiver receiver;
};

// One second start's connection: takes its hand-over block and confirms it.
class AppIPCConnection : public wxConnection {
public:
  explicit AppIPCConnection(HandOverReceiver receiver);

  // Refuses a block over the size limit; otherwise hands a copy of its
  // arguments to the receiver from the event loop and returns true.
  bool OnExecute(const wxString& topic, const void* data, size_t size, wxIPCFormat format) override;
  // HANDOVER_ACK_ITEM: answered when the last block was taken, refused when not.
  const void* OnRequest(const wxString& topic, const wxString& item, size_t* size,
                        wxIPCFormat format) override;

private:
  HandOverReceiver receiver;
  bool accepted = false; // the last block was taken
};

// Sender side: hands the block to the instance listening on service.
// True only when that instance confirmed it.
bool SendHandOver(const wxString& service, const std::string& block);
