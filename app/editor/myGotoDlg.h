#pragma once

#include <wx/dialog.h>

class wxTextCtrl;
class wxButton;

// The modal dialog in which the user types a line number. The field keeps
// its text from one showing to the next.
class myGotoDlg : public wxDialog {
public:
  myGotoDlg(wxWindow* parent, long style = wxDEFAULT_DIALOG_STYLE);

  using wxDialog::ShowModal;
  // Runs the dialog; wxID_OK for "&Goto" and Enter, wxID_CANCEL otherwise.
  // The argument is not used.
  int ShowModal(long mode);

  // The field's whole text as a signed decimal number; -1 when it is empty,
  // not such a number or outside the 32-bit range.
  int GetPosition() const;
  void SetPosition(int position);

private:
  void OnHelp(wxCommandEvent& event);

  wxTextCtrl* m_position;
  wxButton* m_cancel;
  wxButton* m_goto;

  wxDECLARE_EVENT_TABLE();
};
