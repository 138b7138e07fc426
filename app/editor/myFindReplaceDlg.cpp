/*
 * Builds one find dialog that serves plain Find, Find and Replace, and Find in Files. Every row
 * and button is created once, and ShowModal shows the subset the mode bits ask for. The find,
 * replace and directory histories are static, so all dialogs share them. The first dialog fills
 * each history from the configuration store, ending with a search puts the entered text at the
 * front, and each destroyed dialog writes all three back. GetFlags and SetFlags map between the
 * FIND_FLAG bits and the controls.
 */
#include "myFindReplaceDlg.h"

#include "CommandIds.h"
#include "DialogHelp.h"
#include "OwnLabels.h"
#include "PreferenceStore.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <initializer_list>

namespace {

// Keys live under this group, so for example historyKey(FINDSTRHISTORY, 3) gives
// "FindReplaceDlg/History/Findtext3".
constexpr char FINDREPLACEDLG[] = "FindReplaceDlg";
constexpr char FINDSTRHISTORY[] = "History/Findtext";
constexpr char REPLACESTRHISTORY[] = "History/Replacetext";
constexpr char DIRECTORYHISTORY[] = "History/Directory";
// At most this many entries are read, at indices 0 to 9, and at most this many are kept in each
// history.
constexpr size_t HISTORY_SIZE = 10;

wxString historyKey(const char* stem, size_t index) {
  return wxString::Format("%s/%s%zu", FINDREPLACEDLG, stem, index);
}

// Reads the stored entries, unless the history already holds some.
void loadHistory(wxArrayString& history, const char* stem) {
  // Because the histories are static, only the first dialog reads the store; later dialogs keep
  // the in-memory lists, which may be newer than what is stored.
  if (!history.empty())
    return;
  const auto store = OpenConfigStore();
  // Missing indices leave no gap: if index 2 is absent, index 3 is added as the third item.
  for (size_t i = 0; i < HISTORY_SIZE; ++i) {
    wxString entry;
    // An empty entry would show as a blank item of the box's list.
    if (store->Read(historyKey(stem, i), &entry) && !entry.empty())
      history.Add(entry);
  }
}

// Writes every entry; stored keys beyond the history's size stay.
void storeHistory(const wxArrayString& history, const char* stem) {
  // One store object is used per history, and it writes through when it is closed on return.
  const auto store = OpenConfigStore();
  for (size_t i = 0; i < history.size(); ++i)
    store->Write(historyKey(stem, i), history[i]);
}

// Puts a non-empty text at the front of the history, once, and refills the
// box's list from it; the box keeps its text.
void updateHistory(wxArrayString& history, wxComboBox* box, const wxString& text) {
  // Refilling the list may clear the box's text, so the text is saved and put back with
  // ChangeValue, which sends no text event.
  const wxString current = box->GetValue();
  if (!text.empty()) {
    // The match is case-sensitive. For example, with a history of ["b","a"] and text "a", index 1
    // is removed, and inserting gives ["a","b"].
    const int found = history.Index(text, true);
    if (found != wxNOT_FOUND)
      history.RemoveAt(static_cast<size_t>(found));
    // The history is trimmed to 9 before the insert, so it never exceeds 10: a full history of 10
    // plus a new text drops the oldest entry, at index 9.
    if (history.size() >= HISTORY_SIZE)
      history.RemoveAt(HISTORY_SIZE - 1, history.size() - (HISTORY_SIZE - 1));
    history.Insert(text, 0);
  }
  // With empty text the history is unchanged and only the box's list is refreshed, which is how
  // UpdateAllHistories uses this.
  box->Set(history);
  box->ChangeValue(current);
}

// A row of a label (80 wide) and a box or field (200 wide).
wxBoxSizer* labelledRow(wxWindow* parent, const wxString& label, wxWindow* control) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(parent, wxID_ANY, label, wxDefaultPosition, wxSize(80, -1)), 0,
           wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  row->Add(control, 1, wxALIGN_CENTER_VERTICAL);
  return row;
}

// The rows' labels share one width: 80 pixels, or the widest label's best
// width where the toolkit draws the labels bigger.
void alignLabels(std::initializer_list<wxSizer*> rows) {
  // The label is the row's first item, as labelledRow adds it.
  const auto labelOf = [](wxSizer* row) { return row->GetItem(size_t{0})->GetWindow(); };
  int width = 80;
  for (wxSizer* row : rows)
    width = std::max(width, labelOf(row)->GetBestSize().x);
  for (wxSizer* row : rows)
    labelOf(row)->SetMinSize(wxSize(width, -1));
}

