// main of the windowed test programs: a plain application object.
#include "GuiTestRunner.h"

#include <wx/app.h>

class TestApp : public wxApp {
public:
  bool OnInit() override { return true; }
};

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv) { return runWindowedTests(argc, argv, true); }
