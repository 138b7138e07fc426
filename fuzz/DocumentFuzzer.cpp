// Whole documents compiled the way a Run compiles them, each into a machine
// and a hidden control panel of its own, under a real X display.
#include "BaseDialog.h"
#include "CompileDocument.h"
#include "VirtualMachine.h"

#include <antlr/ANTLRException.hpp>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

class FuzzApp : public wxApp {
public:
  bool OnInit() override { return true; }
};

// A toolkit assertion is a fault of the compiler's building code.
void abortOnAssert(const wxString& file, int line, const wxString& function, const wxString& cond,
                   const wxString& message) {
  std::fprintf(stderr, "%s:%d: %s: assertion %s failed: %s\n", file.utf8_str().data(), line,
               function.utf8_str().data(), cond.utf8_str().data(), message.utf8_str().data());
  std::abort();
}

wxFrame* g_mainWindow = nullptr; // the parent of every panel, as in a Run

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("GDK_BACKEND", "x11", 1);
  setenv("NO_AT_BRIDGE", "1", 1);
  // The fuzzer's own options are not the toolkit's.
  static char name[] = "fuzz_document";
  static char* arguments[] = {name, nullptr};
  int count = 1;
  wxApp::SetInstance(new FuzzApp); // the toolkit owns it
  if (!wxEntryStart(count, arguments) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "no X display: run under Xvfb\n");
    return 1;
  }
  wxSetAssertHandler(abortOnAssert);
  static wxEventLoop loop;
  static wxEventLoopActivator activate(&loop);
  g_mainWindow = new wxFrame(nullptr, wxID_ANY, "main window");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto machine = std::make_unique<VirtualMachine>("fuzz.tmc", nullptr);
  auto* panel = new BaseDialog(
      g_mainWindow, wxEmptyString, wxDefaultPosition, wxDefaultSize,
      wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxRESIZE_BORDER, machine.get());
  std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
  try {
    compileDocument(input, panel, machine.get());
    panel->Layout();
  } catch (const antlr::ANTLRException&) {
    // A compile error: the Run discards the panel and the machine.
  } catch (const std::runtime_error&) {
  }
  panel->Destroy();
  wxTheApp->ProcessIdle();
  return 0;
}
