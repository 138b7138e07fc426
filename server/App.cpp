#include "App.h"

#include "AssertReport.h"
#include "VorlaServerFrame.h"

wxIMPLEMENT_APP(App);

App::App() { ReportAssertionsOnStandardError(); }

bool App::OnInit() {
  auto* frame = new VorlaServerFrame; // owned by the toolkit once shown
  frame->Show(true);
  SetTopWindow(frame);
  return true;
}
