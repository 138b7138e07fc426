// main of the windowed test programs: a real application object on the X
// display (Xvfb in CI), assertions as test failures, a private HOME.
#include "TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>

#include <cstdlib>

namespace {

class TestApp : public wxApp {
public:
  bool OnInit() override { return true; }
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (testing::GTEST_FLAG(list_tests))
    return RUN_ALL_TESTS();
  const TestEnvironment environment;
  setenv("GDK_BACKEND", "x11", 1);
  setenv("NO_AT_BRIDGE", "1", 1);
  if (!wxEntryStart(argc, argv))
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
