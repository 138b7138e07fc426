// A shown control panel comes to rest: once on the screen, it lays out and
// paints its tab bar a few times, whatever the number of its pages and of its
// fields that grow. On a display of its own, which no other test's windows
// cover.
#include "RunFixture.h"

#include "ASTWalker.h"
#include "BaseDialog.h"
#include "EventPump.h"
#include "RunDocument.h"
#include "SocketIPC.h"
#include "WindowActivity.h"

#include <wx/frame.h>
#include <wx/textctrl.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int SCALARS = 150;
// Paints of the tab bars that showing a panel or growing its fields may take,
// far fewer than one a page, which they took. (Under a window manager showing
// a panel paints its tab bars some 36 times, whatever the number of pages.)
constexpr long FEW_PAINTS = SCALARS / 3;

std::string masterDocument(int scalars) {
  std::string text = "mastergui\ndatatable {\n";
  for (int i = 0; i < scalars; ++i)
    text +=
        "  real x" + std::to_string(i) + " [0 : 1] = 0.5 channel " + std::to_string(i + 1) + ";\n";
  return text + "}\n";
}

class PanelRestTest : public RunFixture {
protected:
  // The panel of a master document of SCALARS scalars, shown and at rest.
  BaseDialog* runAtRest() {
    const ASTWalker walker(SocketIPC::instance());
    std::vector<std::string> lines;
    const RunningDocument running = runDocument(
        *frame, wxCursor(wxCURSOR_WAIT), walker,
        RunRequest{wxString::FromUTF8(writeTestFile("rest.tmc", masterDocument(SCALARS))), false},
        [&lines](const wxString& line) { lines.push_back(line.utf8_string()); });
    EXPECT_TRUE(lines.empty()) << lines.front();
    if (!running.panel)
      return nullptr;
    activity.watch(running.panel);
    EXPECT_TRUE(EventPump::until([this] { return activity.firstPaint().has_value(); }));
    EXPECT_TRUE(untilRest());
    return running.panel;
  }

  // Pumps until no window of the panel was sized or painted for a while.
  bool untilRest() {
    return EventPump::until(
        [this] { return WindowActivity::Clock::now() - activity.lastChange() >= 700ms; }, 30s);
  }

  WindowActivity activity;
};

TEST_F(PanelRestTest, AShownMasterPanelPaintsItsTabBarAFewTimes) {
  ASSERT_NE(runAtRest(), nullptr);
  EXPECT_LE(activity.tabBarPaints(), FEW_PAINTS);
}

// Fields on pages not shown grow, each by a value written to it: the panel
// lays them out at once.
TEST_F(PanelRestTest, FieldsThatGrowAreLaidOutTogether) {
  BaseDialog* panel = runAtRest();
  ASSERT_NE(panel, nullptr);
  activity.reset();
  wxTextCtrl* shown = panel->getTextCtrl(1);
  const wxSize shownSize = shown->GetSize();
  for (int id = 2; id <= SCALARS; ++id)
    panel->getTextCtrl(id)->ChangeValue("-123456789.000000");
  ASSERT_TRUE(untilRest());
  EXPECT_LE(activity.tabBarPaints(), FEW_PAINTS);
  EXPECT_EQ(shown->GetSize(), shownSize);
  // Each laid out on its page.
  for (int id = 2; id <= SCALARS; ++id) {
    const wxTextCtrl* field = panel->getTextCtrl(id);
    EXPECT_GE(field->GetSize().x,
              field->GetSizeFromTextSize(field->GetTextExtent(field->GetValue()).x).x);
  }
}

} // namespace
