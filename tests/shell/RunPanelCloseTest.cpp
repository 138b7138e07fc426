// A main window whose last Run left a control panel open: its close asks the
// panel first, and its destruction ends the panel.
#include "ShellTestSupport.h"

#include "AppFrame.h"
#include "BaseDialog.h"
#include "CommandIds.h"
#include "EventPump.h"
#include "FrameList.h"
#include "PreferenceRecords.h"
#include "ShellGlobals.h"
#include "SocketIPC.h"
#include "TcpSink.h"
#include "wxRealSlider.h"

#include <wx/slider.h>

#include <string>
#include <vector>

namespace {

// An integer a (0..10, channel 5) set by one slider.
const char* const DOCUMENT = R"(datatable {
  int a [0 : 10] = 3 channel 5;
}
window "Run" [400 : 300] {
  page "Levels" {
    hframe "Main" {
      hslider "A" id s [0 : 10] = 3 { a = s; }
    }
  }
}
)";

// Compared with the recorded dialog text as a whole string, so it must match the panel's message
// exactly.
const std::string QUIT_QUESTION =
    "Snaphot bank or current state unsaved; do you really want to quit?";

class RunPanelClose : public ShellTest {
protected:
  // Runs after ShellTest::SetUp has reloaded the default preferences, so the sink's port and quit
  // confirmation are not overwritten; quit confirmation makes closing the panel ask QUIT_QUESTION.
  void SetUp() override {
    ShellTest::SetUp();
    g_CommunicationPrefs.host = "127.0.0.1";
    g_CommunicationPrefs.service = sink.port();
    g_CommonPrefs.quitConfirm = true;
  }

  // Frames are deleted by ShellTest::TearDown first; the shared connection and g_running are then
  // reset so the next test starts without a Run.
  void TearDown() override {
    ShellTest::TearDown();
    SocketIPC::instance()->disconnect();
    g_running = false;
  }

  // A frame whose page ran the document; its panel then holds a state that
  // differs from its saved bank.
  AppFrame* runningFrame() {
    AppFrame* frame = newFrame({makeFile("run.tmc", DOCUMENT)});
    command(frame, ID_RUN);
    // Waits for the panel and g_running, then for the sink's first bytes, so the connection is up
    // before the slider is moved.
    EXPECT_TRUE(EventPump::until([&] { return frame->GetRunPanel() && g_running; }));
    EXPECT_TRUE(sink.waitForBytes(1));
    BaseDialog* panel = frame->GetRunPanel();
    if (!panel)
      return frame;
    // Slider 1 is set to 7 and a thumb-track scroll is queued on its base wxSlider, as a drag
    // would send, so the panel's state moves away from the initial 3.
    wxRealSlider* slider = panel->getSlider(1);
    slider->SetRealValue(7.0f);
    wxSlider* base = slider->GetBaseClass();
    auto* scroll =
        new wxScrollEvent(wxEVT_SCROLL_THUMBTRACK, base->GetId(), base->GetValue(), wxHORIZONTAL);
    scroll->SetEventObject(base);
    wxQueueEvent(base, scroll);
    EventPump::flush();
    // Drops what was shown while running, so each test's message checks see only the dialogs of
    // its close.
    dialogs->clear();
    return frame;
  }

  TcpSink sink;
};

TEST_F(RunPanelClose, NoAtThePanelsQuestionKeepsFramePagesAndPanel) {
  AppFrame* frame = runningFrame();
  ASSERT_NE(frame->GetRunPanel(), nullptr);
  // The first close is answered No: frame, page and panel stay and the sink sees no close (0). The
  // second, answered Yes, ends the Run, and the peer closes exactly once.
  dialogs->answer({wxID_NO});
  frame->Close();
  settle();
  EXPECT_EQ(dialogs->messages(), std::vector<std::string>{QUIT_QUESTION});
  EXPECT_TRUE(isOpen(frame));
  ASSERT_NE(frame->GetRunPanel(), nullptr);
  EXPECT_TRUE(frame->GetRunPanel()->IsShown());
  EXPECT_EQ(tabTexts(frame), std::vector<std::string>{"run.tmc"});
  EXPECT_TRUE(g_running);
  EXPECT_EQ(sink.closedByPeer(), 0);

  dialogs->answer({wxID_YES});
  frame->Close();
  settle();
  EXPECT_EQ(dialogs->messages(), (std::vector<std::string>{QUIT_QUESTION, QUIT_QUESTION}));
  EXPECT_FALSE(isOpen(frame));
  EXPECT_FALSE(g_running);
  EXPECT_TRUE(EventPump::until([&] { return sink.closedByPeer() == 1; }));
}

TEST_F(RunPanelClose, DestroyingTheFrameEndsThePanelWithoutAsking) {
  AppFrame* frame = runningFrame();
  ASSERT_NE(frame->GetRunPanel(), nullptr);
  // Taken off the frame list before Destroy, so the frame is not closed through the asking path;
  // no dialog appears, yet the Run still ends.
  FrameList::Get().RemoveFrame(frame);
  frame->Destroy();
  settle();
  EXPECT_TRUE(dialogs->shown().empty());
  EXPECT_FALSE(g_running);
  EXPECT_TRUE(EventPump::until([&] { return sink.closedByPeer() == 1; }));
}

TEST_F(RunPanelClose, APanelClosedBeforeLeavesTheFramesCloseToItsPages) {
  AppFrame* frame = runningFrame();
  ASSERT_NE(frame->GetRunPanel(), nullptr);
  dialogs->answer({wxID_YES});
  // Yes answers the panel's own question. The single QUIT_QUESTION recorded afterwards is that
  // one, so the frame's later close adds no question.
  frame->GetRunPanel()->CloseGUI();
  settle();
  EXPECT_EQ(frame->GetRunPanel(), nullptr);
  EXPECT_FALSE(g_running);
  frame->Close();
  settle();
  EXPECT_EQ(dialogs->messages(), std::vector<std::string>{QUIT_QUESTION});
  EXPECT_FALSE(isOpen(frame));
}

} // namespace
