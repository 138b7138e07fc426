// Where and how large the panel of a Run opens under a window manager: at the
// document's size, centred over the main window, wherever that fits on the
// screen; otherwise no larger than the screen's work area and moved onto it,
// its title bar included.
#include "RunFixture.h"

#include "BaseDialog.h"
#include "EventPump.h"

#include <wx/display.h>
#include <wx/frame.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

// Where the panel lies when it opens.
enum class Placement {
  Centred,     // centred over the main window
  TopLeft,     // at the work area's top left corner
  BottomRight, // at the work area's bottom right corner
};

struct PlacementCase {
  const char* name;
  wxSize document; // the window's range
  wxRect frame;    // the main window, with its title bar
  wxSize size;     // the panel's, with its title bar; -1: the work area's
  Placement placement;
};

void PrintTo(const PlacementCase& placement, std::ostream* out) { *out << placement.name; }

std::string document(const wxSize& size) {
  return "datatable {\n  int i [0 : 1] = 0 channel 1;\n}\n"
         "window \"Placed\" [" +
         std::to_string(size.x) + " : " + std::to_string(size.y) +
         "] {\n  page \"Page\" {\n    hframe \"\" { button \"B\" { i = 1; } }\n  }\n}\n";
}

std::string describe(const wxRect& rect) {
  return std::to_string(rect.x) + "," + std::to_string(rect.y) + " " + std::to_string(rect.width) +
         " x " + std::to_string(rect.height);
}

// Of the same size, and placed alike but for the rounding of a centre.
bool nearly(const wxRect& shown, const wxRect& expected) {
  return shown.GetSize() == expected.GetSize() && std::abs(shown.x - expected.x) <= 1 &&
         std::abs(shown.y - expected.y) <= 1;
}

class PanelPlacement : public RunFixture, public testing::WithParamInterface<PlacementCase> {};

TEST_P(PanelPlacement, OpensWholeOnTheScreen) {
  const PlacementCase& placement = GetParam();
  frame->SetSize(placement.frame);
  ASSERT_TRUE(EventPump::until([&] { return frame->GetScreenRect() == placement.frame; },
                               std::chrono::milliseconds(3000)))
      << "main window at " << describe(frame->GetScreenRect());
  const wxRect area = wxDisplay(frame).GetClientArea();
  const wxSize size(placement.size.x < 0 ? area.width : placement.size.x,
                    placement.size.y < 0 ? area.height : placement.size.y);

  BaseDialog* panel = runText(document(placement.document));
  ASSERT_NE(panel, nullptr);
  wxRect expected(wxPoint(), size);
  switch (placement.placement) {
  case Placement::Centred:
    expected = expected.CentreIn(placement.frame);
    break;
  case Placement::TopLeft:
    expected.SetPosition(area.GetTopLeft());
    break;
  case Placement::BottomRight:
    expected.SetPosition(area.GetBottomRight() - wxSize(size.x - 1, size.y - 1));
    break;
  }
  // Placed again once the window manager has framed it.
  EXPECT_TRUE(EventPump::until([&] { return nearly(panel->GetScreenRect(), expected); },
                               std::chrono::milliseconds(3000)))
      << describe(panel->GetScreenRect()) << ", expected " << describe(expected);
  EXPECT_TRUE(area.Contains(panel->GetScreenRect())) << describe(panel->GetScreenRect());
  EXPECT_LE(panel->GetMinSize().x, area.width);
  EXPECT_LE(panel->GetMinSize().y, area.height);
}

// The private display is 1280 x 1024, all of it the work area.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PanelPlacement,
    testing::Values(
        PlacementCase{"Fits", {700, 500}, {240, 162, 800, 700}, {700, 500}, Placement::Centred},
        PlacementCase{"TooWide", {3000, 500}, {240, 162, 800, 700}, {-1, 500}, Placement::Centred},
        PlacementCase{"TooHigh", {700, 3000}, {240, 162, 800, 700}, {700, -1}, Placement::Centred},
        PlacementCase{
            "TooLarge", {100000, 100000}, {240, 162, 800, 700}, {-1, -1}, Placement::TopLeft},
        PlacementCase{
            "MainWindowTopLeft", {700, 500}, {0, 0, 300, 200}, {700, 500}, Placement::TopLeft},
        PlacementCase{"MainWindowBottomRight",
                      {700, 500},
                      {980, 824, 300, 200},
                      {700, 500},
                      Placement::BottomRight}),
    [](const testing::TestParamInfo<PlacementCase>& param) { return param.param.name; });

} // namespace
