/*
 * Starts the program either as the first instance or as a messenger to one already running.
 * StartUp takes a single-instance lock and derives a hand-over service name from the same instance
 * name. A later start sends its command line to that service and quits. The first instance
 * registers an IPC server whose callback feeds remote argument lists into ProcessRemote. It then
 * loads preferences, locale, help and the recent-file list, and opens the first main window.
 * cmdLineFiles is refilled by every ProcessCmdLine call, and handedOver outlives the App object so
 * that runVorlaControl can pick the exit code after wxEntry.
 */
#include "App.h"

#include "AppAbout.h"
#include "AppFrame.h"
#include "AppIPC.h"
#include "AssertReport.h"
#include "FrameList.h"
#include "HandOver.h"
#include "Localize.h"
#include "PreferenceRecords.h"
#include "PreferenceStore.h"
#include "ShellGlobals.h"
#include "wxFileList.h"

#include <wx/cmdline.h>
#include <wx/cmndata.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/log.h>
#include <wx/msgout.h>
#include <wx/snglinst.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <cstdlib>

namespace {

// Separator before the entries, newest first, Ctrl+Shift accelerators.
constexpr int RECENT_FILES_STYLE =
    FL_SEPARATOR_BEFORE | FL_MOST_RECENT_FIRST | FL_CTRL_SHIFT_ACCELERATORS; // 37

// A file-level flag rather than a member, so the static HandedOver can answer without an App
// object.
bool handedOver = false;

// Returns an empty string for an unset variable, so callers never receive a null pointer.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The running executable's real folder.
wxString executableFolder() {
  return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
}

} // namespace

// Valid only once runVorlaControl has installed an App as the wx instance.
App& wxGetApp() { return *static_cast<App*>(wxApp::GetInstance()); }

// cmdLineFiles is allocated here so GetCmdLineFiles can dereference it even before StartUp has
// run.
App::App() : cmdLineFiles(std::make_unique<wxArrayString>()) {}

App::~App() = default;

bool App::HandedOver() { return handedOver; }

std::vector<std::string> App::Arguments() const {
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i)
    arguments.push_back(argv[i].utf8_string());
  return arguments;
}

// Until the toolkit has opened the display, its messages ("Unable to
// initialize GTK+") go to the standard error: no box can show them.
bool App::Initialize(int& count, wxChar** arguments) {
  // The logger lives on the stack, and the previous target must be restored before it is
  // destroyed.
  wxLogStderr toStderr;
  wxLog* const previous = wxLog::SetActiveTarget(&toStderr);
  const bool initialized = wxApp::Initialize(count, arguments);
  wxLog::SetActiveTarget(previous);
  return initialized;
}

// OnInit only supplies the process arguments; StartUp itself can run on any argument vector.
bool App::OnInit() { return StartUp(Arguments()); }

