#pragma once

#include "GUIParameters.h"
#include "TextCompiler.h"
#include "VirtualMachine.h"

#include <gtest/gtest.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>

class BaseDialog;
class StatusValue;
class wxFrame;
class wxPanel;
class wxTextCtrl;

// A hidden control panel over a machine, as a Run builds them, on a main
// window that the test destroys with everything on it.
class PanelCompile : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Compiles text as the controls of one frame body, closed by a "}" after
  // the text, on a new page of the panel; preset first sets the parser's
  // counters.
  void controls(const std::string& text,
                const std::function<void(VorlaControlParser&)>& preset = {});
  // Compiles a whole document through the start rule.
  void document(const std::string& text);
  // The text of the compile error that step throws; empty when none.
  static std::string errorOf(const std::function<void()>& step) { return compileError(step); }
  // The text of the standard run-time error (not a compile error) that step
  // throws; empty when none.
  static std::string runtimeErrorOf(const std::function<void()>& step);

  const StatusValue& status(const std::string& name) const;
  // The field is at least least pixels wide and shows text whole.
  static testing::AssertionResult showsWhole(const wxTextCtrl& field, const wxString& text,
                                             int least);
  // Number of statements stored under id; -1 when nothing is stored.
  long statementCount(int id) const;

  // The parser's id counters after the last controls call.
  struct Counters {
    int slider, button, combo, keyboard, envelope, text;
  } counters{};

  VirtualMachine machine{"panel.tmc", nullptr};
  wxFrame* frame = nullptr;
  BaseDialog* dialog = nullptr;
  wxPanel* page = nullptr; // the page of the last controls call
  std::unique_ptr<GUIParameters> parameters;
};
