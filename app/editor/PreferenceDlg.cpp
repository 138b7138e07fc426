/*
 * Builds and runs the modal preferences dialog, with one notebook page per preference group. The
 * constructor loads the three groups from PreferenceStore, builds each page, copies the global
 * record into its controls, and only then calls ShowModal. Apply is enabled while the shown page's
 * controls differ from its record. OK and Apply copy every page into its record and save all three
 * groups. The Default button reloads only the shown page's group and refreshes its controls, and
 * Cancel just ends the modal loop. Each control carries its configuration entry name as its window
 * name.
 */
#include "PreferenceDlg.h"

#include "CommandIds.h"
#include "DialogHelp.h"
#include "FileChooser.h"
#include "OwnLabels.h"
#include "PreferenceRecords.h"
#include "PreferenceStore.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <initializer_list>

// clang-format off
wxBEGIN_EVENT_TABLE(PreferenceDlg, wxDialog)
  EVT_BUTTON(ID_BROWSE_DIRECTORY, PreferenceDlg::OnDirectoryBrowse)
  EVT_BUTTON(wxID_APPLY, PreferenceDlg::OnApply)
  EVT_UPDATE_UI(wxID_APPLY, PreferenceDlg::OnApplyUI)
  EVT_BUTTON(wxID_CANCEL, PreferenceDlg::OnCancel)
  EVT_BUTTON(wxID_OK, PreferenceDlg::OnOkay)
  EVT_BUTTON(wxID_RESET, PreferenceDlg::OnReset)
  EVT_MENU(wxID_HELP, PreferenceDlg::OnHelp)
wxEND_EVENT_TABLE();
// clang-format on

namespace {

// Each field and check box carries its configuration entry as window name.
wxTextCtrl* field(wxWindow* parent, const char* name) {
  // The text starts empty; SetValuesPage* fills it after the page is built.
  return new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                        wxDefaultValidator, name);
}

wxCheckBox* checkBox(wxWindow* parent, const wxString& label, const char* name) {
  // wxCHK_2STATE keeps GetValue a plain bool, matching the bool record fields it is compared with
  // and copied to.
  return new wxCheckBox(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, wxCHK_2STATE,
                        wxDefaultValidator, name);
}

// A check box in a row of its own after a 4-pixel spacer.
wxSizer* checkRow(wxCheckBox* box) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddSpacer(4);
  row->Add(box, 1, wxALIGN_CENTER_VERTICAL);
  return row;
}

// Two columns of check-box rows, filled row by row.
wxSizer* checkGrid(std::initializer_list<wxCheckBox*> boxes) {
  // One column count and two gaps: 2 columns, 2 pixels between rows, 20 between columns. Five
  // boxes fill three rows, with the fifth alone on the last.
  auto* grid = new wxFlexGridSizer(2, 2, 20);
  for (wxCheckBox* box : boxes)
    grid->Add(checkRow(box), 0, wxEXPAND);
  return grid;
}

// The margin between a box's frame and its content at the sides and the
// bottom, where the frame itself leaves none.
constexpr int BOX_MARGIN = 5;

// A labelled box: the frame, and the column inside it that holds the
// content clear of the frame.
struct Box {
  wxStaticBoxSizer* frame;
  wxBoxSizer* content;
};

Box box(wxWindow* page, const wxString& label) {
  auto* frame = new wxStaticBoxSizer(wxVERTICAL, page, label);
  int top = 0;
  int other = 0;
  // GetBordersForSizer reports the space the static box frame already takes at the top and at the
  // other sides.
  frame->GetStaticBox()->GetBordersForSizer(&top, &other);
  auto* content = new wxBoxSizer(wxVERTICAL);
  // Only the remainder of BOX_MARGIN is added, so the total gap stays 5 pixels: a frame side of 1
  // adds 4, and one of 5 or more adds 0.
  frame->Add(content, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, std::max(0, BOX_MARGIN - other));
  return {frame, content};
}

