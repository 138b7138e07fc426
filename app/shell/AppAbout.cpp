/*
 * Builds the about box that also serves as the start-up splash. It shows a picture above a
 * two-column grid of label and value rows, ending with a check box and an OK button. If Ctrl is
 * held while the box is built, the picture changes and a one-shot timer starts. OK, the close
 * button and the timer all go through Finish, which stops the timer and then either ends the modal
 * loop or hides the box.
 */
#include "AppAbout.h"

#include "CommandIds.h"
#include "OwnLabels.h"
#include "Pictures.h"
#include "PreferenceRecords.h"
#include "ShellGlobals.h"
#include "wxHyperLink.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/iconbndl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "app.xpm"

namespace {

// Time before the box closes itself when Ctrl was held.
constexpr int EASTER_EGG_MS = 2000;
constexpr int CELL_BORDER = 10;
// Translated when the box is built, so it appears in the current language.
constexpr char THANKED[] = "The Tamric users";

// A spacer fills both cells of a row, zero wide and CELL_BORDER high, so later rows stay in their
// columns.
void addSpacerRow(wxFlexGridSizer* grid) {
  grid->Add(0, CELL_BORDER);
  grid->Add(0, CELL_BORDER);
}

void addLabel(wxFlexGridSizer* grid, wxWindow* parent, const wxString& label) {
  grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxLEFT | wxRIGHT, CELL_BORDER);
}

void addRow(wxFlexGridSizer* grid, wxWindow* parent, const wxString& label, const wxString& value) {
  addLabel(grid, parent, label);
  grid->Add(new wxStaticText(parent, wxID_ANY, value));
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(AppAbout, wxDialog)
  EVT_CLOSE(AppAbout::OnClose)
  EVT_BUTTON(wxID_OK, AppAbout::OnOk)
  EVT_TIMER(ID_ABOUT_TIMER, AppAbout::OnTimerEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    AppAbout::AppAbout(wxWindow* parent, int /*delay*/)
    : wxDialog(parent, wxID_ANY, _("About..."), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
  SetIcon(wxIcon(app_xpm));

  // Two columns, no vertical gap, 2 pixels between columns.
  auto* grid = new wxFlexGridSizer(2, 0, 2);
  addSpacerRow(grid);
  addRow(grid, this, _("Build: "), APP_VERSION);
  addRow(grid, this, _("Written by: "), APP_MAINT);
  addRow(grid, this, _("Thanks to: "), wxGetTranslation(THANKED));
  addRow(grid, this, _("GUI library: "), wxGetLibraryVersionInfo().GetVersionString());
  addSpacerRow(grid);
  // Built by hand because its value is a hyperlink: it shows APP_WEBSITE but opens APP_WEBSITE
  // followed by APP_WEBSITE_EXACT.
  addLabel(grid, this, _("On the web: "));
  auto* link = new wxHyperLink(this, wxID_ANY, APP_WEBSITE, wxDefaultPosition, wxDefaultSize, 0);
  link->SetURL(wxString(APP_WEBSITE) + APP_WEBSITE_EXACT);
  grid->Add(link);
  addRow(grid, this, _("Bug report: "), APP_MAIL);
  addSpacerRow(grid);
  addSpacerRow(grid);

  // The key state is read once and decides both the picture and the timer.
  const bool ctrlHeld = wxGetKeyState(WXK_CONTROL);
  if (ctrlHeld) {
    timer = std::make_unique<wxTimer>(this, ID_ABOUT_TIMER);
    timer->StartOnce(EASTER_EGG_MS);
  }
  auto* picture =
      new wxStaticBitmap(this, wxID_ANY, wxBitmap(ctrlHeld ? easterEgg_xpm : splash_xpm));

  noSplashBox = new wxCheckBox(this, wxID_ANY, _("Disable splash on startup"));
  noSplashBox->SetValue(g_CommonPrefs.noSplash);
  noSplashBox->Disable();
  // The check box and OK fill the two cells of the last row.
  grid->Add(noSplashBox, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM, CELL_BORDER);
  auto* ok = NewOwnLabelButton(this, wxID_OK, _("OK"), wxBORDER_NONE);
  ok->SetDefault();
  grid->Add(ok);

  auto* inner = new wxBoxSizer(wxVERTICAL);
  inner->Add(picture);
  inner->Add(grid, 1, wxEXPAND);
  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(inner, 0, wxLEFT | wxRIGHT | wxBOTTOM, CELL_BORDER);
  // The dialog is sized to its content before Centre places it.
  SetSizerAndFit(outer);
  Centre(wxBOTH);
}

AppAbout::~AppAbout() = default;

void AppAbout::OnClose(wxCloseEvent&) { Finish(); }

void AppAbout::OnOk(wxCommandEvent&) { Finish(); }

void AppAbout::OnTimerEvent(wxTimerEvent&) { Finish(); }

void AppAbout::Finish() {
  // The timer is stopped and released first, so a later tick cannot call Finish again after the
  // box has ended.
  if (timer) {
    timer->Stop();
    timer.reset();
  }
  // EndModal is only valid inside a modal loop; otherwise the box is simply hidden.
  if (IsModal())
    EndModal(wxID_OK);
  else
    Hide();
}