wxComboBox* historyBox(wxWindow* parent, wxWindowID id, const wxString& text) {
  // The boxes start with empty lists; UpdateAllHistories fills them from the histories.
  return new wxComboBox(parent, id, text, wxDefaultPosition, wxSize(200, -1), 0, nullptr, 0);
}

} // namespace

// These lists are shared by every dialog and last for the whole run.
wxArrayString myFindReplaceDlg::m_findstrHist;
wxArrayString myFindReplaceDlg::m_replacestrHist;
wxArrayString myFindReplaceDlg::m_finddirHist;
wxArrayString myFindReplaceDlg::directions;

// clang-format off
wxBEGIN_EVENT_TABLE(myFindReplaceDlg, wxDialog)
  EVT_BUTTON(wxID_OK, myFindReplaceDlg::OnOkay)
  EVT_BUTTON(ID_REPLACE, myFindReplaceDlg::OnReplace)
  EVT_BUTTON(ID_REPLACE_ALL, myFindReplaceDlg::OnReplaceAll)
  EVT_BUTTON(wxID_CANCEL, myFindReplaceDlg::OnCancel)
  EVT_MENU(wxID_HELP, myFindReplaceDlg::OnHelp)
wxEND_EVENT_TABLE();
// clang-format on

myFindReplaceDlg::myFindReplaceDlg(wxWindow* parent, const wxString& findStr,
                                   const wxString& replaceStr, unsigned int flags, long style)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               style | wxDEFAULT_DIALOG_STYLE) {
  InstallHelpKey(*this);
  // The direction labels are filled once and then reused by every dialog's radio box.
  if (directions.empty()) {
    directions.Add(_("&Upwards"));
    directions.Add(_("&Downwards"));
  }

  // All optional rows are built here and then hidden, so that ShowModal only needs to toggle them.
  m_rowsColumn = new wxBoxSizer(wxVERTICAL);
  m_findstr = historyBox(this, ID_FIND_TEXT, findStr);
  wxSizer* searchRow = labelledRow(this, _("Search for:"), m_findstr);
  m_rowsColumn->Add(searchRow, 0, wxEXPAND | wxBOTTOM, 6);
  m_finddir = historyBox(this, wxID_ANY, wxEmptyString);
  m_dirRow = labelledRow(this, _("In directories:"), m_finddir);
  m_rowsColumn->Add(m_dirRow, 0, wxEXPAND | wxBOTTOM, 6);
  m_findspec = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1));
  m_specRow = labelledRow(this, _("With filespec:"), m_findspec);
  m_rowsColumn->Add(m_specRow, 0, wxEXPAND | wxBOTTOM, 6);
  m_replacestr = historyBox(this, wxID_ANY, replaceStr);
  m_replaceRow = labelledRow(this, _("Replace with:"), m_replacestr);
  m_rowsColumn->Add(m_replaceRow, 0, wxEXPAND | wxBOTTOM, 6);
  // Aligned across all four rows, hidden ones included, so the label column does not shift between
  // modes.
  alignLabels({searchRow, m_dirRow, m_specRow, m_replaceRow});
  m_rowsColumn->AddSpacer(6);

  m_checkColumn = new wxBoxSizer(wxVERTICAL);
  m_matchcase = new wxCheckBox(this, wxID_ANY, _("Match &case"));
  m_checkColumn->Add(m_matchcase, 0, wxBOTTOM, 6);
  m_wholeword = new wxCheckBox(this, wxID_ANY, _("Whole &word"));
  m_checkColumn->Add(m_wholeword, 0, wxBOTTOM, 6);
  m_regex = new wxCheckBox(this, wxID_ANY, _("Regular &expression"));
  m_checkColumn->Add(m_regex, 0, wxBOTTOM, 6);
  m_subdirs = new wxCheckBox(this, wxID_ANY, _("Sub &directories"));
  m_checkColumn->Add(m_subdirs);
  m_directionColumn = new wxBoxSizer(wxVERTICAL);
  m_direction = new wxRadioBox(this, wxID_ANY, _("Direction"), wxDefaultPosition, wxDefaultSize,
                               directions, 1, wxRA_SPECIFY_COLS);
  m_directionColumn->Add(m_direction);
  m_optionsRow = new wxBoxSizer(wxHORIZONTAL);
  m_optionsRow->Add(m_checkColumn, 1);
  m_optionsRow->Add(m_directionColumn);
  m_rowsColumn->Add(m_optionsRow, 0, wxEXPAND);

  m_buttonColumn = new wxBoxSizer(wxVERTICAL);
  m_findButton = NewOwnLabelButton(this, wxID_OK, _("&Find"));
  m_findButton->SetDefault();
  m_buttonColumn->Add(m_findButton, 0, wxEXPAND | wxBOTTOM, 6);
  m_replaceButton = new wxButton(this, ID_REPLACE, _("&Replace"));
  m_buttonColumn->Add(m_replaceButton, 0, wxEXPAND | wxBOTTOM, 6);
  m_replaceAllButton = new wxButton(this, ID_REPLACE_ALL, _("Replace &all"));
  m_buttonColumn->Add(m_replaceAllButton, 0, wxEXPAND | wxBOTTOM, 6);
  m_cancelButton = NewOwnLabelButton(this, wxID_CANCEL, _("Cancel"));
  m_buttonColumn->AddStretchSpacer();
  m_buttonColumn->Add(m_cancelButton, 0, wxEXPAND);

  m_outerRow = new wxBoxSizer(wxHORIZONTAL);
  m_outerRow->Add(m_rowsColumn, 0, wxEXPAND | wxALL, 10);
  m_outerRow->Add(m_buttonColumn, 0, wxEXPAND | wxALL, 10);

  // Hidden before SetSizerAndFit, so the first fit is the plain Find layout.
  m_rowsColumn->Hide(m_dirRow);
  m_rowsColumn->Hide(m_specRow);
  m_rowsColumn->Hide(m_replaceRow);
  m_buttonColumn->Hide(m_replaceButton);
  m_buttonColumn->Hide(m_replaceAllButton);

  SetFlags(static_cast<int>(flags));
  m_direction->SetSelection(1);

  m_findstr->SetFocus();
  m_findstr->SelectAll();
  SetSizerAndFit(m_outerRow);

  // Each load reads only when its history is empty. The update that follows copies the histories
  // into the boxes' lists without adding an entry.
  LoadDirHistory();
  LoadFindHistory();
  LoadReplaceHistory();
  UpdateAllHistories();
}

