#pragma once

#include <wx/ipc.h>
#include <wx/modalhook.h>

#include <functional>
#include <string>
#include <vector>

// Receives the arguments of a second start, after the handler that carried
// them has returned.
using HandOverReceiver = std::function<void(const std::vector<std::string>&)>;
// Whether the receiver takes a second start's arguments now.
using HandOverOpen = std::function<bool()>;

// Closed while a modal dialog or question is open: documents opened then
// would land beneath it, in the page its answer acts on.
class HandOverGate : public wxModalDialogHook {
public:
  HandOverGate() { Register(); }

  bool IsOpen() const { return modalDialogs == 0; }

protected:
  int Enter(wxDialog*) override;
  void Exit(wxDialog*) override;

private:
  int modalDialogs = 0;
};

// The hand-over server of the running instance: accepts the topic
// IPC_START only; takes blocks while open says so.
class AppIPCServer : public wxServer {
public:
  AppIPCServer(HandOverReceiver receiver, HandOverOpen open);

  wxConnectionBase* OnAcceptConnection(const wxString& topic) override;

private:
  HandOverReceiver receiver;
  HandOverOpen open;
};

// One second start's connection: takes its hand-over block and confirms it.
class AppIPCConnection : public wxConnection {
public:
  AppIPCConnection(HandOverReceiver receiver, HandOverOpen open);

  // Refuses a block over the size limit, and any block while open says no;
  // otherwise hands a copy of its arguments to the receiver from the event
  // loop and returns true.
  bool OnExecute(const wxString& topic, const void* data, size_t size, wxIPCFormat format) override;
  // HANDOVER_ACK_ITEM: answered when the last block was taken, refused when not.
  const void* OnRequest(const wxString& topic, const wxString& item, size_t* size,
                        wxIPCFormat format) override;

private:
  HandOverReceiver receiver;
  HandOverOpen open;
  bool accepted = false; // the last block was taken
};

enum class HandOverResult { confirmed, refused, unreachable };

// Sender side: hands the block to the instance listening on service. One
// that has not answered within seconds, as a stopped one, is unreachable.
HandOverResult SendHandOver(const wxString& service, const std::string& block);

// Hands the block over, again and again while the instance refuses it: it
// takes none while one of its questions is open, and is gone once it ends.
// True when it confirmed the block, false when nobody listens (any more).
bool HandOverWhenTaken(const wxString& service, const std::string& block);
