// Mnemonics of the tool dialogs pressed as real keys: Alt with a letter that
// a label marks reaches that control, Alt with a letter that no label marks
// reaches none.
#include "CharPickerDlg.h"
#include "CommandIds.h"
#include "EventPump.h"
#include "ModalDriver.h"
#include "PreferenceDlg.h"
#include "ShellGlobals.h"
#include "myFindReplaceDlg.h"
#include "myGotoDlg.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

class DialogMnemonicTest : public testing::Test {
protected:
  void SetUp() override { g_appname = APP_NAME; }
};

TEST_F(DialogMnemonicTest, FindDialogLettersTickTheirCheckBoxes) {
  const struct {
    char letter;
    const char* label;
  } cases[] = {
      {'c', "Match &case"},
      {'w', "Whole &word"},
      {'e', "Regular &expression"},
  };
  myFindReplaceDlg dialog(nullptr);
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    wxCheckBox* box = findChild<wxCheckBox>(dialog, row.label);
    ASSERT_NE(box, nullptr);
    const bool before = box->GetValue();
    bool focused = false;
    ModalDriver driver({
        [&row](wxDialog& running) {
          pressKey(*running.FindWindow(ID_FIND_TEXT), row.letter, wxMOD_ALT);
        },
        ModalDriver::whenReady([&] { return box->GetValue() != before; },
                               [&](wxDialog& running) {
                                 focused = wxWindow::FindFocus() == box;
                                 running.EndModal(wxID_CANCEL);
                               }),
    });
    EXPECT_EQ(dialog.ShowModal(FIND_MODE_REPLACE), wxID_CANCEL);
    EXPECT_EQ(driver.done(), 2u);
    EXPECT_NE(box->GetValue(), before);
    EXPECT_TRUE(focused);
  }
}

// The letters are those of GTK's own Cancel, OK and Apply buttons, which the
// dialogs' "Cancel", "OK" and "Apply" do not mark.
TEST_F(DialogMnemonicTest, LettersThatNoLabelMarksLeaveTheDialogRunning) {
  const struct {
    const char* dialog;
    std::string letters;
    std::function<void()> run;
  } cases[] = {
      {"Goto line", "c",
       [] {
         myGotoDlg dialog(nullptr);
         dialog.ShowModal(0);
       }},
      {"Character table", "c",
       [] {
         wxString picked;
         CharPickerDlg dialog(nullptr, &picked);
       }},
      {"Preferences", "oac", [] { PreferenceDlg dialog(nullptr, 0); }},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.dialog);
    std::vector<ModalDriver::Step> steps;
    // GTK clicks a button a quarter of a second after its mnemonic.
    for (const char letter : row.letters)
      steps.emplace_back([letter](wxDialog& running) {
        pressKey(running, letter, wxMOD_ALT);
        EventPump::pumpFor(std::chrono::milliseconds(400));
      });
    bool running = false;
    steps.emplace_back([&running](wxDialog& dialog) {
      running = true;
      dialog.EndModal(wxID_OK);
    });
    const size_t count = steps.size();
    ModalDriver driver(std::move(steps));
    row.run();
    EXPECT_TRUE(running);
    EXPECT_EQ(driver.done(), count);
  }
}

} // namespace
