#pragma once

#include <wx/dialog.h>

#include <memory>

class wxCheckBox;
class wxTimer;
class wxTimerEvent;

// The about box, also shown as the splash screen at start-up. Built hidden:
// the caller runs it with ShowModal and destroys it afterwards.
class AppAbout : public wxDialog {
public:
  AppAbout(wxWindow* parent, int delay);
  ~AppAbout() override;

  using wxDialog::ShowModal;

private:
  void OnClose(wxCloseEvent& event);
  void OnOk(wxCommandEvent& event);
  void OnTimerEvent(wxTimerEvent& event);
  void Finish();

  std::unique_ptr<wxTimer> timer; // self-close timer while Ctrl was held at opening
  wxCheckBox* noSplashBox = nullptr;

  wxDECLARE_EVENT_TABLE();
};
