/*
 * Builds the go-to dialog, a labelled text field beside a column with a default Goto button and a
 * Cancel button, and turns the field's text into a number once the dialog has ended. Each showing
 * refocuses and selects the field, so typing replaces the text it kept. The help event opens the
 * dialog's help page.
 */
#include "myGotoDlg.h"

#include "DialogHelp.h"
#include "LeastSize.h"
#include "OwnLabels.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cctype>
#include <charconv>
#include <string>

// clang-format off
wxBEGIN_EVENT_TABLE(myGotoDlg, wxDialog)
  EVT_MENU(wxID_HELP, myGotoDlg::OnHelp)
wxEND_EVENT_TABLE();
// clang-format on

myGotoDlg::myGotoDlg(wxWindow* parent, long style)
    : wxDialog(parent, wxID_ANY, _("Goto line"), wxDefaultPosition, wxDefaultSize,
               style | wxDEFAULT_DIALOG_STYLE) {
  InstallHelpKey(*this);

  auto* inputRow = new wxBoxSizer(wxHORIZONTAL);
  auto* label = new wxStaticText(this, wxID_ANY, _("Go to:"));
  SetLeastSize(*label, wxSize(60, -1));
  inputRow->Add(label);
  inputRow->AddSpacer(6);
  m_position = new wxTextCtrl(this, wxID_ANY);
  SetLeastSize(*m_position, wxSize(60, -1));
  inputRow->Add(m_position);

  auto* buttons = new wxBoxSizer(wxVERTICAL);
  m_goto = NewOwnLabelButton(this, wxID_OK, _("&Goto"));
  m_goto->SetDefault();
  buttons->Add(m_goto, 0, wxEXPAND | wxBOTTOM, 6);
  m_cancel = NewOwnLabelButton(this, wxID_CANCEL, _("Cancel"));
  // The stretch spacer pushes Cancel to the foot of the column when the column is stretched taller
  // than the two buttons.
  buttons->AddStretchSpacer();
  buttons->Add(m_cancel, 0, wxEXPAND);

  auto* outer = new wxBoxSizer(wxHORIZONTAL);
  outer->Add(inputRow, 0, wxEXPAND | wxALL, 10);
  outer->Add(buttons, 0, wxEXPAND | wxALL, 10);

  m_position->SetFocus();
  m_position->SelectAll();
  SetSizerAndFit(outer);
}

int myGotoDlg::ShowModal(long) {
  // This is done again on every showing because the field still holds the last text; once
  // selected, that text is overwritten by the first keystroke.
  m_position->SetFocus();
  m_position->SelectAll();
  return wxDialog::ShowModal();
}

int myGotoDlg::GetPosition() const {
  const std::string text = m_position->GetValue().utf8_string();
  const char* first = text.data();
  const char* const last = text.data() + text.size();
  while (first != last && std::isspace(static_cast<unsigned char>(*first)))
    ++first;
  // std::from_chars takes a leading minus but no plus, so one plus is skipped here, and only
  // before a digit: "  +42" gives 42, while "+-4" gives -1.
  if (first != last && *first == '+') {
    ++first;
    if (first == last || !std::isdigit(static_cast<unsigned char>(*first)))
      return -1;
  }
  int position = 0;
  const auto [end, error] = std::from_chars(first, last, position);
  // Any text after the number, trailing blanks included, gives -1, and so does an out-of-range
  // value: "42 " and "99999999999" both fail.
  if (error != std::errc() || end != last)
    return -1;
  return position;
}

void myGotoDlg::SetPosition(int position) {
  m_position->SetValue(wxString::Format("%d", position));
}

void myGotoDlg::OnHelp(wxCommandEvent&) { ShowHelpAnchor("dialogs.html#gotoposition"); }
