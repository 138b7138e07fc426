#include "BaseDialog.h"
#include "CompiledDocumentPanel.h"
#include "EventPump.h"
#include "FileTestHelpers.h"
#include "TestEnvironment.h"
#include "VirtualMachine.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// A text box whose callback stores into a channel of [0 : 1000].
const char* const TEXT_BOX = R"(datatable {
  int level [0 : 1000] = 0 channel 3;
}
window "Status" [300 : 200] {
  page "P" {
    hframe "" {
      text "Level" id t [0 : 1000] = 5 { level = t; }
    }
  }
}
)";

// A button whose callback never ends by itself once the Run's first run of
// it has armed it.
const char* const RUNAWAY = R"(datatable {
  int cnt [0 : 20000000] = 0;
  int armed [0 : 1] = 0;
}
window "Status" [300 : 200] {
  page "P" {
    hframe "" {
      button "Loop" {
        if (armed > 0) { while (1 < 2) { cnt = cnt + 1; } }
        armed = 1;
      }
    }
  }
}
)";

constexpr int TEXT_ID = 70001;
constexpr int BUTTON_ID = 20001;

class PanelStatusLine : public CompiledDocumentPanel {
protected:
  void run(const char* document) {
    const std::string path = makeTempDir("status") + "/status.tmc";
    writeFile(path, document);
    runDocument(path);
  }

  // One tick of the panel's repeating status timer.
  void tick() {
    wxTimer timer(&panel(), ID_STATUS_TIMER);
    wxTimerEvent event(timer);
    panel().GetEventHandler()->ProcessEvent(event);
  }

  // The message just written stays through the tick that comes right after
  // it, a whole period after that one, and goes at the next.
  void expectShownForOnePeriod(const std::string& message) {
    EXPECT_EQ(panel().getStatusText(), message);
    tick();
    EXPECT_EQ(panel().getStatusText(), message) << "after the first tick";
    tick();
    EXPECT_EQ(panel().getStatusText(), "") << "after the second tick";
  }

  void pressLoop() {
    wxWindow* button = wxWindow::FindWindowById(BUTTON_ID, &panel());
    ASSERT_NE(button, nullptr);
    post(button, new wxCommandEvent(wxEVT_BUTTON, BUTTON_ID));
  }

  // The label that shows the status line's text.
  wxStaticText* statusLabel(const wxString& text) const {
    wxStaticText* found = nullptr;
    std::vector<wxWindow*> open{&panel()};
    while (!open.empty() && !found) {
      wxWindow* window = open.back();
      open.pop_back();
      auto* label = dynamic_cast<wxStaticText*>(window);
      if (label && label->GetLabelText() == text)
        found = label;
      for (wxWindow* child : window->GetChildren())
        open.push_back(child);
    }
    return found;
  }
};

TEST_F(PanelStatusLine, AFailedSnapshotApplyStaysReadableForAWholePeriod) {
  run(TEXT_BOX);
  const std::string error = "--> line 7: value out of range t";
  enter(panel().getTextCtrl(TEXT_ID), "6000");
  ASSERT_EQ(value("t"), 6000.0f); // kept, though its callback failed
  expectShownForOnePeriod(error);

  add("Big");
  ScriptedDialogs dialogs(wxID_YES);
  choose(0);
  ASSERT_EQ(value("t"), 5.0f);
  ASSERT_EQ(panel().getStatusText(), "");
  choose(1);
  EXPECT_EQ(value("t"), 6000.0f);
  expectShownForOnePeriod(error);
}

TEST_F(PanelStatusLine, TheLoopLimitStaysReadableForAWholePeriod) {
  run(RUNAWAY);
  pressLoop();
  expectShownForOnePeriod("--> line 9: loop limit exceeded");
  // A later message is shown at once and stays as long.
  tick();
  pressLoop();
  expectShownForOnePeriod("--> line 9: loop limit exceeded");
}

// The status timer runs only while a message shows: a panel at rest wakes for
// nothing, and a message still goes by itself.
TEST_F(PanelStatusLine, TheTimerRunsOnlyWhileAMessageShows) {
  run(TEXT_BOX);
  int ticks = 0;
  panel().Bind(wxEVT_TIMER, [&ticks](wxTimerEvent& event) {
    if (event.GetId() == ID_STATUS_TIMER)
      ++ticks;
    event.Skip();
  });
  EventPump::runLoopFor(std::chrono::milliseconds(STATUS_INTERVAL_MS + 300));
  EXPECT_EQ(ticks, 0) << "the timer ran at rest";

  enter(panel().getTextCtrl(TEXT_ID), "6000");
  ASSERT_EQ(panel().getStatusText(), "--> line 7: value out of range t");
  EXPECT_TRUE(EventPump::until([this] { return panel().getStatusText().empty(); },
                               std::chrono::milliseconds(3 * STATUS_INTERVAL_MS)));
  ticks = 0;
  EventPump::runLoopFor(std::chrono::milliseconds(STATUS_INTERVAL_MS + 300));
  EXPECT_EQ(ticks, 0) << "the timer ran on after the message went";
}

// A tick on an empty line writes nothing: a text put on the label behind the
// status line's back stays.
TEST_F(PanelStatusLine, ATickOnAnEmptyLineWritesNothing) {
  run(RUNAWAY);
  pressLoop();
  wxStaticText* label = statusLabel("--> line 9: loop limit exceeded");
  ASSERT_NE(label, nullptr);
  tick();
  tick();
  ASSERT_EQ(label->GetLabelText(), "");
  label->SetLabelText("untouched");
  tick();
  tick();
  EXPECT_EQ(label->GetLabelText(), "untouched");
}

} // namespace
