#pragma once

#include "MenuKeys.h"
#include "MessageDecoder.h"
#include "SocketPtr.h"

#include <wx/frame.h>
#include <wx/timer.h>

#include <chrono>
#include <map>
#include <string>

class wxMenu;
class wxMenuBar;
class wxSocketEvent;
class wxTextCtrl;
class wxToolBar;

// The monitor's window: listens on a TCP port, accepts any number of clients
// and logs every message they send. It never writes to a client.
class VorlaServerFrame : public wxFrame {
public:
  enum {
    ID_CHANGE_SERVICE = 0,
    ID_CLEAR_LOG = 1,
    ID_LISTEN_SOCKET = 100,
    ID_CLIENT_SOCKET = 101,
    ID_VIEW_TIMER = 102,
  };

  static constexpr int DEFAULT_PORT = 3000;
  static constexpr int MAX_PORT = 10000;

  // Starts listening on port (the program always passes DEFAULT_PORT).
  explicit VorlaServerFrame(int port = DEFAULT_PORT);
  ~VorlaServerFrame() override;

  // (Re)creates the listening socket on port and logs the outcome.
  void SetupServer(int port);
  void InitToolBar(wxToolBar* bar);
  void UpdateStatusBar();

  const wxTextCtrl* GetLogView() const { return logView; }

private:
  // What one accepted connection owns.
  struct Client {
    SocketPtr<wxSocketBase> socket;
    MessageDecoder decoder;
  };

  void OnChange(wxCommandEvent& event);
  void OnClear(wxCommandEvent& event);
  void OnQuit(wxCommandEvent& event);
  void OnAbout(wxCommandEvent& event);
  void OnServerEvent(wxSocketEvent& event);
  void OnSocketEvent(wxSocketEvent& event);
  void OnViewTimer(wxTimerEvent& event);
  // The menus' keys win over the log's own (its Ctrl+A selects all).
  void OnMenuKey(wxKeyEvent& event);

  // The log and the status bar are shown at most every VIEW_INTERVAL: text
  // gathers in pendingText and reaches the view in one append.
  void AppendLog(const std::string& text);
  void ClearLog();
  void ScheduleView();
  void ShowView();

  void ReadMessages(Client& client);
  bool ShowMessages(Client& client);
  void DropClient(wxSocketBase* socket);

  SocketPtr<wxSocketServer> serverSocket;
  wxTextCtrl* logView = nullptr;
  wxMenu* fileMenu = nullptr;
  wxMenu* helpMenu = nullptr;
  wxMenuBar* menuBar = nullptr;
  MenuKeys menuKeys{*this};
  int clientCount = 0;
  int logLineCount = 0;
  std::map<wxSocketBase*, Client> clients;
  std::string pendingText;   // logged, not yet in the view
  bool pendingClear = false; // the view is cleared before pendingText goes in
  wxTimer viewTimer;
  std::chrono::steady_clock::time_point lastShown;

  wxDECLARE_EVENT_TABLE();
};
