#pragma once

#include <wx/dialog.h>

class wxGrid;
class wxGridEvent;

// The 256 codes of the Latin-1 set as a 16 x 16 table. The constructor runs
// the dialog modally and then writes the picked character, or nothing, into
// the caller's string.
class CharPickerDlg : public wxDialog {
public:
  CharPickerDlg(wxWindow* parent, wxString* result);

private:
  void OnPick(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnCellDoubleClick(wxGridEvent& event);
  void OnHelp(wxCommandEvent& event);

  wxGrid* m_grid;
  wxString m_result;

  wxDECLARE_EVENT_TABLE();
};
