// main of the tests that need vorlaControl's own application object: App is
// created before the toolkit starts, its start-up is left to the tests.
#include "App.h"
#include "GuiTestRunner.h"

int main(int argc, char** argv) {
  wxApp::SetInstance(new App);
  return runWindowedTests(argc, argv, false);
}