// A labelled box holding one expanding control.
wxSizer* boxAround(wxWindow* page, const wxString& label, wxWindow* content) {
  const Box sizer = box(page, label);
  // 2 pixels under the control keep it clear of the frame's bottom edge.
  sizer.content->Add(content, 0, wxEXPAND | wxBOTTOM, 2);
  return sizer.frame;
}

wxPanel* newPage(wxNotebook* book) {
  return new wxPanel(book, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                     wxTAB_TRAVERSAL | wxNO_BORDER);
}

wxString numberText(int value) { return wxString::Format("%d", value); }

} // namespace

// Only the leading number counts: "12pt" reads 12, and "abc" or an empty field reads 0. The text
// goes through UTF-8 because leadingInt takes bytes.
int readNumberField(const wxString& text) { return leadingInt(text.utf8_string()).value; }

PreferenceDlg::PreferenceDlg(wxWindow* parent, long)
    : wxDialog(parent, wxID_ANY, _("Preferences"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
  InstallHelpKey(*this);
  // Loading before the pages are built makes SetValuesPage* show the stored values rather than
  // whatever the records held before.
  PreferenceStore::LoadValuesPageCommon(false);
  PreferenceStore::LoadValuesPageEditor(false);
  PreferenceStore::LoadValuesPageCommunication(false);

  auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTAB_TRAVERSAL | wxNO_BORDER | wxCLIP_CHILDREN);
  m_book = new wxNotebook(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_FIXEDWIDTH);

  // Each index is taken before its AddPage, so it is the index that page receives; OnApplyUI and
  // OnReset compare the notebook selection with these.
  m_commonPage = static_cast<int>(m_book->GetPageCount());
  m_book->AddPage(CreatePageCommon(), _(PAGE_COMMON), true);
  SetValuesPageCommon();
  m_editorPage = static_cast<int>(m_book->GetPageCount());
  m_book->AddPage(CreatePageEditor(), PAGE_EDITOR, true);
  SetValuesPageEditor();
  m_communicationPage = static_cast<int>(m_book->GetPageCount());
  m_book->AddPage(CreatePageCommunication(), PAGE_COMMUNICATION, true);
  SetValuesPageCommunication();
  // Every AddPage above selected its own page, so the first page is selected again.
  m_book->SetSelection(static_cast<size_t>(m_commonPage));

  auto* reset = NewOwnLabelButton(panel, wxID_RESET, _("Default"));
  auto* okay = NewOwnLabelButton(panel, wxID_OK, _("OK"));
  // Makes Enter trigger OK.
  okay->SetDefault();
  auto* apply = NewOwnLabelButton(panel, wxID_APPLY, _("Apply"));
  auto* cancel = NewOwnLabelButton(panel, wxID_CANCEL, _("Cancel"));

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(reset, 0, wxALIGN_CENTER_VERTICAL);
  // A stretching spacer at least 16 pixels wide keeps Default at the left and pushes OK, Apply and
  // Cancel to the right.
  buttons->Add(16, 0, 1);
  buttons->Add(okay, 0, wxALIGN_CENTER_VERTICAL);
  buttons->AddSpacer(6);
  buttons->Add(apply, 0, wxALIGN_CENTER_VERTICAL);
  buttons->AddSpacer(6);
  buttons->Add(cancel, 0, wxALIGN_CENTER_VERTICAL);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(m_book, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  column->AddSpacer(6);
  column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  panel->SetSizer(column);

  auto* whole = new wxBoxSizer(wxVERTICAL);
  whole->Add(panel, 1, wxEXPAND);
  // Fits the dialog to the minimum size of its content.
  SetSizerAndFit(whole);
  CentreOnParent();

  // Runs the modal loop inside the constructor, so constructing the dialog returns only after OK
  // or Cancel ends it.
  ShowModal();
}

PreferenceDlg::~PreferenceDlg() = default;

wxPanel* PreferenceDlg::CreatePageCommon() {
  wxPanel* page = newPage(m_book);
  m_noSplash = checkBox(page, _("No splash on startup"), NOSPLASH);
  m_usePages = checkBox(page, _("Use tabbed pages"), USEPAGES);
  m_showToolbar = checkBox(page, _("Show toolbar"), SHOWTOOLBAR);
  m_showStatusbar = checkBox(page, _("Show statusbar"), SHOWSTATUSBAR);
  m_quitLastClosed = checkBox(page, _("Quit when last closed"), QUITLASTCLOSED);
  m_quitConfirm = checkBox(page, _("Quit confirmation"), QUITCONFIRM);
  m_autoSave = checkBox(page, _("Auto-save every 5 minutes"), AUTOSAVE);
  m_appDirectory = field(page, APPDIRECTORY);

  const Box application = box(page, _("Application preferences"));
  // The five application check boxes in two columns, filled row by row.
  application.content->Add(
      checkGrid({m_noSplash, m_usePages, m_showToolbar, m_showStatusbar, m_quitLastClosed}), 0,
      wxEXPAND | wxBOTTOM, 2);

  const Box searchPath = box(page, _("Application files search path"));
  auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
  pathRow->AddSpacer(4);
  pathRow->Add(m_appDirectory, 1, wxALIGN_CENTER_VERTICAL);
  pathRow->AddSpacer(6);
  // As small as the platform's buttons allow: GTK's padding needs more than
  // 21 by 21 pixels.
  pathRow->Add(new wxButton(page, ID_BROWSE_DIRECTORY, "...", wxDefaultPosition, wxDefaultSize,
                            wxBU_EXACTFIT),
               0, wxALIGN_CENTER_VERTICAL);
  pathRow->AddSpacer(2);
  searchPath.content->Add(pathRow, 0, wxEXPAND);
  searchPath.content->AddSpacer(4);

  const Box compiled = box(page, _("Compiled dialog settings"));
  compiled.content->Add(checkRow(m_quitConfirm), 0, wxEXPAND);
  compiled.content->AddSpacer(4);
  compiled.content->Add(checkRow(m_autoSave), 0, wxEXPAND);
  compiled.content->AddSpacer(4);

  auto* column = new wxBoxSizer(wxVERTICAL);
  // Only the first box has a top border, so stacked boxes are 10 pixels apart rather than 20.
  column->Add(application.frame, 0, wxEXPAND | wxALL, 10);
  column->Add(searchPath.frame, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  column->Add(compiled.frame, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  page->SetSizer(column);
  return page;
}

wxPanel* PreferenceDlg::CreatePageEditor() {
  wxPanel* page = newPage(m_book);
  m_displayEOL = checkBox(page, _("Show end of lines"), DISPLAYEOL);
  m_whiteSpace = checkBox(page, _("Show white space"), WHITESPACE);
  m_fontSize = field(page, FONTSIZE);
  m_sliderTextSize = field(page, SLIDERTEXTSIZE);

  const Box display = box(page, _("Display settings"));
  display.content->Add(checkGrid({m_displayEOL, m_whiteSpace}), 0, wxEXPAND | wxBOTTOM, 2);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(display.frame, 0, wxEXPAND | wxALL, 10);
  column->Add(boxAround(page, _("Font size"), m_fontSize), 0, wxEXPAND | wxALL, 10);
  column->Add(boxAround(page, _("Sliders text control"), m_sliderTextSize), 0, wxEXPAND | wxALL,
              10);
  page->SetSizer(column);
  return page;
}

wxPanel* PreferenceDlg::CreatePageCommunication() {
  wxPanel* page = newPage(m_book);
  m_host = field(page, HOSTNAME);
  m_service = field(page, SERVICE);
  m_delay = field(page, DELAY);
  m_blockSend = checkBox(page, _("Use block send"), BLOCKSEND);

  // The block-send check box sits without a frame, in a column that adds the same 2-pixel bottom
  // gap as boxAround.
  auto* blockSend = new wxBoxSizer(wxVERTICAL);
  blockSend->Add(m_blockSend, 0, wxEXPAND | wxBOTTOM, 2);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(boxAround(page, _("Host name"), m_host), 0, wxEXPAND | wxALL, 10);
  column->Add(boxAround(page, _("IPC service"), m_service), 0, wxEXPAND | wxALL, 10);
  column->Add(boxAround(page, _("Delay (msec)"), m_delay), 0, wxEXPAND | wxALL, 10);
  column->Add(blockSend, 0, wxEXPAND | wxALL, 10);
  page->SetSizer(column);
  return page;
}

void PreferenceDlg::SetValuesPageCommon() {
  const CommonPrefs& p = g_CommonPrefs;
  m_noSplash->SetValue(p.noSplash);
  m_showToolbar->SetValue(p.showToolbar);
  m_showStatusbar->SetValue(p.showStatusbar);
  m_usePages->SetValue(p.usePages);
  m_quitConfirm->SetValue(p.quitConfirm);
  m_quitLastClosed->SetValue(p.quitLastClosed);
  m_autoSave->SetValue(p.autoSave);
  // ChangeValue, unlike SetValue, sends no text-changed event while the fields are filled.
  m_appDirectory->ChangeValue(g_appDirectory);
}

void PreferenceDlg::SetValuesPageEditor() {
  const EditorPrefs& p = g_EditorPrefs;
  m_displayEOL->SetValue(p.displayEOL);
  m_whiteSpace->SetValue(p.whiteSpace);
  // Numbers are shown as plain decimals, so readNumberField reads back exactly what was written.
  m_fontSize->ChangeValue(numberText(p.fontSize));
  m_sliderTextSize->ChangeValue(numberText(p.sliderTextSize));
}

void PreferenceDlg::SetValuesPageCommunication() {
  const CommunicationPrefs& p = g_CommunicationPrefs;
  m_host->ChangeValue(p.host);
  m_service->ChangeValue(numberText(p.service));
  m_delay->ChangeValue(numberText(p.delay));
  m_blockSend->SetValue(p.blockSend);
}

// Writes the live global records directly, so every reader of g_CommonPrefs and g_appDirectory
// sees the new values at once, before any save.
void PreferenceDlg::GetValuesPageCommon() {
  CommonPrefs& p = g_CommonPrefs;
  p.noSplash = m_noSplash->GetValue();
  p.showToolbar = m_showToolbar->GetValue();
  p.showStatusbar = m_showStatusbar->GetValue();
  p.usePages = m_usePages->GetValue();
  p.quitConfirm = m_quitConfirm->GetValue();
  p.quitLastClosed = m_quitLastClosed->GetValue();
  p.autoSave = m_autoSave->GetValue();
  g_appDirectory = m_appDirectory->GetValue();
}

void PreferenceDlg::GetValuesPageEditor() {
  EditorPrefs& p = g_EditorPrefs;
  p.displayEOL = m_displayEOL->GetValue();
  p.whiteSpace = m_whiteSpace->GetValue();
  // Text without a leading number is stored as 0; range limits are applied later by the usable*
  // functions, not here.
  p.fontSize = readNumberField(m_fontSize->GetValue());
  p.sliderTextSize = readNumberField(m_sliderTextSize->GetValue());
}

void PreferenceDlg::GetValuesPageCommunication() {
  CommunicationPrefs& p = g_CommunicationPrefs;
  p.host = m_host->GetValue();
  p.service = readNumberField(m_service->GetValue());
  p.delay = readNumberField(m_delay->GetValue());
  p.blockSend = m_blockSend->GetValue();
}

// Each comparison parses its field the way GetValuesPage* does. A font field "12pt" against a
// record of 12 is therefore no change, and Apply stays disabled.
bool PreferenceDlg::CheckValuesPageCommon() const {
  const CommonPrefs& p = g_CommonPrefs;
  return m_noSplash->GetValue() != p.noSplash || m_showToolbar->GetValue() != p.showToolbar ||
         m_showStatusbar->GetValue() != p.showStatusbar || m_usePages->GetValue() != p.usePages ||
         m_quitConfirm->GetValue() != p.quitConfirm ||
         m_quitLastClosed->GetValue() != p.quitLastClosed || m_autoSave->GetValue() != p.autoSave ||
         m_appDirectory->GetValue() != g_appDirectory;
}

bool PreferenceDlg::CheckValuesPageEditor() const {
  const EditorPrefs& p = g_EditorPrefs;
  return m_displayEOL->GetValue() != p.displayEOL || m_whiteSpace->GetValue() != p.whiteSpace ||
         readNumberField(m_fontSize->GetValue()) != p.fontSize ||
         readNumberField(m_sliderTextSize->GetValue()) != p.sliderTextSize;
}

bool PreferenceDlg::CheckValuesPageCommunication() const {
  const CommunicationPrefs& p = g_CommunicationPrefs;
  return m_host->GetValue() != p.host || readNumberField(m_service->GetValue()) != p.service ||
         readNumberField(m_delay->GetValue()) != p.delay || m_blockSend->GetValue() != p.blockSend;
}

// Each group is copied from its controls before it is saved, so the store receives the values just
// taken from the dialog.
void PreferenceDlg::TakeAndSaveAll() {
  GetValuesPageCommon();
  PreferenceStore::SaveValuesPageCommon();
  GetValuesPageEditor();
  PreferenceStore::SaveValuesPageEditor();
  GetValuesPageCommunication();
  PreferenceStore::SaveValuesPageCommunication();
}

void PreferenceDlg::OnDirectoryBrowse(wxCommandEvent&) {
  const wxString path = FileChooser::current().chooseDirectory(nullptr, _("Select a directory"),
                                                               m_appDirectory->GetValue());
  // An empty result, or a path that is not an existing directory, leaves the field as it was.
  if (!path.empty() && wxFileName::DirExists(path))
    m_appDirectory->ChangeValue(path);
}

void PreferenceDlg::OnApply(wxCommandEvent&) { TakeAndSaveAll(); }

void PreferenceDlg::OnApplyUI(wxUpdateUIEvent& event) {
  // Only the shown page is compared: edits on other pages do not enable Apply, although Apply
  // saves every page. When the selection matches none of the three indexes, the event is left
  // untouched.
  const int shown = m_book->GetSelection();
  if (shown == m_commonPage)
    event.Enable(CheckValuesPageCommon());
  else if (shown == m_editorPage)
    event.Enable(CheckValuesPageEditor());
  else if (shown == m_communicationPage)
    event.Enable(CheckValuesPageCommunication());
}

// Records are not restored: values taken by an earlier Apply stay in effect.
void PreferenceDlg::OnCancel(wxCommandEvent&) { EndModal(wxID_CANCEL); }

void PreferenceDlg::OnOkay(wxCommandEvent&) {
  TakeAndSaveAll();
  EndModal(wxID_OK);
}

void PreferenceDlg::OnReset(wxCommandEvent&) {
  // Only the shown page's group is reloaded and redisplayed; edits on the other pages stay in
  // their controls.
  const int shown = m_book->GetSelection();
  if (shown == m_commonPage) {
    PreferenceStore::LoadValuesPageCommon(true);
    SetValuesPageCommon();
  } else if (shown == m_editorPage) {
    PreferenceStore::LoadValuesPageEditor(true);
    SetValuesPageEditor();
  } else if (shown == m_communicationPage) {
    PreferenceStore::LoadValuesPageCommunication(true);
    SetValuesPageCommunication();
  }
}

void PreferenceDlg::OnHelp(wxCommandEvent&) { ShowHelpAnchor("preferences.html"); }