bool App::StartUp(const std::vector<std::string>& arguments) {
  SetAppName(APP_NAME);
  SetVendorName(APP_VENDOR);
  g_appname = APP_NAME;

  // The same instance name keys both the lock and the service, so a second start reaches the
  // instance that holds the lock.
  const std::string instance = instanceName(g_appname.utf8_string(), wxGetUserId().utf8_string());
  instanceChecker = std::make_unique<wxSingleInstanceChecker>();
  instanceChecker->Create(wxString::FromUTF8(instance));
  const wxString service = wxString::FromUTF8(
      handOverService(instance, environment("XDG_RUNTIME_DIR"), wxGetHomeDir().utf8_string()));
  // If the hand-over fails (empty service, no block, or no confirmation), this start runs on as a
  // normal window, but without a server of its own.
  if (instanceChecker->IsAnotherRunning()) {
    // A further instance registers no service, so it never takes the
    // running instance's socket over.
    if (HandOver(service, arguments)) {
      instanceChecker.reset();
      handedOver = true;
      // Returning false ends the program; runVorlaControl then turns its exit code into 0.
      return false;
    }
  } else if (!service.empty()) {
    // Documents wait for the answer to an open question; once the last main
    // window has closed the program is ending and a second start runs by
    // itself.
    ipcServer = std::make_unique<AppIPCServer>(
        [this](const std::vector<std::string>& remote) { ProcessRemote(remote); },
        [this] { return handOverGate.IsOpen() && FrameList::Get().Count() > 0; });
    // Failing to register only costs this instance the ability to receive hand-overs; start-up
    // continues.
    if (!ipcServer->Create(service))
      ipcServer.reset();
  }

  // Preferences load first, because noSplash and the bar settings are read further down and by the
  // frame.
  PreferenceStore::LoadValuesPageCommon(false);
  PreferenceStore::LoadValuesPageEditor(false);
  PreferenceStore::LoadValuesPageCommunication(false);
  PreferenceStore::SetupLanguages();

  // Locale catalogs and the help book are both looked up in this folder.
  const wxString folder = g_appDirectory.empty() ? executableFolder() : g_appDirectory;
  // For example, "/opt/x/vorlaControl" gives "vorlaControl", which names both the catalog and
  // "vorlaControl.htb"; with no arguments the name is empty.
  const wxString programName =
      wxFileName(arguments.empty() ? wxString() : wxString::FromUTF8(arguments[0])).GetName();
  SetupLocale(folder, programName);
  // The archive handler must exist before SetupHelp, since an .htb book is a zip archive read
  // through wxFileSystem.
  wxFileSystem::AddHandler(new wxArchiveFSHandler);
  const wxString helpNotice = SetupHelp(folder, programName);
  g_printData = new wxPrintData;
  g_pageSetupData = new wxPageSetupDialogData;

  // Fills cmdLineFiles, which the frame constructor opens as pages.
  ProcessCmdLine(arguments);
  // The list must be in FrameList before the frame is built, because the constructor takes its
  // recent-file list from there.
  recentFiles = std::make_unique<wxFileList>(-1, RECENT_FILES_STYLE);
  recentFiles->Load(RECENTFILES);
  FrameList& frames = FrameList::Get();
  frames.SetRecentFiles(recentFiles.get());

  // The count is taken before Add, so the first frame gets number 0 for its stored geometry.
  auto* frame = new AppFrame(g_appname, *cmdLineFiles, frames.Count());
  frames.Add(frame);
  if (!helpNotice.empty())
    frame->Notice(helpNotice);
  // The splash runs modally before the frame is shown.
  if (!g_CommonPrefs.noSplash) {
    AppAbout splash(frame, 0);
    splash.ShowModal();
  }
  frame->Layout();
  frame->Show();
  SetTopWindow(frame);
  return true;
}

bool App::HandOver(const wxString& service, const std::vector<std::string>& arguments) const {
  // With no service there is nothing to reach, and the caller starts normally.
  if (service.empty())
    return false;
  // Relative document paths mean this process's working folder, not the
  // running instance's.
  const auto block =
      buildHandOverBlock(absoluteDocumentArguments(arguments, wxGetCwd().utf8_string()));
  return block && HandOverWhenTaken(service, *block);
}

void App::SetupLocale(const wxString& folder, const wxString& programName) {
  // Without the language or the catalog texts stay in English, unreported.
  const wxLogNull quiet;
  locale.Init(wxLANGUAGE_DEFAULT, wxLOCALE_LOAD_DEFAULT);
  wxLocale::AddCatalogLookupPathPrefix(folder);
  locale.AddCatalog(programName);
}

