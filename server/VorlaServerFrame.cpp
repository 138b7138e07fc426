#include "VorlaServerFrame.h"

#include "LogText.h"

#include "app.xpm"
#include "cut.xpm"
#include "help.xpm"
#include "play3D.xpm"

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <algorithm>

namespace {

// Single-value lines the log holds before the next one clears it.
constexpr int MAX_LOG_LINES = 1000;

// Reads per input event are bounded, so one busy client cannot hold the
// window; what is left raises the next input event.
constexpr size_t READ_CHUNK = 65536;
constexpr int READS_PER_EVENT = 16;

// The log view is laid out again on every change: changes reach it at most
// this often.
constexpr std::chrono::milliseconds VIEW_INTERVAL(50);

constexpr char ABOUT_TEXT[] = "[Socket server for vorlaControl]\n"
                              "Written by the Ardentis team, 2025-2026\n"
                              "Copyright (C) Ardentis. All rights reserved.";

wxString toWx(const std::string& text) { return wxString::FromUTF8(text.data(), text.size()); }

} // namespace

VorlaServerFrame::VorlaServerFrame(int port)
    : wxFrame(nullptr, wxID_ANY, logtext::PROGRAM_NAME, wxDefaultPosition, wxSize(800, 600)),
      viewTimer(this, ID_VIEW_TIMER) {
  SetIcon(wxIcon(app_xpm));

  const auto append = [this](wxMenu* menu, int id, const char* label, const char* help) {
    menuKeys.Add(id, label);
    menu->Append(id, label, help);
  };
  fileMenu = new wxMenu;
  append(fileMenu, ID_CHANGE_SERVICE, "&Change IPC service...\tCtrl-I",
         "Select the IPC service port");
  fileMenu->AppendSeparator();
  append(fileMenu, ID_CLEAR_LOG, "&Clear log list\tCtrl-E", "Clear the list of events");
  fileMenu->AppendSeparator();
  append(fileMenu, wxID_EXIT, "E&xit\tAlt-X", "Quit vorlaServer");
  helpMenu = new wxMenu;
  append(helpMenu, wxID_ABOUT, "&About...\tCtrl-A", "Show about dialog");
  menuBar = new wxMenuBar;
  menuBar->Append(fileMenu, "&File");
  menuBar->Append(helpMenu, "&Help");
  SetMenuBar(menuBar);
  Bind(wxEVT_CHAR_HOOK, &VorlaServerFrame::OnMenuKey, this);

  CreateStatusBar(2);

  logView = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxTE_MULTILINE | wxTE_READONLY);
  logView->SetFont(wxFont(12, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
  logView->SetBackgroundColour(*wxWHITE);
  logView->SetForegroundColour(*wxBLACK);

  SetupServer(port);
  clientCount = 0;
  logLineCount = 0;
  SetTitle(logtext::title(port));
  ShowView();

  InitToolBar(CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL | wxNO_BORDER));
  // Shown at once: under a window manager the toolkit would otherwise hold
  // the first show back until the manager reports its frame, and meanwhile
  // lay the window out at 2 x 1 pixels, too small for the tool bar and the
  // log.
  SetClientSize(GetClientSize());
}

VorlaServerFrame::~VorlaServerFrame() = default;

void VorlaServerFrame::SetupServer(int port) {
  wxIPV4address address;
  const bool addressSet =
      address.AnyAddress() && address.Service(static_cast<unsigned short>(port));
  serverSocket.reset();
  // An address that could not be set would listen on a port of the system's
  // choosing.
  if (addressSet)
    serverSocket.reset(new wxSocketServer(address, wxSOCKET_REUSEADDR));
  if (serverSocket && serverSocket->IsOk()) {
    AppendLog(logtext::LISTENING);
    serverSocket->SetEventHandler(*this, ID_LISTEN_SOCKET);
    serverSocket->SetNotify(wxSOCKET_CONNECTION_FLAG);
    serverSocket->Notify(true);
  } else {
    AppendLog(logtext::NOT_LISTENING);
  }
}

void VorlaServerFrame::InitToolBar(wxToolBar* bar) {
  bar->AddTool(ID_CHANGE_SERVICE, wxEmptyString, wxBitmap(play3D_xpm), "Change IPC service");
  bar->AddTool(ID_CLEAR_LOG, wxEmptyString, wxBitmap(cut_xpm), "Clear log list");
  bar->AddSeparator();
  bar->AddTool(wxID_ABOUT, wxEmptyString, wxBitmap(help_xpm), "About vorlaServer");
  bar->Realize();
}

void VorlaServerFrame::UpdateStatusBar() {
  SetStatusText(toWx(logtext::clientCount(clientCount)), 1);
}

void VorlaServerFrame::OnChange(wxCommandEvent&) {
  const long port = wxGetNumberFromUser(wxEmptyString, "Enter port number", "IPC service change",
                                        DEFAULT_PORT, 0, MAX_PORT, this);
  if (port < 1 || port > MAX_PORT)
    return;
  ClearLog();
  SetupServer(static_cast<int>(port));
  SetTitle(logtext::title(static_cast<int>(port)));
  ShowView();
}

void VorlaServerFrame::OnClear(wxCommandEvent&) {
  ClearLog();
  ShowView();
}

void VorlaServerFrame::OnQuit(wxCommandEvent&) { Close(true); }

