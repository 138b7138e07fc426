/*
 * Compiles a document whose one button runs two while loops and checks that both loops of a single
 * press draw on one loop budget. With n at 6,000,000 the first loop finishes and the second stops
 * at 4,000,000 with "loop limit exceeded", so the expectations imply ten million iterations per
 * run. A second press starts with a fresh budget.
 */
#include "BaseDialog.h"
#include "CompiledDocumentPanel.h"
#include "FileTestHelpers.h"
#include "TestEnvironment.h"
#include "VirtualMachine.h"

#include <wx/window.h>

#include <string>

namespace {

// Two loops in one button's callback; n is 0 while the Run runs it once.
const char* const LOOPS = R"(datatable {
  int n [0 : 20000000] = 0;
  int k [0 : 20000000] = 0;
  int j [0 : 20000000] = 0;
}
window "Loops" [300 : 200] {
  page "P" {
    hframe "" {
      button "Count" {
        while (k < n) { k = k + 1; }
        while (j < n) { j = j + 1; }
      }
    }
  }
}
)";

class CompiledCallback : public CompiledDocumentPanel {
protected:
  void SetUp() override {
    CompiledDocumentPanel::SetUp();
    const std::string path = makeTempDir("callback") + "/loops.tmc";
    writeFile(path, LOOPS);
    // During the Run n is still 0, so the silent pass over the callbacks leaves k and j at 0.
    runDocument(path);
  }

  void press() {
    // ASSERT_NE inside a void helper returns only from press, not from the test.
    wxWindow* button = wxWindow::FindWindowById(20001, &panel());
    ASSERT_NE(button, nullptr);
    post(button, new wxCommandEvent(wxEVT_BUTTON, 20001));
  }
};

TEST_F(CompiledCallback, TheLoopsOfOneCallbackRunShareTheLoopLimit) {
  machine().getVar("n")->set(6000000L);
  press();
  EXPECT_EQ(panel().getStatusText(), "--> line 11: loop limit exceeded");
  EXPECT_EQ(value("k"), 6000000.0f);
  EXPECT_EQ(value("j"), 4000000.0f);

  // The next press is a run of its own.
  press();
  // The second press skips the first loop (k already equals n) and needs only 2,000,000 more steps
  // for j, well inside a fresh budget.
  EXPECT_EQ(value("j"), 6000000.0f);
}

} // namespace
