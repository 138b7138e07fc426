// main of the windowed test programs: a real application object on the X
// display (Xvfb in CI), assertions as test failures, a private HOME.
#include "TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

class TestApp : public wxApp {
public:
  bool OnInit() override { return true; }
};

// A display server busy with many test programs starting at once can turn a
// connection away for a moment: wait for it rather than fail the program.
bool waitForDisplay() {
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (Display* display = XOpenDisplay(nullptr)) {
      XCloseDisplay(display);
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

} // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (testing::GTEST_FLAG(list_tests))
    return RUN_ALL_TESTS();
  const TestEnvironment environment;
  setenv("GDK_BACKEND", "x11", 1);
  setenv("NO_AT_BRIDGE", "1", 1);
  if (!waitForDisplay() || !wxEntryStart(argc, argv))
    return 2;
  int result = 2;
  if (wxTheApp->CallOnInit()) {
    installFailingAssertHandler();
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);
    result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
  }
  wxEntryCleanup();
  return result;
}
