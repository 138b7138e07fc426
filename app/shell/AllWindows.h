#pragma once

#include <wx/dialog.h>

class AppFrame;
class wxListBox;

// Modal list of the full paths of a main window's pages: OK and Activate
// make the chosen page current.
class AllWindows : public wxDialog {
public:
  // Shows the dialog modally before it returns.
  explicit AllWindows(AppFrame* frame);

  void OnOkay(wxCommandEvent& event);
  void OnSetActive(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);

private:
  void ActivateSelection();

  AppFrame* ownerFrame;
  wxListBox* pathList;

  wxDECLARE_EVENT_TABLE();
};
