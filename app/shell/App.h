#pragma once

#include "AppIPC.h"

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/intl.h>

#include <memory>
#include <string>
#include <vector>

class AppFrame;
class wxFileList;
class wxSingleInstanceChecker;

// The application object of vorlaControl: start-up as the first instance,
// or hand-over of the command line to the running one; shut-down.
class App : public wxApp {
public:
  App();
  ~App() override;

  bool Initialize(int& count, wxChar** arguments) override;
  bool OnInit() override;
  int OnExit() override;

  // The start-up on an argument vector whose element 0 is the program path:
  // false after handing the arguments to a running instance, else true with
  // the first main window shown.
  bool StartUp(const std::vector<std::string>& arguments);

  // Replaces cmdLineFiles with the document paths of an argument vector
  // whose element 0 is the program path. Always true.
  bool ProcessCmdLine(const std::vector<std::string>& arguments);
  // Opens the documents of a second start's arguments in the receiving main
  // window and restores that window. Always true.
  bool ProcessRemote(const std::vector<std::string>& arguments);
  // The main window that a hand-over reaches: the top window when that is a
  // main window, else the last one opened; null when there is none.
  AppFrame* ReceivingFrame() const;

  const wxArrayString& GetCmdLineFiles() const { return *cmdLineFiles; }

  // Whether the last start-up handed its command line to a running instance.
  static bool HandedOver();

private:
  // The process's arguments as UTF-8.
  std::vector<std::string> Arguments() const;
  // True when the running instance on service confirmed the arguments.
  bool HandOver(const wxString& service, const std::vector<std::string>& arguments) const;
  void SetupLocale(const wxString& folder, const wxString& programName);
  // Adds the help book found for the program; the notice for a book that
  // could not be read, empty when there is none.
  wxString SetupHelp(const wxString& folder, const wxString& programName);

  std::unique_ptr<wxSingleInstanceChecker> instanceChecker;
  HandOverGate handOverGate;
  std::unique_ptr<AppIPCServer> ipcServer; // null when its service could not be registered
  wxLocale locale;
  std::unique_ptr<wxArrayString> cmdLineFiles; // the document paths parsed last
  std::unique_ptr<wxFileList> recentFiles;     // shared by all main windows
};

wxDECLARE_APP(App);

// The program: runs App on the argument vector; 0 after a hand-over.
int runVorlaControl(int argc, char** argv);