myFindReplaceDlg::~myFindReplaceDlg() {
  // Every destroyed dialog writes the current shared histories, so the store holds whatever the
  // last dialog to close saw.
  StoreDirHistory();
  StoreFindHistory();
  StoreReplaceHistory();
}

int myFindReplaceDlg::ShowModal(long mode) {
  // Refreshes the lists, since another dialog may have changed the shared histories since this one
  // last showed.
  UpdateAllHistories();
  m_mode = mode;

  const bool replace = (mode & FIND_MODE_REPLACE) != 0;
  // Replace wins over files: a mode with both bits shows Find and Replace, with the directory rows
  // hidden.
  const bool files = !replace && (mode & FIND_MODE_FILES) != 0;
  SetTitle(replace ? _("Find and Replace") : files ? _("Find in Files") : _("Find"));
  m_rowsColumn->Show(m_dirRow, files);
  m_rowsColumn->Show(m_specRow, files);
  m_rowsColumn->Show(m_replaceRow, replace);
  m_checkColumn->Show(m_wholeword, !files);
  m_checkColumn->Show(m_subdirs, files);
  m_directionColumn->Show(m_direction, !files);
  m_buttonColumn->Show(m_replaceButton, replace);
  m_buttonColumn->Show(m_replaceAllButton, replace);

  m_direction->Enable();
  // Each NO bit only disables its check box and keeps its value, so GetFlags still reports a
  // checked but disabled option.
  m_matchcase->Enable((mode & FIND_MODE_NOMATCHCASE) == 0);
  m_wholeword->Enable((mode & FIND_MODE_NOWHOLEWORD) == 0);
  m_regex->Enable((mode & FIND_MODE_NOREGEX) == 0);

  m_findstr->SetFocus();
  m_findstr->SelectAll();
  // Fits the dialog and renews its size hints, by which a window manager
  // sizes it: those of the previous layout would cut this one.
  m_outerRow->SetSizeHints(this);
  return wxDialog::ShowModal();
}

wxString myFindReplaceDlg::GetFindString() const { return m_findstr->GetValue(); }

wxString myFindReplaceDlg::GetReplaceString() const { return m_replacestr->GetValue(); }

wxString myFindReplaceDlg::GetFindDirectory() const { return m_finddir->GetValue(); }

wxString myFindReplaceDlg::GetFindFilespec() const { return m_findspec->GetValue(); }

void myFindReplaceDlg::SetFindString(const wxString& findStr) {
  // When the list has entries, the first is selected before the new text replaces the value.
  if (!m_findstr->IsListEmpty())
    m_findstr->SetSelection(0);
  m_findstr->SetValue(findStr);
}

