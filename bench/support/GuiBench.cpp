/*
 * Starts the toolkit without its own main, runs a bench body inside an active event loop, then
 * shuts the toolkit down. frameAround hosts a window in a shown 900x700 frame and pumps events
 * briefly, so the window is laid out before any timing.
 */
#include "GuiBench.h"

#include "EventPump.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <chrono>

namespace {

class BenchApp : public wxApp {
public:
  bool OnInit() override { return true; }
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int runGuiBench(int argc, char** argv, const std::function<int()>& body) {
  if (!wxEntryStart(argc, argv))
    return 2;
  wxTheApp->CallOnInit();
  int result = 0;
  {
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);
    result = body();
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}

wxFrame* frameAround(const std::function<wxWindow*(wxFrame*)>& make) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(900, 700));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(make(frame), 1, wxEXPAND);
  frame->SetSizer(sizer);
  frame->Show();
  frame->Layout();
  EventPump::pumpFor(std::chrono::milliseconds(100));
  return frame;
}