wxString App::SetupHelp(const wxString& folder, const wxString& programName) {
  // The controller is created even when no book is found, so g_help is set after start-up; OnExit
  // deletes it.
  g_help = new wxHtmlHelpController(wxHF_DEFAULT_STYLE);
  const wxString book = wxLocalize(folder, programName + ".htb", wxEmptyString);
  if (book.empty() || !wxFileName::FileExists(book))
    return wxEmptyString;
  // The toolkit's own message ("invalid zip file") would open before the main
  // window, without naming the file.
  const wxLogNull quiet;
  if (g_help->AddBook(wxFileName(book), false))
    return wxEmptyString;
  // Returned rather than shown, because no window exists yet; StartUp routes it through the
  // frame's Notice.
  return wxString::Format("Can't open %s", book);
}

bool App::ProcessCmdLine(const std::vector<std::string>& arguments) {
  // Accepts any number of optional string parameters and no options.
  static const wxCmdLineEntryDesc description[] = {
      {wxCMD_LINE_PARAM, nullptr, nullptr, "input files", wxCMD_LINE_VAL_STRING,
       wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE},
      {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0}};
  // The wide strings must outlive the parser, which keeps the pointers; the null entry ends the
  // list the way argv does.
  std::vector<std::wstring> wide;
  for (const std::string& argument : arguments)
    wide.push_back(wxString::FromUTF8(argument).ToStdWstring());
  std::vector<wchar_t*> pointers;
  for (std::wstring& argument : wide)
    pointers.push_back(argument.data());
  pointers.push_back(nullptr);

  // The count includes the program path but not the null terminator.
  wxCmdLineParser parser(description, static_cast<int>(wide.size()), pointers.data());
  // Cleared first, so a failed parse (positive result) or a help request (-1) leaves no documents
  // rather than the previous ones.
  cmdLineFiles->Clear();
  // The parser reports errors and its usage text on the standard error.
  wxMessageOutputStderr toStderr;
  wxMessageOutput* const previous = wxMessageOutput::Set(&toStderr);
  const int result = parser.Parse(true);
  wxMessageOutput::Set(previous);
  if (result == 0)
    for (size_t i = 0; i < parser.GetParamCount(); ++i)
      cmdLineFiles->Add(parser.GetParam(i));
  return true;
}

AppFrame* App::ReceivingFrame() const {
  // The cast rejects a top window that is not a main window, such as a dialog.
  if (auto* top = dynamic_cast<AppFrame*>(GetTopWindow()))
    return top;
  const std::vector<AppFrame*>& frames = FrameList::Get().Frames();
  return frames.empty() ? nullptr : frames.back();
}

bool App::ProcessRemote(const std::vector<std::string>& arguments) {
  ProcessCmdLine(arguments);
  AppFrame* frame = ReceivingFrame();
  if (!frame)
    return true;
  frame->FileOpen(*cmdLineFiles);
  // The window is restored from minimized or maximized before Raise, so the newly opened documents
  // are visible.
  frame->Iconize(false);
  frame->Maximize(false);
  frame->Raise();
  return true;
}

int App::OnExit() {
  // Preferences are saved before any window is torn down.
  PreferenceStore::SaveValuesPageCommon();
  // Main windows still waiting for their destruction go first: they unbind
  // themselves from the recent-file list.
  wxApp::OnExit();
  // Releasing the lock and the server lets a later start run as the first instance.
  instanceChecker.reset();
  ipcServer.reset();
  delete g_help;
  g_help = nullptr;
  delete g_printData;
  g_printData = nullptr;
  delete g_pageSetupData;
  g_pageSetupData = nullptr;
  // The list is saved and unbound from FrameList before it is freed, so FrameList keeps no
  // dangling pointer.
  if (recentFiles) {
    recentFiles->Save(RECENTFILES);
    FrameList::Get().SetRecentFiles(nullptr);
    recentFiles.reset();
  }
  return 0;
}

int runVorlaControl(int argc, char** argv) {
  ReportAssertionsOnStandardError();
  // wxEntry runs whatever instance is set, so the App must be installed before the call.
  wxApp::SetInstance(new App);
  const int code = wxEntry(argc, argv);
  return App::HandedOver() ? 0 : code;
}
