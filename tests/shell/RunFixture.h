#pragma once

#include "DialogRecorder.h"
#include "SliderDocument.h"
#include "TcpSink.h"

#include <gtest/gtest.h>
#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

class BaseDialog;
class wxFrame;

// Writes text to a new file name in a fresh temporary folder; returns its path.
std::string writeTestFile(const std::string& name, const std::string& text);

// The panels that exist and are not being destroyed.
std::vector<BaseDialog*> livePanels();

// A main window and a real listener on 127.0.0.1 set as the Run's peer.
class RunFixture : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Closes the running panel, if any, the way its Close button does.
  void closeRunningPanel();
  // Runs text as a saved document over the main window; its shown panel,
  // null when the Run failed.
  BaseDialog* runText(const std::string& text);

  wxFrame* frame = nullptr;
  TcpSink sink;
  // Answers boxes that no test expects, so that none waits for a person.
  std::unique_ptr<DialogRecorder> unexpected;
};
