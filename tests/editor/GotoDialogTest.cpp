/*
 * Tests the goto-line dialog: how its single text field is parsed into a position, which id each
 * way of closing returns, and that showing it again selects and focuses the previous number.
 */
#include "ModalDriver.h"
#include "myGotoDlg.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/textctrl.h>

#include <vector>

namespace {

wxTextCtrl* numberField(const wxWindow& dialog) {
  const std::vector<wxTextCtrl*> fields = childrenOfType<wxTextCtrl>(dialog);
  EXPECT_EQ(fields.size(), 1u);
  // Returns null when no field exists, so callers can assert instead of dereferencing.
  return fields.empty() ? nullptr : fields.front();
}

TEST(GotoDialogTest, ReadsTheWholeFieldAsA32BitNumber) {
  // Leading spaces and one sign are accepted. Trailing text or spaces, a lone or doubled sign, and
  // any value outside the signed 32-bit range all give -1: 2147483647 parses, 2147483648 does not.
  const struct {
    const char* text;
    int position;
  } cases[] = {
      {"", -1},
      {"abc", -1},
      {"12x", -1},
      {"12 ", -1},
      {"  +7", 7},
      {"-3", -3},
      {"+", -1},
      {"+-3", -1},
      {"0", 0},
      {"2147483647", 2147483647},
      {"2147483648", -1},
      {"-2147483648", -2147483647 - 1},
      {"-2147483649", -1},
  };
  myGotoDlg dialog(nullptr);
  wxTextCtrl* field = numberField(dialog);
  ASSERT_NE(field, nullptr);
  for (const auto& row : cases) {
    SCOPED_TRACE(row.text);
    field->SetValue(row.text);
    EXPECT_EQ(dialog.GetPosition(), row.position);
  }
  // SetPosition writes the number as decimal text, and GetPosition reads it back through the same
  // parser.
  dialog.SetPosition(42);
  EXPECT_EQ(field->GetValue(), "42");
  EXPECT_EQ(dialog.GetPosition(), 42);
}

TEST(GotoDialogTest, EveryWayOutReturnsItsId) {
  const struct {
    const char* way;
    ModalDriver::Step step;
    int result;
  } cases[] = {
      {"&Goto", [](wxDialog& d) { clickButton(d, wxID_OK); }, 5100},
      {"Enter", [](wxDialog& d) { pressKey(*numberField(d), WXK_RETURN); }, 5100},
      {"Cancel", [](wxDialog& d) { clickButton(d, wxID_CANCEL); }, 5101},
      {"Esc", [](wxDialog& d) { pressKey(*numberField(d), WXK_ESCAPE); }, 5101},
      {"close box", [](wxDialog& d) { closeWithCloseBox(d); }, 5101},
  };
  myGotoDlg dialog(nullptr);
  EXPECT_EQ(dialog.GetTitle(), "Goto line");
  EXPECT_NE(findChild<wxButton>(dialog, "&Goto"), nullptr);
  for (const auto& row : cases) {
    SCOPED_TRACE(row.way);
    ModalDriver driver({row.step});
    // The literals pin the returned ids; Enter in the field acts as Goto, and Esc acts as Cancel.
    EXPECT_EQ(dialog.ShowModal(0), row.result);
    EXPECT_EQ(driver.done(), 1u);
  }
}

TEST(GotoDialogTest, TheNextShowingSelectsTheOldNumber) {
  myGotoDlg dialog(nullptr);
  {
    ModalDriver driver({[](wxDialog& d) {
      numberField(d)->SetValue("17");
      pressKey(*numberField(d), WXK_RETURN);
    }});
    // The second showing only means something once the first has stored 17.
    ASSERT_EQ(dialog.ShowModal(0), wxID_OK);
  }
  EXPECT_EQ(dialog.GetPosition(), 17);

  wxString selected;
  bool focused = false;
  ModalDriver driver({[&](wxDialog& d) {
    // During the second showing the whole old text is selected and the field has focus, so typing
    // replaces it.
    selected = numberField(d)->GetStringSelection();
    focused = wxWindow::FindFocus() == numberField(d);
    clickButton(d, wxID_CANCEL);
  }});
  EXPECT_EQ(dialog.ShowModal(0), wxID_CANCEL);
  EXPECT_EQ(selected, "17");
  EXPECT_TRUE(focused);
  // Cancelling leaves the earlier number in place.
  EXPECT_EQ(dialog.GetPosition(), 17);
}

} // namespace
