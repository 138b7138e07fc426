// About command of the main window.
#include "AppAbout.h"
#include "AppFrame.h"

void AppFrame::OnAbout(wxCommandEvent&) {
  AppAbout about(this, 0);
  about.ShowModal();
}
