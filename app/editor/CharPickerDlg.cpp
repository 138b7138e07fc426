/*
 * Shows the 256 Latin-1 codes from tcharcodelist in a read-only 16 x 16 grid and runs modally
 * inside the constructor. Pick uses the cell under the grid cursor, and a double click uses the
 * clicked cell. Either one stores that code's character in m_result and ends the dialog, while
 * Cancel clears m_result. Once ShowModal returns, the constructor copies m_result into the
 * caller's string.
 */
#include "CharPickerDlg.h"

#include "CharCodeList.h"
#include "DialogHelp.h"
#include "LeastSize.h"
#include "OwnLabels.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>

namespace {

constexpr int TABLE_SIDE = 16;

// Row-major numbering: row 4, column 1 gives 16 * 4 + 1 = 65, and the last cell (15, 15) gives
// 255, the table's last index.
int codeAt(int row, int col) { return TABLE_SIDE * row + col; }

// The character of a code: codes 128 to 255 are U+0080 to U+00FF.
wxString characterOf(int code) { return wxString(wxUniChar(static_cast<unsigned>(code))); }

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CharPickerDlg, wxDialog)
  EVT_BUTTON(wxID_OK, CharPickerDlg::OnPick)
  EVT_BUTTON(wxID_CANCEL, CharPickerDlg::OnCancel)
  EVT_GRID_CELL_LEFT_DCLICK(CharPickerDlg::OnCellDoubleClick)
  EVT_MENU(wxID_HELP, CharPickerDlg::OnHelp)
wxEND_EVENT_TABLE();
// clang-format on

CharPickerDlg::CharPickerDlg(wxWindow* parent, wxString* result)
    : wxDialog(parent, wxID_ANY, _("Character table"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
  InstallHelpKey(*this);

  m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(560, -1), wxWANTS_CHARS);
  m_grid->CreateGrid(TABLE_SIDE, TABLE_SIDE, wxGrid::wxGridSelectCells);
  m_grid->SetRowLabelSize(0);
  m_grid->SetColLabelSize(0);
  m_grid->SetDefaultColSize(45);
  m_grid->EnableEditing(false);
  m_grid->EnableDragRowSize(false);
  m_grid->EnableDragColSize(false);
  m_grid->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
  m_grid->EnableGridLines(true);
  for (int row = 0; row < TABLE_SIDE; ++row)
    for (int col = 0; col < TABLE_SIDE; ++col) {
      // The list is indexed by code, so a cell reads the record of its own code.
      const CharCodeRecord& record = tcharcodelist[codeAt(row, col)];
      // A code without a label leaves its cell empty and read-only.
      if (record.usable)
        m_grid->SetCellValue(row, col, wxString::FromUTF8(record.label));
      else
        m_grid->SetReadOnly(row, col);
    }
  // With the cursor on code 0, Pick without moving leaves the result empty, because OnPick never
  // turns code 0 into a character.
  m_grid->SetGridCursor(0, 0);
  // Every column and row whole, without scroll bars.
  SetLeastSize(*m_grid, wxSize(560, -1));

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* pick = NewOwnLabelButton(this, wxID_OK, _("&Pick"));
  pick->SetDefault();
  buttons->Add(pick, 0, wxALIGN_CENTER);
  buttons->AddSpacer(6);
  buttons->Add(NewOwnLabelButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(m_grid, 0, wxALIGN_CENTER | wxALL, 10);
  column->Add(buttons, 0, wxALIGN_CENTER | wxALL, 10);
  SetSizerAndFit(column);

  // ShowModal blocks until one of the handlers below calls EndModal; the copy runs only after
  // that.
  ShowModal();
  *result = m_result;
}

void CharPickerDlg::OnPick(wxCommandEvent&) {
  const int code = codeAt(m_grid->GetGridCursorRow(), m_grid->GetGridCursorCol());
  // Code 0 never becomes a result; the dialog still closes with OK, and the result is whatever
  // m_result held.
  if (code != 0)
    m_result = characterOf(code);
  EndModal(wxID_OK);
}

void CharPickerDlg::OnCancel(wxCommandEvent&) {
  // Clearing here makes Cancel hand the caller an empty string even after an earlier pick.
  m_result.clear();
  EndModal(wxID_CANCEL);
}

void CharPickerDlg::OnCellDoubleClick(wxGridEvent& event) {
  const int code = codeAt(event.GetRow(), event.GetCol());
  // A double click on code 0 is ignored and the dialog stays open.
  if (code == 0)
    return;
  m_result = characterOf(code);
  EndModal(wxID_OK);
}

// F1 reaches this handler because InstallHelpKey maps it to wxID_HELP, and an accelerator sends a
// menu event.
void CharPickerDlg::OnHelp(wxCommandEvent&) { ShowHelpAnchor("charpick.html#CharPicker"); }