void myFindReplaceDlg::SetReplaceString(const wxString& replaceStr) {
  if (!m_replacestr->IsListEmpty())
    m_replacestr->SetSelection(0);
  m_replacestr->SetValue(replaceStr);
}

void myFindReplaceDlg::SetFindDirectory(const wxString& directory) {
  m_finddir->SetValue(directory);
}

void myFindReplaceDlg::SetFindFilespec(const wxString& filespec) { m_findspec->SetValue(filespec); }

// Every control is read even when hidden. For example, a Sub directories box still checked from
// Find in Files sets FIND_FLAG_SUBDIRS in plain Find.
int myFindReplaceDlg::GetFlags() const {
  int flags = 0;
  if (m_direction->GetSelection() != 0)
    flags |= FIND_FLAG_DOWN;
  if (m_matchcase->GetValue())
    flags |= FIND_FLAG_MATCHCASE;
  if (m_wholeword->GetValue())
    flags |= FIND_FLAG_WHOLEWORD;
  if (m_regex->GetValue())
    flags |= FIND_FLAG_REGEX;
  if (m_subdirs->GetValue())
    flags |= FIND_FLAG_SUBDIRS;
  return flags;
}

void myFindReplaceDlg::SetFlags(int flags) {
  // Inverse of GetFlags: selection index 1 is Downwards, index 0 is Upwards.
  m_direction->SetSelection((flags & FIND_FLAG_DOWN) != 0 ? 1 : 0);
  m_matchcase->SetValue((flags & FIND_FLAG_MATCHCASE) != 0);
  m_wholeword->SetValue((flags & FIND_FLAG_WHOLEWORD) != 0);
  m_regex->SetValue((flags & FIND_FLAG_REGEX) != 0);
  m_subdirs->SetValue((flags & FIND_FLAG_SUBDIRS) != 0);
}

void myFindReplaceDlg::LoadDirHistory() { loadHistory(m_finddirHist, DIRECTORYHISTORY); }

void myFindReplaceDlg::LoadFindHistory() { loadHistory(m_findstrHist, FINDSTRHISTORY); }

void myFindReplaceDlg::LoadReplaceHistory() { loadHistory(m_replacestrHist, REPLACESTRHISTORY); }

void myFindReplaceDlg::StoreDirHistory() { storeHistory(m_finddirHist, DIRECTORYHISTORY); }

void myFindReplaceDlg::StoreFindHistory() { storeHistory(m_findstrHist, FINDSTRHISTORY); }

void myFindReplaceDlg::StoreReplaceHistory() { storeHistory(m_replacestrHist, REPLACESTRHISTORY); }

void myFindReplaceDlg::UpdateDirHistory(const wxString& text) {
  updateHistory(m_finddirHist, m_finddir, text);
}

void myFindReplaceDlg::UpdateFindHistory(const wxString& text) {
  updateHistory(m_findstrHist, m_findstr, text);
}

void myFindReplaceDlg::UpdateReplaceHistory(const wxString& text) {
  updateHistory(m_replacestrHist, m_replacestr, text);
}

void myFindReplaceDlg::UpdateAllHistories() {
  UpdateDirHistory(wxEmptyString);
  UpdateFindHistory(wxEmptyString);
  UpdateReplaceHistory(wxEmptyString);
}

// The find text always enters its history; the replace text enters in replace mode and the
// directory in files mode, matching ShowModal's precedence. The id tells the caller which button
// ended the dialog.
void myFindReplaceDlg::EndWithSearch(int id) {
  UpdateFindHistory(m_findstr->GetValue());
  if ((m_mode & FIND_MODE_REPLACE) != 0)
    UpdateReplaceHistory(m_replacestr->GetValue());
  else if ((m_mode & FIND_MODE_FILES) != 0)
    UpdateDirHistory(m_finddir->GetValue());
  EndModal(id);
}

void myFindReplaceDlg::OnOkay(wxCommandEvent&) { EndWithSearch(wxID_OK); }

void myFindReplaceDlg::OnReplace(wxCommandEvent&) { EndWithSearch(ID_REPLACE); }

void myFindReplaceDlg::OnReplaceAll(wxCommandEvent&) { EndWithSearch(ID_REPLACE_ALL); }

// Cancel ends the dialog without touching any history.
void myFindReplaceDlg::OnCancel(wxCommandEvent&) { EndModal(wxID_CANCEL); }

void myFindReplaceDlg::OnHelp(wxCommandEvent&) { ShowHelpAnchor("dialogs.html#findreplace"); }
