/*
 * Lets the user pick one of the frame's pages from a list of their paths and switch to it. The
 * constructor fills the list from the frame's page list, lays the list beside a column of OK,
 * Activate and Cancel buttons, and shows the dialog modally, so construction returns only after
 * the dialog has ended. OK and Activate both select the chosen page in the frame, but only OK and
 * Cancel close the dialog.
 */
#include "AllWindows.h"

#include "AppBook.h"
#include "AppFrame.h"
#include "CommandIds.h"
#include "OwnLabels.h"
#include "wxFileList.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// clang-format off
wxBEGIN_EVENT_TABLE(AllWindows, wxDialog)
  EVT_BUTTON(ID_PAGE_ACTIVATE, AllWindows::OnSetActive)
  EVT_BUTTON(wxID_CANCEL, AllWindows::OnCancel)
  EVT_BUTTON(wxID_OK, AllWindows::OnOkay)
wxEND_EVENT_TABLE();
// clang-format on

AllWindows::AllWindows(AppFrame* frame)
    : wxDialog(frame, wxID_ANY, _("All windows"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      ownerFrame(frame) {
  pathList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(320, 240), 0, nullptr,
                           wxLB_SINGLE | wxLB_HSCROLL, wxDefaultValidator, "listBox");
  const wxFileList& pages = frame->GetPageList();
  // The list keeps the page list's order, because ActivateSelection uses the list index as the
  // page index.
  for (int i = 0; i < pages.GetCount(); ++i)
    pathList->Append(pages.GetEntry(i));

  auto* buttons = new wxBoxSizer(wxVERTICAL);
  auto* okay = NewOwnLabelButton(this, wxID_OK, _("&OK"), 0, "button");
  okay->SetDefault();
  buttons->Add(okay);
  buttons->AddSpacer(6);
  buttons->Add(new wxButton(this, ID_PAGE_ACTIVATE, _("&Activate"), wxDefaultPosition,
                            wxDefaultSize, 0, wxDefaultValidator, "button"));
  buttons->AddSpacer(6);
  // Cancel sits at the bottom of the column.
  buttons->AddStretchSpacer();
  buttons->Add(NewOwnLabelButton(this, wxID_CANCEL, _("&Cancel"), 0, "button"));

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(pathList, 1, wxEXPAND);
  row->AddSpacer(20);
  row->Add(buttons, 0, wxEXPAND);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, _("Select window:"), wxDefaultPosition, wxDefaultSize,
                            0, "staticText"),
           0, wxLEFT | wxRIGHT | wxTOP, 10);
  top->Add(row, 1, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);
  // The dialog runs modally inside its own constructor.
  ShowModal();
}

void AllWindows::ActivateSelection() {
  const int selected = pathList->GetSelection();
  // Nothing happens when no row is selected or when the row lies beyond the book's current page
  // count.
  if (selected == wxNOT_FOUND || selected >= static_cast<int>(ownerFrame->book->GetPageCount()))
    return;
  ownerFrame->SelectPage(selected);
}

void AllWindows::OnOkay(wxCommandEvent&) {
  ActivateSelection();
  // The chosen page is activated before the dialog ends with wxID_OK.
  EndModal(wxID_OK);
}

void AllWindows::OnSetActive(wxCommandEvent&) { ActivateSelection(); }

void AllWindows::OnCancel(wxCommandEvent&) { EndModal(wxID_CANCEL); }
