#pragma once

#include "DialogRecorder.h"
#include "PanelBuilder.h"
#include "TcpSink.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class wxEvent;
class wxTextCtrl;
class wxWindow;

// The data signature the connected panels use.
constexpr uint32_t SIGNATURE = 0x01020304;

// The 12 bytes of a single-value message of a real value with SIGNATURE.
std::vector<unsigned char> single(int32_t channel, float value);

// The main window a Run would be started from, and the panel builder on it.
class PanelFixture : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // The panel's own control with the given id.
  wxWindow* find(int id) const;

  wxFrame* frame = nullptr;
  std::unique_ptr<PanelBuilder> builder;
  // Answers boxes that no test expects, so that none waits for a person.
  std::unique_ptr<DialogRecorder> unexpected;
};

// A panel whose socket client is connected to a real listener on 127.0.0.1.
class ConnectedPanel : public PanelFixture {
protected:
  void SetUp() override;
  void TearDown() override;

  // Replaces the builder by a fresh one on the same main window; the old
  // panel's end disconnects the client, so it connects again.
  void rebuild();
  void connect();
  // Shows the panel with SIGNATURE as its data signature.
  void run();

  // Posts one event to the window, as the toolkit would, and lets it arrive.
  static void post(wxWindow* window, wxEvent* event);
  // Types text into the box and presses Enter.
  static void enter(wxTextCtrl* box, const wxString& text);

  float variable(const std::string& name) const;

  TcpSink sink;
};
