/*
 * Tests the application object: its command-line parsing, how documents handed over by a second
 * start reach a main window, and the full start-up and shut-down. The fixture gives FrameList a
 * recent-files list for each test and afterwards closes every main window, flushing events so that
 * the windows are really gone before the next test. The helper classes answer modal dialogs
 * without showing them and capture standard error, so usage messages can be read.
 * StartUpAndShutDown must run last, because start-up creates the process-wide help, print and
 * page-setup objects and OnExit tears them down.
 */
#include "App.h"
#include "AppFrame.h"
#include "AppIPC.h"
#include "EventPump.h"
#include "FrameList.h"
#include "HandOver.h"
#include "HelpBook.h"
#include "PreferenceRecords.h"
#include "ShellGlobals.h"
#include "TestEnvironment.h"
#include "wxFileList.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/html/helpctrl.h>
#include <wx/modalhook.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::string_literals;
using Arguments = std::vector<std::string>;

namespace {

// Answers every modal dialog with OK and counts them.
class DialogCounter : public wxModalDialogHook {
public:
  // Registered for its lifetime; because Enter returns an id other than wxID_NONE, each dialog
  // returns that id without being shown, so no test blocks on one.
  DialogCounter() { Register(); }
  ~DialogCounter() override { Unregister(); }
  int count = 0;

protected:
  int Enter(wxDialog*) override {
    ++count;
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

// Collects what the process writes to its standard error meanwhile.
class StderrCapture {
public:
  StderrCapture() : m_path(makeTempDir("stderr") + "/captured.txt") {
    // Flushing first sends output buffered earlier to the real standard error and not into the
    // file.
    std::fflush(stderr);
    // A duplicate of the original descriptor is kept so that restore can put it back.
    m_saved = dup(STDERR_FILENO);
    const int file = open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, STDERR_FILENO);
    // After dup2 the file stays open through descriptor 2 alone.
    close(file);
  }
  ~StderrCapture() { restore(); }
  std::string text() {
    // Restoring flushes and ends the redirection before the file is read, so it holds everything
    // written; the destructor's later call then does nothing because m_saved is -1.
    restore();
    std::ifstream in(m_path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

private:
  void restore() {
    if (m_saved < 0)
      return;
    std::fflush(stderr);
    dup2(m_saved, STDERR_FILENO);
    close(m_saved);
    m_saved = -1;
  }
  std::string m_path;
  int m_saved = -1;
};

std::vector<std::string> asStrings(const wxArrayString& list) {
  std::vector<std::string> result;
  for (const wxString& entry : list)
    result.push_back(entry.utf8_string());
  return result;
}

std::string writeDocument(const std::string& folder, const std::string& name) {
  const std::string path = folder + "/" + name;
  // Each document holds one comment line naming itself, so the files are non-empty and differ from
  // each other.
  std::ofstream(path) << "// " << name << "\n";
  return path;
}

// The documents that a main window has open, by full path.
std::vector<std::string> openPaths(const AppFrame& frame) {
  std::vector<std::string> paths;
  const wxFileList& pages = frame.GetPageList();
  for (int i = 0; i < pages.GetCount(); ++i)
    paths.push_back(pages.GetEntry(i).utf8_string());
  return paths;
}

class AppTest : public testing::Test {
protected:
  AppTest() : recent(-1, FL_SEPARATOR_BEFORE | FL_MOST_RECENT_FIRST) {
    // Main windows made during the test record their recent files here; the destructor detaches
    // the list before this member is destroyed.
    FrameList::Get().SetRecentFiles(&recent);
  }
  ~AppTest() override {
    // Iterates over a copy, since closing a frame may change FrameList's own list.
    for (AppFrame* frame : std::vector<AppFrame*>(FrameList::Get().Frames()))
      frame->Close(true);
    // Closed windows are destroyed when pending events run, so flushing here keeps any window from
    // outliving the test.
    EventPump::flush();
    FrameList::Get().SetRecentFiles(nullptr);
  }

  AppFrame* newFrame() { return FrameList::Get().CreateFrame(wxArrayString()); }

  wxFileList recent;
  const std::string folder = makeTempDir("documents");
};

} // namespace

TEST_F(AppTest, ProcessCmdLineTakesTheDocumentParameters) {
  struct Case {
    Arguments arguments;
    std::vector<std::string> files;
    bool usage;
  };
  // An unknown option prints the usage and drops all files, even those before it; "--" ends the
  // options, so "-x" becomes a file; even an empty list without a program name is accepted.
  const std::vector<Case> cases = {
      {{"prog"}, {}, false},
      {{"prog", "a.tmc", "with blank.tmc"}, {"a.tmc", "with blank.tmc"}, false},
      {{"prog", "grüße.tmc"}, {"grüße.tmc"}, false},
      {{"prog", "-x"}, {}, true},
      {{"prog", "a.tmc", "--bad"}, {}, true},
      {{"prog", "--", "-x"}, {"-x"}, false},
      {{}, {}, false},
  };
  App& app = wxGetApp();
  for (const Case& c : cases) {
    StderrCapture errors;
    // ProcessCmdLine returns true in every case here, the usage cases included, so each case is
    // judged by its files and by the captured text.
    EXPECT_TRUE(app.ProcessCmdLine(c.arguments));
    EXPECT_EQ(asStrings(app.GetCmdLineFiles()), c.files);
    const std::string written = errors.text();
    EXPECT_EQ(written.find("Usage:") != std::string::npos, c.usage) << written;
  }
}

TEST_F(AppTest, ProcessRemoteOpensInTheReceivingFrameAndRestoresIt) {
  const std::string document = writeDocument(folder, "with blank.tmc");
  AppFrame* first = newFrame();
  AppFrame* second = newFrame();
  // The first frame is maximized and then iconized, so the test can see the hand-over restore it.
  first->Maximize(true);
  first->Iconize(true);
  EventPump::pumpFor(std::chrono::milliseconds(200));
  // ReceivingFrame follows the top window as long as that is a main window.
  wxGetApp().SetTopWindow(second);
  EXPECT_EQ(wxGetApp().ReceivingFrame(), second);
  wxGetApp().SetTopWindow(first);
  EXPECT_EQ(wxGetApp().ReceivingFrame(), first);

  // The first entry stands for the second start's program path; only the entries after it name
  // documents.
  EXPECT_TRUE(wxGetApp().ProcessRemote({"/other/vorlaControl", document}));
  EXPECT_EQ(openPaths(*first), std::vector<std::string>{document});
  EXPECT_NE(openPaths(*second), std::vector<std::string>{document});
  EventPump::pumpFor(std::chrono::milliseconds(200));
  // Restoring clears both the iconized and the maximized state.
  EXPECT_FALSE(first->IsIconized());
  EXPECT_FALSE(first->IsMaximized());
}

TEST_F(AppTest, TopWindowThatIsNoMainWindowPassesToTheLastFrame) {
  const std::string document = writeDocument(folder, "d.tmc");
  newFrame();
  AppFrame* last = newFrame();
  wxDialog other(nullptr, wxID_ANY, "not a main window");
  // A top window that is not a main window makes the frame created last the receiver.
  wxGetApp().SetTopWindow(&other);
  EXPECT_TRUE(wxGetApp().ProcessRemote({"P", document}));
  EXPECT_EQ(openPaths(*last), std::vector<std::string>{document});
  // Reset so that the dialog, destroyed at the end of the scope, is not left as the top window.
  wxGetApp().SetTopWindow(nullptr);
}

TEST_F(AppTest, NoMainWindowOpensNothing) {
  ASSERT_TRUE(FrameList::Get().Frames().empty());
  EXPECT_EQ(wxGetApp().ReceivingFrame(), nullptr);
  // With no main window nothing opens, and no dialog is shown either.
  DialogCounter dialogs;
  EXPECT_TRUE(wxGetApp().ProcessRemote({"P", writeDocument(folder, "d.tmc")}));
  EXPECT_EQ(dialogs.count, 0);
}

TEST_F(AppTest, HandedOverDocumentOpensOnlyAfterTheHandlerReturned) {
  const std::string document = writeDocument(folder, "D.tmc");
  AppFrame* frame = newFrame();
  // This connection is never linked to a peer, so it is marked disconnected before the base
  // destructor runs.
  struct Detached : AppIPCConnection {
    using AppIPCConnection::AppIPCConnection;
    ~Detached() override { SetConnected(false); }
  } connection([](const Arguments& arguments) { wxGetApp().ProcessRemote(arguments); },
               [] { return true; });
  // The block holds NUL-separated arguments, the program and the document, ended by an extra NUL;
  // the s literals keep the embedded zeros in the string.
  const std::string block = "P\0"s + document + "\0\0"s;
  EXPECT_TRUE(connection.OnExecute(IPC_START, block.data(), block.size(), wxIPC_TEXT));
  // Nothing is open yet right after OnExecute returns, because the opening waits for the event
  // loop.
  EXPECT_NE(openPaths(*frame), std::vector<std::string>{document});
  EXPECT_TRUE(
      EventPump::until([&] { return openPaths(*frame) == std::vector<std::string>{document}; }));
}

// Runs last in this program: the start-up sets up the process-wide objects.
TEST_F(AppTest, StartUpAndShutDown) {
  // Two help books with the same name, one in the AppDirectory named by the store and one beside
  // the test executable; only the first must be loaded.
  const std::string appDirectory = makeTempDir("appdir");
  // The process id in the name keeps parallel runs apart.
  const std::string programName = "vorla-book-" + std::to_string(getpid());
  writeHelpBook(appDirectory + "/" + programName + ".htb", "Under AppDirectory");
  const fs::path beside =
      fs::path(wxStandardPaths::Get().GetExecutablePath().utf8_string()).parent_path() /
      (programName + ".htb");
  writeHelpBook(beside.string(), "Beside the program");
  const std::string document = writeDocument(folder, "start.tmc");
  // Writes the store into HOME with the splash turned off and AppDirectory pointing at the first
  // book's folder.
  std::ofstream(std::string(std::getenv("HOME")) + "/.vorlaControl")
      << "[Common]\nNoSplashScreen=1\nAppDirectory=" << appDirectory << "\n";

  App& app = wxGetApp();
  // The program path points to no real folder, so only the program's name can lead start-up to the
  // help book.
  const bool started = app.StartUp({"/nowhere/" + programName, document});
  // Removed right away, before the result is asserted, so the file beside the executable is gone
  // even if start-up failed.
  fs::remove(beside);
  ASSERT_TRUE(started);
  // The application name is fixed and does not follow the program path.
  EXPECT_EQ(g_appname, "vorlaControl");
  ASSERT_EQ(FrameList::Get().Frames().size(), 1u);
  AppFrame* frame = FrameList::Get().Frames().front();
  EXPECT_TRUE(frame->IsShown());
  EXPECT_EQ(app.GetTopWindow(), frame);
  EXPECT_EQ(openPaths(*frame), std::vector<std::string>{document});
  ASSERT_TRUE(g_help && g_printData && g_pageSetupData);
  const wxHtmlBookRecArray& books = g_help->GetHelpData()->GetBookRecArray();
  ASSERT_EQ(books.size(), 1u);
  EXPECT_EQ(books[0].GetTitle(), "Under AppDirectory");

  // The hand-over socket path is derived from the same inputs that a second start would use.
  const wxString service =
      wxString::FromUTF8(handOverService(instanceName("vorlaControl", wxGetUserId().utf8_string()),
                                         std::getenv("XDG_RUNTIME_DIR"), std::getenv("HOME")));
  const std::string handedOver = writeDocument(folder, "handed.tmc");
  const std::string block = "P\0"s + handedOver + "\0\0"s;
  // A second start waits while a question is open.
  wxDialog question(nullptr, wxID_ANY, "question");
  // Starts as unreachable, so a value left unchanged shows that SendHandOver never ran.
  HandOverResult whileOpen = HandOverResult::unreachable;
  // Runs inside the question's modal loop, where the hand-over must be refused, and then ends the
  // question.
  question.CallAfter([&] {
    whileOpen = SendHandOver(service, block);
    question.EndModal(wxID_OK);
  });
  question.ShowModal();
  EXPECT_EQ(whileOpen, HandOverResult::refused);
  EventPump::pumpFor(std::chrono::milliseconds(100));
  // The refused document did not open; only the first document is shown.
  EXPECT_EQ(openPaths(*frame), std::vector<std::string>{document});

  // The help window goes with the last main window.
  g_help->DisplayContents();
  // Flushing lets the help frame be created before it is checked.
  EventPump::flush();
  ASSERT_NE(g_help->GetFrame(), nullptr);
  frame->Close(true);
  // Closing the last main window must also close the help window.
  EXPECT_TRUE(EventPump::until([] { return g_help->GetFrame() == nullptr; }));
  // The program is ending: a second start runs by itself.
  EXPECT_EQ(SendHandOver(service, block), HandOverResult::refused);

  const std::string socket = service.utf8_string();
  EXPECT_TRUE(fs::exists(socket));
  // OnExit removes the socket, deletes the help object and writes the store.
  EXPECT_EQ(app.OnExit(), 0);
  EXPECT_FALSE(fs::exists(socket));
  EXPECT_EQ(g_help, nullptr);
  std::ifstream store(std::string(std::getenv("HOME")) + "/.vorlaControl");
  const std::string stored(std::istreambuf_iterator<char>(store), {});
  EXPECT_NE(stored.find("CurrentLayout="), std::string::npos) << stored;
  // The document opened at start-up is stored as recent entry file0.
  EXPECT_NE(stored.find("file0=" + document), std::string::npos) << stored;
}
