// Not run by default: shows a panel built by code and saves what the screen
// shows of it to the PNG file named by VORLA_SCREENSHOT, for a person to look
// at. Run with --gtest_also_run_disabled_tests under Xvfb.
#include "BaseDialog.h"
#include "EventPump.h"
#include "PanelTestSupport.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/stattext.h>

#include <chrono>
#include <cstdlib>

namespace {

using namespace std::chrono_literals;

TEST_F(ConnectedPanel, DISABLED_SavesAScreenshotOfAPanelBuiltByCode) {
  const char* path = std::getenv("VORLA_SCREENSHOT");
  ASSERT_NE(path, nullptr) << "set VORLA_SCREENSHOT to the PNG file to write";
  builder->addReal("gain", 3, 0, 1, 0);
  builder->addReal("mode", 4, 0, 3, 0);
  builder->addReal("out", 5, 0, 100, 0);
  builder->addReal("x", 6, -10, 10, 0);
  builder->beginPage("Mixer");
  builder->addSlider("s", 0, 1, 0.5f, statements({"= { gain s }"}));
  builder->addCombo("c", {"sine", "square", "saw"}, statements({"= { mode c }"}));
  builder->addText("t", statements({"= { out t }"}));
  builder->addButton("divide", statements({"=@7 { x@7 1@7 /@7 { 0@7 } }"}));
  builder->endPage();
  builder->beginPage("Second page");
  builder->endPage();
  builder->panel().setTitle("Panel built by code");
  run();
  builder->panel().SetSize(760, 420);
  builder->panel().Move(0, 0);
  auto* click = new wxCommandEvent(wxEVT_BUTTON, 20001);
  post(&builder->panel(), click);
  EventPump::pumpFor(1500ms);

  const wxRect rect = builder->panel().GetScreenRect();
  wxBitmap shot(rect.GetSize());
  {
    wxScreenDC screen;
    wxMemoryDC memory(shot);
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
  }
  wxImage::AddHandler(new wxPNGHandler);
  ASSERT_TRUE(shot.SaveFile(path, wxBITMAP_TYPE_PNG));
}

} // namespace
