#include "App.h"

#include "VorlaServerFrame.h"

wxIMPLEMENT_APP(App);

bool App::OnInit() {
  auto* frame = new VorlaServerFrame; // owned by the toolkit once shown
  frame->Show(true);
  SetTopWindow(frame);
  return true;
}
