// Compiles generated "mastergui" documents of many real scalars and, in the
// same run, builds the same window tree directly (a page with a framed group,
// a slider and its value box per scalar), and prints both times. Needs an X
// display (xvfb-run -a build/bin/master_panel_bench).
#include "BaseDialog.h"
#include "CompileDocument.h"
#include "GUIParameters.h"
#include "VirtualMachine.h"
#include "wxRealSlider.h"

#include "EventPump.h"
#include "GuiBench.h"
#include "TestEnvironment.h"

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

std::string masterDocument(int scalars) {
  std::string text = "mastergui\ndatatable {\n";
  for (int i = 0; i < scalars; ++i)
    text +=
        "    real x" + std::to_string(i) + " [0 : 1] = 0.5 channel " + std::to_string(i) + ";\n";
  return text + "}\n";
}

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
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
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

} // namespace

int main(int argc, char** argv) {
  TestEnvironment environment;
  return runGuiBench(argc, argv, [&] {
    std::printf("mastergui documents of real scalars: compile against building the same "
                "windows directly\n");
    std::setvbuf(stdout, nullptr, _IONBF, 0);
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
      std::printf("%6d scalars: compile %8.3f s, direct %8.3f s, ratio %.2f\n", scalars, compiled,
                  direct, compiled / direct);
    }
    return 0;
  });
}
