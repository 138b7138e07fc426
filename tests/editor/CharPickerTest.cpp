/*
 * Tests CharPickerDlg, a 16 by 16 grid in which the cell for code c sits at row c / 16, column c %
 * 16. As pick shows, the dialog runs modally inside its constructor: every ModalDriver step has
 * run by the time construction returns. It writes its result through the wxString pointer it is
 * given. The tests read cell labels and read-only states, then check what OK, Cancel, Escape, the
 * close box and double clicks leave in the result.
 */
#include "CharPickerDlg.h"
#include "ModalDriver.h"

#include <gtest/gtest.h>
#include <wx/grid.h>

#include <string>
#include <vector>

namespace {

// Records a failure unless exactly one grid is found. It returns null when there is none, so
// callers must not rely on the result after a failure.
wxGrid* gridOf(const wxWindow& dialog) {
  const std::vector<wxGrid*> grids = childrenOfType<wxGrid>(dialog);
  EXPECT_EQ(grids.size(), 1u);
  return grids.empty() ? nullptr : grids.front();
}

// Runs the picker with the steps and returns what it wrote to the caller.
wxString pick(std::vector<ModalDriver::Step> steps) {
  // The string is seeded so a test can tell whether the dialog wrote anything. Every case below
  // expects a different value, so even a cancel writes the empty string.
  wxString result = "unchanged";
  const size_t count = steps.size();
  ModalDriver driver(std::move(steps));
  CharPickerDlg dialog(nullptr, &result);
  // Every step must have run before the constructor returned.
  EXPECT_EQ(driver.done(), count);
  return result;
}

// A real double click on the cell of a code.
void doubleClickCode(wxDialog& dialog, int code) {
  wxGrid* grid = gridOf(dialog);
  // The cell is first scrolled into view. CalcScrolledPosition then turns its logical rectangle
  // into grid-window coordinates. For example, code 65 is row 4, column 1.
  grid->MakeCellVisible(code / 16, code % 16);
  const wxRect cell = grid->CellToRect(code / 16, code % 16);
  const wxPoint centre = grid->CalcScrolledPosition(cell.GetPosition()) +
                         wxPoint(cell.GetWidth() / 2, cell.GetHeight() / 2);
  doubleClickAt(*grid->GetGridWindow(), centre);
}

// Codes 0, 10 and 13 show empty, read-only cells, while every other code listed, control codes
// included, shows an editable label.
TEST(CharPickerTest, CellsShowTheLabelsOfTheirCodes) {
  const struct {
    int code;
    const wchar_t* label;
    bool readOnly;
  } cases[] = {
      {0, L"", true},          {10, L"", true},      {13, L"", true},       {32, L"SPC", false},
      {127, L"DEL", false},    {141, L"RI ", false}, {160, L"NBSP", false}, {65, L"A", false},
      {233, L"\u00e9", false}, {1, L"SOH", false},   {128, L"XXX", false},  {158, L"PM ", false},
      {255, L"\u00ff", false}, {34, L"\"", false},
  };
  std::vector<wxString> labels;
  std::vector<bool> readOnly;
  pick({[&](wxDialog& d) {
    wxGrid* grid = gridOf(d);
    EXPECT_EQ(grid->GetNumberRows(), 16);
    EXPECT_EQ(grid->GetNumberCols(), 16);
    for (const auto& row : cases) {
      labels.push_back(grid->GetCellValue(row.code / 16, row.code % 16));
      readOnly.push_back(grid->IsReadOnly(row.code / 16, row.code % 16));
    }
    clickButton(d, wxID_CANCEL);
  }});
  ASSERT_EQ(labels.size(), std::size(cases));
  for (size_t i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(cases[i].code);
    EXPECT_EQ(labels[i], wxString(cases[i].label));
    EXPECT_EQ(readOnly[i], cases[i].readOnly);
  }
}

TEST(CharPickerTest, PickingGivesOneCharacterOfTheCode) {
  const auto moveTo = [](int code) {
    return [code](wxDialog& d) { gridOf(d)->SetGridCursor(code / 16, code % 16); };
  };
  const auto press = [](int id) { return [id](wxDialog& d) { clickButton(d, id); }; };

  // Pressing OK before moving the cursor gives an empty string.
  EXPECT_EQ(pick({press(wxID_OK)}), "");
  EXPECT_EQ(pick({moveTo(65), press(wxID_OK)}), "A");
  EXPECT_EQ(pick({moveTo(233), press(wxID_OK)}), wxString(L"\u00e9"));
  // The result is the code itself, not the cell's label: code 128 is labelled "XXX" but yields
  // U+0080.
  EXPECT_EQ(pick({moveTo(128), press(wxID_OK)}), wxString(L"\u0080"));
  // Code 10 yields a newline even though its cell is empty and read-only.
  EXPECT_EQ(pick({moveTo(10), press(wxID_OK)}), "\n");
  EXPECT_EQ(pick({moveTo(65), press(wxID_CANCEL)}), "");
  EXPECT_EQ(pick({moveTo(65), [](wxDialog& d) { pressKey(*gridOf(d), WXK_ESCAPE); }}), "");
  EXPECT_EQ(pick({moveTo(65), [](wxDialog& d) { closeWithCloseBox(d); }}), "");
}

TEST(CharPickerTest, DoubleClickPicksExceptOnTheFirstCell) {
  bool openAfterFirstCell = false;
  // A double click on code 0 leaves the dialog open. The second step records that it is still
  // modal, then picks code 65.
  EXPECT_EQ(pick({[](wxDialog& d) { doubleClickCode(d, 0); },
                  [&](wxDialog& d) {
                    openAfterFirstCell = d.IsModal();
                    doubleClickCode(d, 65);
                  }}),
            "A");
  EXPECT_TRUE(openAfterFirstCell);
  // Code 13 is picked by a double click, so of the empty cells only code 0 is passed over.
  EXPECT_EQ(pick({[](wxDialog& d) { doubleClickCode(d, 13); }}), "\r");
  EXPECT_EQ(pick({[](wxDialog& d) { doubleClickCode(d, 233); }}), wxString(L"\u00e9"));
}

} // namespace
