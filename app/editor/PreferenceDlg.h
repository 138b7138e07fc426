#pragma once

#include <wx/dialog.h>

class wxCheckBox;
class wxNotebook;
class wxPanel;
class wxTextCtrl;
class wxUpdateUIEvent;

// The modal preferences dialog: one notebook page for each preference group.
// Building it reloads the three groups from the store and runs it to its end;
// OK and Apply take every page into its record and store all three groups.
class PreferenceDlg : public wxDialog {
public:
  // The style is not used.
  PreferenceDlg(wxWindow* parent, long style);
  ~PreferenceDlg() override;

private:
  wxPanel* CreatePageCommon();
  wxPanel* CreatePageEditor();
  wxPanel* CreatePageCommunication();

  // Record to controls.
  void SetValuesPageCommon();
  void SetValuesPageEditor();
  void SetValuesPageCommunication();
  // Controls to record.
  void GetValuesPageCommon();
  void GetValuesPageEditor();
  void GetValuesPageCommunication();
  // True when the controls differ from the record.
  bool CheckValuesPageCommon() const;
  bool CheckValuesPageEditor() const;
  bool CheckValuesPageCommunication() const;

  // Every page into its record, every group into the store.
  void TakeAndSaveAll();

  void OnDirectoryBrowse(wxCommandEvent& event);
  void OnApply(wxCommandEvent& event);
  void OnApplyUI(wxUpdateUIEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnOkay(wxCommandEvent& event);
  void OnReset(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);

  wxNotebook* m_book = nullptr;
  int m_commonPage = 0;
  int m_editorPage = 0;
  int m_communicationPage = 0;
  wxCheckBox* m_noSplash = nullptr;
  wxCheckBox* m_showToolbar = nullptr;
  wxCheckBox* m_showStatusbar = nullptr;
  wxCheckBox* m_usePages = nullptr;
  wxCheckBox* m_quitConfirm = nullptr;
  wxCheckBox* m_quitLastClosed = nullptr;
  wxCheckBox* m_autoSave = nullptr;
  wxTextCtrl* m_appDirectory = nullptr;
  wxCheckBox* m_displayEOL = nullptr;
  wxCheckBox* m_whiteSpace = nullptr;
  wxTextCtrl* m_fontSize = nullptr;
  wxTextCtrl* m_sliderTextSize = nullptr;
  wxTextCtrl* m_host = nullptr;
  wxTextCtrl* m_service = nullptr;
  wxTextCtrl* m_delay = nullptr;
  wxCheckBox* m_blockSend = nullptr;

  wxDECLARE_EVENT_TABLE();
};

// A number field read as the C library's atoi reads it (leading blanks, an
// optional sign, the longest run of digits, nothing: 0), but held at the
// bounds of a 32-bit int instead of overflowing.
int readNumberField(const wxString& text);
