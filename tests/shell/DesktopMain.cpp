// main of windowed test programs that need a desktop: the tests run on an X
// server of their own under the window manager openbox, which places and
// sizes their windows as a desktop does, apart from the shared test display.
#include "GuiTestRunner.h"
#include "ProgramDriver.h"
#include "TestEnvironment.h"

#include <wx/app.h>

#include <cstdlib>
#include <string>

class TestApp : public wxApp {
public:
  bool OnInit() override { return true; }
};

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).rfind("--gtest_list_tests", 0) == 0)
      return runWindowedTests(argc, argv, true);
  const TestEnvironment environment; // the window manager's files
  const PrivateDisplay display;
  const WindowManager manager(display.name());
  setenv("DISPLAY", display.name().c_str(), 1);
  // Another start would leave this display behind.
  return runWindowedTests(argc, argv, true, false);
}