void VorlaServerFrame::OnAbout(wxCommandEvent&) {
  wxMessageBox(ABOUT_TEXT, logtext::PROGRAM_NAME, wxOK | wxICON_INFORMATION, this);
}

void VorlaServerFrame::OnMenuKey(wxKeyEvent& event) {
  if (!menuKeys.Dispatch(event))
    event.Skip();
}

void VorlaServerFrame::OnServerEvent(wxSocketEvent& event) {
  // A socket replaced by a new set-up may still have an event queued.
  if (event.GetSocket() != serverSocket.get())
    return;
  AppendLog(event.GetSocketEvent() == wxSOCKET_CONNECTION ? logtext::CONNECTION
                                                          : logtext::UNEXPECTED_EVENT);
  SocketPtr<wxSocketBase> socket(serverSocket->Accept(false));
  if (!socket) {
    AppendLog(logtext::NOT_ACCEPTED);
    return;
  }
  AppendLog(logtext::ACCEPTED);
  socket->SetFlags(wxSOCKET_NOWAIT);
  socket->SetEventHandler(*this, ID_CLIENT_SOCKET);
  socket->SetNotify(wxSOCKET_INPUT_FLAG | wxSOCKET_LOST_FLAG);
  socket->Notify(true);
  wxSocketBase* const key = socket.get();
  clients[key].socket = std::move(socket);
  ++clientCount;
  ScheduleView();
}

void VorlaServerFrame::OnSocketEvent(wxSocketEvent& event) {
  // Events queued before a socket was dropped are ignored.
  const auto found = clients.find(event.GetSocket());
  if (found != clients.end()) {
    switch (event.GetSocketEvent()) {
    case wxSOCKET_INPUT:
      ReadMessages(found->second);
      break;
    case wxSOCKET_LOST:
      --clientCount;
      AppendLog(logtext::LOST);
      DropClient(found->first);
      break;
    default:
      break;
    }
  }
  ScheduleView();
}

void VorlaServerFrame::OnViewTimer(wxTimerEvent&) { ShowView(); }

void VorlaServerFrame::AppendLog(const std::string& text) {
  pendingText += text;
  ScheduleView();
}

void VorlaServerFrame::ClearLog() {
  pendingText.clear();
  pendingClear = true;
  ScheduleView();
}

// Shows at once when the view has rested long enough, else when the interval
// is over.
void VorlaServerFrame::ScheduleView() {
  if (viewTimer.IsRunning())
    return;
  const auto rested = std::chrono::steady_clock::now() - lastShown;
  if (rested >= VIEW_INTERVAL) {
    ShowView();
    return;
  }
  const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(VIEW_INTERVAL - rested);
  viewTimer.StartOnce(std::max(1, static_cast<int>(wait.count())));
}

void VorlaServerFrame::ShowView() {
  viewTimer.Stop();
  lastShown = std::chrono::steady_clock::now();
  if (pendingClear)
    logView->Clear();
  if (!pendingText.empty())
    logView->AppendText(toWx(pendingText));
  pendingText.clear();
  pendingClear = false;
  UpdateStatusBar();
}

void VorlaServerFrame::ReadMessages(Client& client) {
  unsigned char chunk[READ_CHUNK];
  for (int i = 0; i < READS_PER_EVENT; ++i) {
    client.socket->Read(chunk, sizeof chunk);
    const size_t count = client.socket->LastCount();
    client.decoder.append(chunk, count);
    if (!ShowMessages(client) || count < sizeof chunk)
      return;
  }
}

// Logs every whole message received so far; false when the connection was
// closed because of an invalid message.
bool VorlaServerFrame::ShowMessages(Client& client) {
  while (const auto message = client.decoder.next()) {
    switch (message->kind) {
    case ReceivedMessage::Kind::SingleValue:
      if (logLineCount >= MAX_LOG_LINES) {
        ClearLog();
        logLineCount = 0;
      }
      logtext::appendMessage(pendingText, *message);
      ScheduleView();
      ++logLineCount;
      break;
    case ReceivedMessage::Kind::Block:
      ClearLog();
      AppendLog(logtext::forMessage(*message));
      break;
    case ReceivedMessage::Kind::InvalidSize:
      AppendLog(logtext::forMessage(*message));
      --clientCount;
      DropClient(client.socket.get());
      return false;
    }
  }
  return true;
}

void VorlaServerFrame::DropClient(wxSocketBase* socket) { clients.erase(socket); }

// clang-format off
wxBEGIN_EVENT_TABLE(VorlaServerFrame, wxFrame)
  EVT_MENU(ID_CHANGE_SERVICE, VorlaServerFrame::OnChange)
  EVT_MENU(ID_CLEAR_LOG, VorlaServerFrame::OnClear)
  EVT_MENU(wxID_EXIT, VorlaServerFrame::OnQuit)
  EVT_MENU(wxID_ABOUT, VorlaServerFrame::OnAbout)
  EVT_SOCKET(ID_LISTEN_SOCKET, VorlaServerFrame::OnServerEvent)
  EVT_SOCKET(ID_CLIENT_SOCKET, VorlaServerFrame::OnSocketEvent)
  EVT_TIMER(ID_VIEW_TIMER, VorlaServerFrame::OnViewTimer)
wxEND_EVENT_TABLE()
