/*
 * Compiles a combo and a text control whose callbacks write out, then changes each through a
 * queued toolkit command event. It checks the control's status value and the callback's result,
 * and for the combo also the bytes a local TCP listener receives. The listener is connected before
 * the controls compile. Each event is queued and then pumped, so its handler has run before the
 * checks.
 */
#include "BaseDialog.h"
#include "EventPump.h"
#include "PanelCompile.h"
#include "RealNumber.h"
#include "SocketIPC.h"
#include "StatusValue.h"
#include "TcpSink.h"
#include "WireFormat.h"

#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <memory>

namespace {

// Compiled controls whose ids lie beyond the toolkit's window ids, changed
// the way a user changes them, with the panel connected to a listener.
class ControlDispatch : public PanelCompile {
protected:
  void SetUp() override {
    PanelCompile::SetUp();
    ASSERT_TRUE(SocketIPC::instance()->connect("127.0.0.1", sink.port()));
    // Events are pumped until the link reports it is connected, and the setup fails if it never
    // does.
    ASSERT_TRUE(EventPump::until([] { return SocketIPC::instance()->isConnected(); }));
    machine.addVar("out", std::make_unique<RealNumber>("out", 5, 0.0f, 100.0f, 0.0f));
    controls(R"(combo "Mode" id mode ["a", "b", "c"] = 0 { out = mode; }
text "T" id t [0 : 1] = 0 { out = t * 2; }
)");
  }

  void TearDown() override {
    SocketIPC::instance()->disconnect();
    PanelCompile::TearDown();
  }

  // wxQueueEvent takes ownership of the heap event, so callers allocate it with new and never free
  // it. Flushing runs the handler before the caller's checks.
  static void post(wxWindow* window, wxCommandEvent* event) {
    event->SetEventObject(window);
    wxQueueEvent(window->GetEventHandler(), event);
    EventPump::flush();
  }

  float out() const { return static_cast<float>(*machine.getVar("out")); }

  TcpSink sink;
};

TEST_F(ControlDispatch, ACombosChoiceRunsItsCallbackAndSends) {
  wxComboBox* combo = dialog->getCombo(30001);
  auto* event = new wxCommandEvent(wxEVT_COMBOBOX, combo->GetId());
  event->SetInt(2);
  post(combo, event);
  EXPECT_EQ(status("mode").value, 2.0f);
  EXPECT_EQ(out(), 2.0f);
  ASSERT_TRUE(sink.waitForBytes(wire::SINGLE_SIZE));
  EXPECT_EQ(sink.bytes().front(), 5); // the channel's low byte
}

TEST_F(ControlDispatch, ATextBoxsEntryRunsItsCallback) {
  wxTextCtrl* text = dialog->getTextCtrl(70001);
  text->ChangeValue("7");
  auto* event = new wxCommandEvent(wxEVT_TEXT_ENTER, text->GetId());
  event->SetString("7");
  post(text, event);
  EXPECT_EQ(status("t").value, 7.0f);
  EXPECT_EQ(out(), 14.0f);
}

} // namespace
