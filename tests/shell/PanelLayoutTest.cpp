// The control panel that Run shows, as GTK draws it: every label whole and
// every control usable, at the document's window size and at a small one.
#include "RunFixture.h"

#include "ASTWalker.h"
#include "BaseDialog.h"
#include "EventPump.h"
#include "LayoutCheck.h"
#include "RunDocument.h"
#include "SocketIPC.h"
#include "wxEnvPanel.h"
#include "wxEnvelope.h"
#include "wxKeybPanel.h"
#include "wxKeyboard.h"

#include <wx/aui/auibook.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>
#include <vector>

namespace {

// Every control kind in nested frames, on a window of width x height.
std::string everyControl(int width, int height) {
  return "datatable {\n  int i [0 : 100] = 1 channel 1;\n}\n"
         "window \"Every control\" [" +
         std::to_string(width) + " : " + std::to_string(height) +
         "] {\n"
         "  page \"Controls\" {\n"
         "    vframe \"Frame\" expand stretch {\n"
         "      hframe \"Sliders\" expand {\n"
         "        vframe \"\" stretch {\n"
         "          hslider \"Slider\" id s [0 : 100] = 0 { i = s; }\n"
         "          hslider \"Wide\" id w [-1000 : 1000] = 0 { i = w; }\n"
         "        }\n"
         "        vslider \"Vertical\" id v [0 : 1] = 0.5 { i = v; }\n"
         "      }\n"
         "      hframe \"Choices\" center {\n"
         "        button \"Button\" { i = 0; }\n"
         "        combo \"Combo\" id c [\"Item1\", \"Item2\"] = 0 { i = c; }\n"
         "        text \"Text\" id t [0 : 100] = 0 { i = t; }\n"
         "      }\n"
         "      keyboard \"Keyboard\" id k [0 : 10] base 21 notes 74\n"
         "        breakpoints [1 = 5, 20 = 5, 43 = 6.2, 62 = 0.9] { i = k[k_current]; }\n"
         "      envelope \"Envelope\" id e\n"
         "        [0, 10, 1.5, 2, 2.5, 20, 0.2 , 10, 2, 11, 0.4] = 2 { i = e[e_current]; }\n"
         "    }\n"
         "  }\n"
         "  page \"Second\" {\n"
         "    hframe \"\" { button \"Other\" { i = 1; } }\n"
         "  }\n"
         "}\n";
}

// Height of the rows of the control's own children other than its drawing
// area: the tool row of a keyboard, the fields of an envelope.
int toolRowsHeight(const wxWindow& control, const wxWindow& drawingArea) {
  int top = std::numeric_limits<int>::max();
  int bottom = 0;
  for (const wxWindow* child : control.GetChildren()) {
    if (child == &drawingArea || !child->IsShown())
      continue;
    top = std::min(top, child->GetPosition().y);
    bottom = std::max(bottom, child->GetRect().GetBottom() + 1);
  }
  return bottom - top;
}

class PanelLayoutTest : public RunFixture {
protected:
  BaseDialog* run(const std::string& text) {
    const ASTWalker walker(SocketIPC::instance());
    std::vector<std::string> lines;
    const RunningDocument running =
        runDocument(*frame, wxCursor(wxCURSOR_WAIT), walker,
                    RunRequest{wxString::FromUTF8(writeTestFile("layout.tmc", text)), false},
                    [&lines](const wxString& line) { lines.push_back(line.utf8_string()); });
    EventPump::flush();
    EXPECT_TRUE(lines.empty()) << lines.front();
    return running.panel;
  }

  // The faults of the panel with each page of each notebook selected in turn.
  static std::string faultsOfEveryPage(BaseDialog& panel) {
    std::string faults;
    std::vector<wxAuiNotebook*> books;
    for (wxWindow* child : panel.GetChildren())
      if (auto* book = dynamic_cast<wxAuiNotebook*>(child))
        books.push_back(book);
    for (wxAuiNotebook* book : books) {
      for (size_t page = 0; page < book->GetPageCount(); ++page) {
        book->SetSelection(page);
        EventPump::flush();
        // GTK places a page's controls, and the panel fits them, once the
        // page is on the screen: a busy display takes its time.
        std::string found;
        EventPump::until(
            [&] {
              found = describeFaults(layoutFaults(panel));
              return found.empty();
            },
            std::chrono::milliseconds(2000));
        if (!found.empty())
          faults += "-- page \"" + book->GetPageText(page).utf8_string() + "\":\n" + found;
      }
    }
    return faults;
  }
};

struct WindowSize {
  int width;
  int height;
};

class EveryControlLayout : public PanelLayoutTest,
                           public testing::WithParamInterface<WindowSize> {};

TEST_P(EveryControlLayout, ShowsEveryControlWhole) {
  BaseDialog* panel = run(everyControl(GetParam().width, GetParam().height));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(faultsOfEveryPage(*panel), "");
  EXPECT_GE(panel->GetSize().x, GetParam().width);
  EXPECT_GE(panel->GetSize().y, GetParam().height);
  panel->getBook()->SetSelection(0);
  EventPump::flush();

  const wxKeyboard* keyboard = panel->getKeyboard(40001);
  const wxWindow* keys = keyboard->GetPanel();
  EXPECT_GE(keys->GetSize().y, toolRowsHeight(*keyboard, *keys));
  const wxEnvelope* envelope = panel->getEnvelope(60001);
  const wxWindow* curve = envelope->GetDrawingArea();
  EXPECT_GE(curve->GetSize().y, toolRowsHeight(*envelope, *curve));

  // The texts the value boxes show for values of their ranges.
  struct BoxText {
    int id;
    const char* text;
  };
  for (const BoxText& shown : {BoxText{1, "53.7384"}, BoxText{1, "53.738403"},
                               BoxText{2, "-999.875"}, BoxText{2, "-999.875000"}}) {
    wxTextCtrl* box = panel->getTextCtrl(shown.id);
    box->ChangeValue(shown.text);
    EXPECT_EQ(describeFaults(layoutFaults(*box)), "");
  }
}

// The panel a "mastergui" document generates: one page per declaration.
TEST_F(PanelLayoutTest, ShowsTheMasterPanelWhole) {
  BaseDialog* panel = run("mastergui\ndatatable {\n  real x [0 : 1] = 0.5 channel 1;\n"
                          "  int n [0 : 127] = 64 channel 2;\n"
                          "  vector 12 real g [-1000 : 1000] = 0 channel 3;\n}\n");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(faultsOfEveryPage(*panel), "");
}

INSTANTIATE_TEST_SUITE_P(Sizes, EveryControlLayout,
                         testing::Values(WindowSize{600, 600}, WindowSize{300, 200}));

} // namespace
