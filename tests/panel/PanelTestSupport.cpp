/*
 * Fixtures for the panel tests. PanelFixture resets the preference globals and g_running, installs
 * a recorder for unexpected message boxes, and puts a fresh PanelBuilder on a new main frame;
 * TearDown undoes this in reverse order and fails the test for each box that was shown.
 * ConnectedPanel adds a socket client connected to a local TcpSink, waiting until both ends see
 * the connection. It also has helpers that post toolkit events and read machine variables.
 */
#include "PanelTestSupport.h"

#include "BaseDialog.h"
#include "EventPump.h"
#include "PreferenceRecords.h"
#include "ShellGlobals.h"
#include "SocketIPC.h"
#include "VirtualMachine.h"
#include "WireFormat.h"

#include <wx/textctrl.h>

// The packet holds the float's bit pattern and SIGNATURE, and the wire helpers encode it into a
// buffer of exactly SINGLE_SIZE bytes.
std::vector<unsigned char> single(int32_t channel, float value) {
  dataPacket packet;
  packet.channel = channel;
  packet.value = wire::floatBits(value);
  packet.signature = SIGNATURE;
  std::vector<unsigned char> bytes(wire::SINGLE_SIZE);
  wire::encodeSingle(packet, bytes.data());
  return bytes;
}

void PanelFixture::SetUp() {
  g_CommonPrefs = g_CommonTable;
  g_CommunicationPrefs = g_CommunicationTable;
  g_running = false;
  unexpected = std::make_unique<DialogRecorder>();
  frame = new wxFrame(nullptr, wxID_ANY, "main window");
  builder = std::make_unique<PanelBuilder>(frame);
}

void PanelFixture::TearDown() {
  // The builder is reset first, so its destructor deals with the panel while the frame still
  // exists; the flush lets the frame's deferred deletion run before the recorded boxes are
  // checked.
  builder.reset();
  if (frame)
    frame->Destroy();
  EventPump::flush();
  for (const DialogRecorder::Shown& shown : unexpected->shown())
    ADD_FAILURE() << "unexpected box \"" << shown.title << "\": " << shown.message;
  unexpected.reset();
  g_CommonPrefs = g_CommonTable;
  g_CommunicationPrefs = g_CommunicationTable;
}

wxWindow* PanelFixture::find(int id) const { return builder->panel().getOwnControl(id); }

void ConnectedPanel::SetUp() {
  PanelFixture::SetUp();
  connect();
}

void ConnectedPanel::connect() {
  // The acceptance count is read before connecting, so the last wait checks for exactly one new
  // connection, even when the sink has accepted some before (as after rebuild()).
  const int accepted = sink.accepted();
  ASSERT_TRUE(SocketIPC::instance()->connect("127.0.0.1", sink.port()));
  ASSERT_TRUE(EventPump::until([] { return SocketIPC::instance()->isConnected(); }));
  ASSERT_TRUE(EventPump::until([this, accepted] { return sink.accepted() == accepted + 1; }));
}

void ConnectedPanel::TearDown() {
  SocketIPC::instance()->disconnect();
  PanelFixture::TearDown();
}

void ConnectedPanel::rebuild() {
  // The old builder is destroyed first, which ends its panel; the flush lets that finish before
  // connect() counts acceptances again.
  builder.reset();
  builder = std::make_unique<PanelBuilder>(frame);
  EventPump::flush();
  connect();
}

void ConnectedPanel::run() {
  builder->machine().signature = static_cast<long>(SIGNATURE);
  builder->show();
}

void ConnectedPanel::post(wxWindow* window, wxEvent* event) {
  // The event object is set as the toolkit would set it. wxQueueEvent takes ownership of the heap
  // event, and the flush makes sure its handler has run when post returns.
  event->SetEventObject(window);
  wxQueueEvent(window->GetEventHandler(), event);
  EventPump::flush();
}

void ConnectedPanel::enter(wxTextCtrl* box, const wxString& text) {
  // ChangeValue sets the text without a text-changed event, so the only event the handler gets is
  // the Enter event carrying the same string.
  box->ChangeValue(text);
  auto* event = new wxCommandEvent(wxEVT_TEXT_ENTER, box->GetId());
  event->SetString(text);
  post(box, event);
}

float ConnectedPanel::variable(const std::string& name) const {
  // The named variable is looked up in the machine, dereferenced and converted to float.
  return static_cast<float>(*builder->machine().getVar(name));
}
