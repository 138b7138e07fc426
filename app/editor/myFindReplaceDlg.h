#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxRadioBox;
class wxTextCtrl;

// The modal search dialog of the editor pages, in a find, a find-and-replace
// or a find-in-files layout chosen by each ShowModal. Its three histories
// (search texts, replacement texts, directories) are shared by all dialogs
// and kept in the configuration store.
class myFindReplaceDlg : public wxDialog {
public:
  myFindReplaceDlg(wxWindow* parent, const wxString& findStr = wxEmptyString,
                   const wxString& replaceStr = wxEmptyString, unsigned int flags = 0,
                   long style = wxDEFAULT_DIALOG_STYLE);
  ~myFindReplaceDlg() override;

  using wxDialog::ShowModal;
  // Lays the dialog out for the mode word (FIND_MODE_...) and runs it; the
  // id of what ended it: wxID_OK, ID_REPLACE, ID_REPLACE_ALL or wxID_CANCEL.
  int ShowModal(long mode);

  wxString GetFindString() const;
  wxString GetReplaceString() const;
  wxString GetFindDirectory() const;
  wxString GetFindFilespec() const;
  void SetFindString(const wxString& findStr);
  void SetReplaceString(const wxString& replaceStr);
  void SetFindDirectory(const wxString& directory);
  void SetFindFilespec(const wxString& filespec);

  // The flags word (FIND_FLAG_...) of the direction and the check boxes.
  int GetFlags() const;
  void SetFlags(int flags);

private:
  void LoadDirHistory();
  void LoadFindHistory();
  void LoadReplaceHistory();
  void StoreDirHistory();
  void StoreFindHistory();
  void StoreReplaceHistory();
  void UpdateDirHistory(const wxString& text);
  void UpdateFindHistory(const wxString& text);
  void UpdateReplaceHistory(const wxString& text);
  void UpdateAllHistories();

  void OnOkay(wxCommandEvent& event);
  void OnReplace(wxCommandEvent& event);
  void OnReplaceAll(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  // The rule of the three buttons: record the texts, end with the id.
  void EndWithSearch(int id);

  long m_mode = 0;
  wxComboBox* m_finddir;
  wxTextCtrl* m_findspec;
  wxComboBox* m_findstr;
  wxComboBox* m_replacestr;
  wxCheckBox* m_matchcase;
  wxCheckBox* m_wholeword;
  wxCheckBox* m_regex;
  wxCheckBox* m_subdirs;
  wxRadioBox* m_direction;
  wxButton* m_cancelButton;
  wxButton* m_findButton;
  wxButton* m_replaceButton;
  wxButton* m_replaceAllButton;
  wxBoxSizer* m_outerRow;
  wxBoxSizer* m_rowsColumn;
  wxBoxSizer* m_dirRow;
  wxBoxSizer* m_specRow;
  wxBoxSizer* m_replaceRow;
  wxBoxSizer* m_buttonColumn;
  wxBoxSizer* m_optionsRow;
  wxBoxSizer* m_checkColumn;
  wxBoxSizer* m_directionColumn;

  static wxArrayString m_findstrHist;
  static wxArrayString m_replacestrHist;
  static wxArrayString m_finddirHist;
  static wxArrayString directions;

  wxDECLARE_EVENT_TABLE();
};
