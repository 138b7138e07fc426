#include "GuiBench.h"

#include <wx/app.h>
#include <wx/evtloop.h>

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
