// Compiles generated "mastergui" documents of many real scalars and, in the
// same run, builds the same window tree directly (a page with a framed group,
// a slider and its value box per scalar), and prints both times: hidden, and
// shown until the program comes to rest (no window sized or painted for a
// while), the compiled panel shown through the Run command's path against a
// peer on 127.0.0.1. Needs an X display (xvfb-run -a build/bin/master_panel_bench).
#include "ASTWalker.h"
#include "BaseDialog.h"
#include "CompileDocument.h"
#include "GUIParameters.h"
#include "PreferenceRecords.h"
#include "RunDocument.h"
#include "ShellGlobals.h"
#include "SocketIPC.h"
#include "VirtualMachine.h"
#include "wxRealSlider.h"

#include "EventPump.h"
#include "GuiBench.h"
#include "TcpSink.h"
#include "TestEnvironment.h"
#include "WindowActivity.h"

#include <wx/aui/auibook.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// A program is at rest once no window was sized or painted for this long.
constexpr std::chrono::milliseconds QUIET(1000);
// Longest wait for rest.
constexpr std::chrono::seconds REST_LIMIT(600);
// CPU time is counted over this long at rest: a status timer period and more.
constexpr std::chrono::milliseconds AT_REST(3000);
constexpr int CHECK_MS = 250;

std::string masterDocument(int scalars) {
  std::string text = "mastergui\ndatatable {\n";
  for (int i = 0; i < scalars; ++i)
    text +=
        "    real x" + std::to_string(i) + " [0 : 1] = 0.5 channel " + std::to_string(i) + ";\n";
  return text + "}\n";
}

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Seconds that build takes on a fresh hidden panel of a fresh main window.
double timedPanel(const std::function<void(BaseDialog*, VirtualMachine&)>& build) {
  // Named inside the private HOME: the panel's bank auto-save goes there.
  VirtualMachine machine(makeTempDir("panel") + "/bench.tmc", nullptr);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "main window"); // destroyed below
  auto* dialog =
      new BaseDialog(frame, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                     wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX | wxRESIZE_BORDER, &machine);
  const auto start = Clock::now();
  build(dialog, machine);
  const double seconds = secondsSince(start);
  frame->Destroy();
  EventPump::flush();
  return seconds;
}

// The windows the compiler makes for one real scalar, made directly.
void directScalar(BaseDialog* dialog, int id) {
  const wxString name = wxString::Format("x%d", id - 1);
  auto* page = new wxPanel(dialog->getBook(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  GUIParameters parameters(page, dialog);
  parameters.allocSizer(1, false, true, wxEXPAND, "Real");
  auto* pageSizer = new wxBoxSizer(wxVERTICAL);
  pageSizer->Add(parameters.mainSizer, 1, wxALL | wxEXPAND, 5);
  page->SetSizer(pageSizer);
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* slider = new wxRealSlider(page, id, 0.5f, 0.0f, 1.0f, wxDefaultPosition, wxDefaultSize,
                                  wxSL_VERTICAL | wxSL_AUTOTICKS | wxSL_BOTH, name);
  auto* valueBox = new wxTextCtrl(page, id, "0.5", wxDefaultPosition, wxSize(40, -1),
                                  wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
  column->Add(slider->GetBaseClass(), 1, wxALL | wxALIGN_CENTRE, 0);
  column->Add(valueBox, 0, wxALL | wxALIGN_CENTRE, 5);
  parameters.sizers.top()->Add(column, 1, wxALL | wxEXPAND, 0);
  dialog->addPage(page, name.ToStdString());
  dialog->addSlider(id, slider);
  dialog->addTextCtrl(id, valueBox);
}

// Runs the toolkit's own event loop until done() holds, checked every
// CHECK_MS, or the limit passes.
void runLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  wxGUIEventLoop loop;
  wxTimer check;
  check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (done() || Clock::now() >= deadline)
      loop.Exit();
  });
  check.Start(CHECK_MS);
  loop.Run();
}

struct Shown {
  double onScreen = 0;   // from the start until the panel's first paint
  double toRest = 0;     // from that paint until the last size or paint
  bool rested = false;   // came to rest within the limit
  double restCpu = 0;    // share of a core spent at rest
  long restChanges = 0;  // sizes and paints at rest
  double pageChosen = 0; // from choosing another page until at rest again
  long tabBarPaints = 0; // paints of the tab bars from the first paint to rest
};

// Pumps until no window of the panel was sized or painted for a while; true
// when that came within the limit.
bool untilRest(const WindowActivity& activity) {
  runLoopUntil([&] { return Clock::now() - activity.lastChange() >= QUIET; }, REST_LIMIT);
  return Clock::now() - activity.lastChange() >= QUIET;
}

double seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// Shows the panel that show makes, from the start, and waits for rest; then
// chooses another page and waits for rest again.
Shown timedShown(const std::function<BaseDialog*()>& show) {
  WindowActivity activity;
  const auto start = Clock::now();
  BaseDialog* panel = show();
  Shown shown;
  if (!panel)
    return shown;
  activity.watch(panel);
  runLoopUntil([&] { return activity.firstPaint().has_value(); }, REST_LIMIT);
  if (!activity.firstPaint())
    return shown;
  const Clock::time_point painted = *activity.firstPaint();
  shown.onScreen = seconds(painted - start);
  shown.rested = untilRest(activity);
  shown.toRest = seconds(activity.lastChange() - painted);
  shown.tabBarPaints = activity.tabBarPaints();

  activity.reset();
  const double cpuBefore = cpuSeconds();
  const auto restStart = Clock::now();
  // Counted before the loop wakes at the end, which costs a pass over every window.
  EventPump::runLoopFor(
      AT_REST, [&] { shown.restCpu = (cpuSeconds() - cpuBefore) / secondsSince(restStart); });
  shown.restChanges = activity.sizes() + activity.paints();

  const auto choice = Clock::now();
  panel->getBook()->SetSelection(1);
  untilRest(activity);
  shown.pageChosen = seconds(activity.lastChange() - choice);

  panel->CloseGUI();
  EventPump::flush();
  return shown;
}

// The document compiled and shown through the Run command's path.
Shown runShown(const std::string& path) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "main window"); // destroyed below
  frame->Show();
  EventPump::flush();
  const ASTWalker walker(SocketIPC::instance());
  const Shown shown = timedShown([&] {
    const RunningDocument running =
        runDocument(*frame, wxCursor(wxCURSOR_WAIT), walker, RunRequest{path, false},
                    [](const wxString& line) { std::printf("Run: %s\n", line.utf8_str().data()); });
    return running.panel;
  });
  frame->Destroy();
  EventPump::flush();
  return shown;
}

// The same windows built directly and shown as Run shows them.
Shown directShown(int scalars) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "main window"); // destroyed below
  frame->Show();
  EventPump::flush();
  auto machine = std::make_unique<VirtualMachine>(makeTempDir("panel") + "/bench.tmc", nullptr);
  const Shown shown = timedShown([&] {
    auto* panel =
        new BaseDialog(frame, "Master GUI", wxDefaultPosition, wxSize(600, 600),
                       wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX | wxRESIZE_BORDER, machine.get());
    for (int id = 1; id <= scalars; ++id)
      directScalar(panel, id);
    panel->saveLayout();
    panel->CentreOnParent(wxBOTH);
    g_running = true;
    panel->Show();
    machine.release(); // the shown panel owns it
    return panel;
  });
  frame->Destroy();
  EventPump::flush();
  return shown;
}

void printShown(const char* how, const Shown& shown) {
  std::printf("  %-8s on screen %8.3f s, then at rest after %8.3f s%s (%.2f of the time to "
              "appear, %ld tab bar paints); at rest %5.1f%% of a core, %ld sizes and paints in "
              "%.0f s; another page chosen: at rest after %6.3f s\n",
              how, shown.onScreen, shown.toRest, shown.rested ? "" : " (never: limit)",
              shown.toRest / shown.onScreen, shown.tabBarPaints, 100 * shown.restCpu,
              shown.restChanges, seconds(AT_REST), shown.pageChosen);
}

} // namespace

int main(int argc, char** argv) {
  TestEnvironment environment;
  return runGuiBench(argc, argv, [&] {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::printf("mastergui documents of real scalars: compile against building the same "
                "windows directly, hidden, then shown until at rest\n");
    const TcpSink peer;
    g_CommonPrefs.autoSave = false;
    g_CommonPrefs.quitConfirm = false;
    g_CommunicationPrefs.host = "127.0.0.1";
    g_CommunicationPrefs.service = peer.port();
    const int largest = argc > 1 ? std::atoi(argv[1]) : 10000;
    for (const int scalars : {2000, largest}) {
      const std::string path = makeTempDir("bench") + "/master.tmc";
      std::ofstream(path) << masterDocument(scalars);
      const double compiled = timedPanel([&](BaseDialog* dialog, VirtualMachine& machine) {
        compileDocument(path, dialog, &machine);
      });
      const double direct = timedPanel([&](BaseDialog* dialog, VirtualMachine&) {
        for (int id = 1; id <= scalars; ++id)
          directScalar(dialog, id);
      });
      std::printf("%6d scalars: hidden: compile %8.3f s, direct %8.3f s, ratio %.2f\n", scalars,
                  compiled, direct, compiled / direct);
      printShown("Run:", runShown(path));
      printShown("direct:", directShown(scalars));
    }
    return 0;
  });
}
