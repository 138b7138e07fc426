#include "BaseDialog.h"

#include "KeptTabSizes.h"
#include "PreferenceRecords.h"
#include "ShellGlobals.h"
#include "SnapshotBank.h"
#include "SocketIPC.h"
#include "StatusLine.h"
#include "VirtualMachine.h"
#include "WholeTextField.h"
#include "WidgetEvents.h"
#include "WindowId.h"

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <algorithm>
#include <stdexcept>

// clang-format off
wxBEGIN_EVENT_TABLE(BaseDialog, wxDialog)
  EVT_BUTTON(wxID_CANCEL, BaseDialog::OnQuit)
  EVT_BUTTON(wxID_ANY, BaseDialog::OnButton)
  EVT_COMBOBOX(wxID_ANY, BaseDialog::OnCombo)
  EVT_COMMAND_SCROLL_TOP(wxID_ANY, BaseDialog::OnSlider)
  EVT_COMMAND_SCROLL_BOTTOM(wxID_ANY, BaseDialog::OnSlider)
  EVT_COMMAND_SCROLL_LINEUP(wxID_ANY, BaseDialog::OnSlider)
  EVT_COMMAND_SCROLL_LINEDOWN(wxID_ANY, BaseDialog::OnSlider)
  EVT_COMMAND_SCROLL_PAGEUP(wxID_ANY, BaseDialog::OnSlider)
  EVT_COMMAND_SCROLL_PAGEDOWN(wxID_ANY, BaseDialog::OnSlider)
  EVT_COMMAND_SCROLL_THUMBTRACK(wxID_ANY, BaseDialog::OnSlider)
  EVT_COMMAND_SCROLL_THUMBRELEASE(wxID_ANY, BaseDialog::OnSlider)
  EVT_COMMAND_SCROLL_CHANGED(wxID_ANY, BaseDialog::OnSlider)
  EVT_COMMAND(wxID_ANY, wxEVT_MULTI_DRAG, BaseDialog::OnMyKeyboardDrag)
  EVT_COMMAND(wxID_ANY, wxEVT_MULTI_REFRESH, BaseDialog::OnMyKeyboardRefresh)
  EVT_COMMAND(wxID_ANY, wxEVT_ENV_REFRESH, BaseDialog::OnMyEnvelopeRefresh)
  EVT_TEXT_ENTER(wxID_ANY, BaseDialog::OnText)
  EVT_TIMER(wxID_ANY, BaseDialog::OnTimer)
  // The toolkit would only hide a modeless dialog on its close box and Esc.
  EVT_CLOSE(BaseDialog::OnClose)
  EVT_CHAR_HOOK(BaseDialog::OnCharHook)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace {

  constexpr int AUTOSAVE_INTERVAL_MS = 300000;
  constexpr long NOTEBOOK_STYLE =
      wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_TAB_EXTERNAL_MOVE |
      wxAUI_NB_TAB_FIXED_WIDTH | wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_WINDOWLIST_BUTTON | wxNO_BORDER;
  constexpr int ITEM_FLAGS = wxALL | wxALIGN_CENTER_VERTICAL;
  const wxSize BOTTOM_BOOK_SIZE(600, 100);
  constexpr int BOTTOM_MIN_HEIGHT = 75;
  constexpr int FIT_ROUNDS = 3; // the docks settle after one or two

  wxPanel* newPage(wxWindow * parent) {
    return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                       "panel");
  }

  // First registration of an id wins.
  template <typename Control>
  Control* registerControl(std::map<int, Control*> & registry, int id, Control* control) {
    return registry.emplace(id, control).first->second;
  }

  template <typename Control>
  Control* lookupControl(const std::map<int, Control*>& registry, int id, const char* kind) {
    const auto found = registry.find(id);
    if (found == registry.end())
      throw std::runtime_error(std::string(kind) + " " + std::to_string(id) + " not found");
    return found->second;
  }

} // namespace

wxWindow* BaseDialog::recordControlId(wxWindow* window, int id) {
  controlIds.emplace(window, id);
  return window;
}

int BaseDialog::controlIdOf(const wxCommandEvent& event) const {
  const auto found = controlIds.find(event.GetEventObject());
  return found == controlIds.end() ? event.GetId() : found->second;
}

wxWindow* BaseDialog::getOwnControl(int id) const {
  for (const auto& [window, controlId] : controlIds)
    if (controlId == id && id >= ID_SNAPSHOT_ADD)
      return static_cast<wxWindow*>(const_cast<wxObject*>(window));
  return nullptr;
}

wxButton* BaseDialog::addButton(wxWindow* parent, wxSizer* sizer, int id, const char* label) {
  auto* button = new wxButton(parent, toolkitWindowId(id), wxGetTranslation(label),
                              wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
  recordControlId(button, id);
  sizer->Add(button, 0, ITEM_FLAGS, 2);
  return button;
}

wxTextCtrl* BaseDialog::addNumberBox(wxWindow* parent, wxSizer* sizer, int id) {
  auto* box = new WholeTextField(parent, toolkitWindowId(id), wxEmptyString, wxDefaultCoord,
                                 wxTE_PROCESS_ENTER); // owned by the page
  recordControlId(box, id);
  sizer->Add(box, 0, ITEM_FLAGS, 2);
  return box;
}

BaseDialog::BaseDialog(wxWindow* parent, const wxString& title_, const wxPoint& pos,
                       const wxSize& size, int style, VirtualMachine* run)
    : wxDialog(parent, wxID_ANY, title_, pos, size, style, "dialog"), machine(run),
      walker(SocketIPC::instance()), socket(SocketIPC::instance()) {
  manager.SetManagedWindow(this);

  userBook = new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, NOTEBOOK_STYLE);
  userBook->SetArtProvider(new KeptTabSizes); // owned by the notebook
  manager.AddPane(userBook, wxAuiPaneInfo()
                                .Name("nb1")
                                .Caption("GUI")
                                .Center()
                                .Layer(1)
                                .CloseButton(false)
                                .MaximizeButton(true));

  bottomBook =
      new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, BOTTOM_BOOK_SIZE, NOTEBOOK_STYLE);
  bottomBook->AddPage(createSnapshotManager(bottomBook), "Snapshots/general", false);
  bottomBook->AddPage(createBankManager(bottomBook), "Bank manager", false);
  bottomBook->AddPage(createUser(bottomBook), "Signature/User params", false);
  manager.AddPane(bottomBook, wxAuiPaneInfo()
                                  .Name("nb2")
                                  .Caption("Control panel")
                                  .Bottom()
                                  .Layer(1)
                                  .MinSize(-1, BOTTOM_MIN_HEIGHT)
                                  .LeftDockable(false)
                                  .RightDockable(false)
                                  .CloseButton(false)
                                  .MaximizeButton(true));

  snapshotBank = std::make_unique<SnapshotBank>("SnapshotBank");

  if (g_CommonPrefs.autoSave) {
    autoSaveTimer = std::make_unique<wxTimer>(this, ID_AUTOSAVE_TIMER);
    autoSaveTimer->Start(AUTOSAVE_INTERVAL_MS);
  }
  // Runs while the status line holds a message: a panel at rest wakes for
  // nothing.
  statusTimer = std::make_unique<wxTimer>(this, ID_STATUS_TIMER);

  manager.Update();
  layoutText = manager.SavePerspective();
  Bind(wxEVT_SHOW, &BaseDialog::OnShown, this);
  Bind(wxEVT_FIELD_GROWN, &BaseDialog::OnFieldGrown, this);
  Bind(wxEVT_IDLE, &BaseDialog::OnIdle, this);
}

// Once mapped, GTK gives its entries their final margins and the panel fits
// its pages again. A window manager may place a new window itself, whatever
// position was asked for before it was mapped: the panel then goes back to
// that position.
void BaseDialog::OnShown(wxShowEvent& event) {
  event.Skip();
  if (!event.IsShown() || placed)
    return;
  placed = true;
  CallAfter([this] { fitAbout(askedRect); });
}

// A field of a page, shown or not, grew after the window was fitted: GTK
// places the controls of a page only when the page is first shown, and a
// value written later may need more room than its field had. However many
// grew, the window is fitted once, when the toolkit has nothing else to do.
void BaseDialog::OnFieldGrown(wxCommandEvent&) {
  if (IsShown())
    refitting = true;
}

void BaseDialog::OnIdle(wxIdleEvent& event) {
  event.Skip();
  if (!refitting)
    return;
  refitting = false;
  fitAbout(GetRect());
}

// While GTK maps the window, its size is for a moment that of the frame
// around an empty window: only the size that the fit gives is taken.
void BaseDialog::fitAbout(const wxRect& before) {
  wxPoint position = before.GetPosition();
  if (fitContent()) {
    const wxSize size = GetSize();
    position = withinWorkArea(position -
                              wxPoint((size.x - before.width) / 2, (size.y - before.height) / 2));
  }
  if (GetPosition() != position)
    Move(position);
}

void BaseDialog::centreOnParent() {
  const wxRect over = GetParent() ? GetParent()->GetScreenRect() : workArea();
  Move(withinWorkArea(GetRect().CentreIn(over).GetPosition()));
}

wxRect BaseDialog::workArea() const {
  return wxDisplay(IsShown() || !GetParent() ? this : GetParent()).GetClientArea();
}

// A window larger than the screen could not be reached, and the display
// server would paint all of it.
bool BaseDialog::shrinkToWorkArea() {
  const wxSize area = workArea().GetSize();
  const wxSize least = GetMinSize();
  const wxSize size = GetSize();
  // The least size first: the toolkit would hold the window to it.
  if (least.x > area.x || least.y > area.y)
    SetMinSize(wxSize(std::min(least.x, area.x), std::min(least.y, area.y)));
  if (size.x <= area.x && size.y <= area.y)
    return false;
  SetSize(wxSize(std::min(size.x, area.x), std::min(size.y, area.y)));
  return true;
}

wxPoint BaseDialog::withinWorkArea(wxPoint position) const {
  const wxRect area = workArea();
  const wxSize size = GetSize();
  position.x = std::max(area.x, std::min(position.x, area.GetRight() + 1 - size.x));
  position.y = std::max(area.y, std::min(position.y, area.GetBottom() + 1 - size.y));
  return position;
}

BaseDialog::~BaseDialog() {
  autoSaveTimer.reset();
  statusTimer.reset();
  // Destroyed with its main window while still running: end the document.
  if (running && machine) {
    g_running = false;
    socket->disconnect();
    delete machine;
    machine = nullptr;
  }
  manager.UnInit();
}

bool BaseDialog::Show(bool show) {
  if (show && pagesComing) {
    userBook->Thaw();
    userBook->SetTabCtrlHeight(-1);
    pagesComing = false;
  }
  if (show && machine)
    running = true;
  if (show && !placed)
    askedRect = GetRect();
  return wxDialog::Show(show);
}

wxPanel* BaseDialog::createSnapshotManager(wxWindow* parent) {
  wxPanel* page = newPage(parent);
  auto* sizer = new wxFlexGridSizer(7, 2, 0);
  snapshotList =
      new wxComboBox(page, toolkitWindowId(ID_SNAPSHOT_COMBO), wxEmptyString, wxDefaultPosition,
                     wxSize(175, -1), 0, nullptr, wxCB_READONLY, wxDefaultValidator, "comboBox");
  recordControlId(snapshotList, ID_SNAPSHOT_COMBO);
  sizer->Add(snapshotList, 0, ITEM_FLAGS, 2);
  addButton(page, sizer, ID_SNAPSHOT_ADD, "Add")
      ->SetForegroundColour(wxColour(wxGetTranslation("BLUE")));
  addButton(page, sizer, ID_SNAPSHOT_OVERWRITE, "Overwrite");
  addButton(page, sizer, ID_SNAPSHOT_RENAME, "Rename");
  addButton(page, sizer, ID_SNAPSHOT_DELETE, "Delete");
  addButton(page, sizer, ID_SNAPSHOT_TRIM, "Trim")->Hide();
  addButton(page, sizer, ID_SNAPSHOT_CLOSE, "Close");
  statusLine = std::make_unique<StatusLine>(page);
  sizer->Add(statusLine->window(), 0, ITEM_FLAGS, 2);
  page->SetSizer(sizer);
  return page;
}

wxPanel* BaseDialog::createBankManager(wxWindow* parent) {
  wxPanel* page = newPage(parent);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  addButton(page, sizer, ID_BANK_LOAD, "Load");
  addButton(page, sizer, ID_BANK_SAVE, "Save");
  addButton(page, sizer, ID_BANK_MERGE, "Merge");
  addButton(page, sizer, ID_BANK_CLEAR, "Clear all");
  importButton = addButton(page, sizer, ID_BANK_IMPORT, "Import");
  importButton->Disable();
  page->SetSizer(sizer);
  return page;
}

wxPanel* BaseDialog::createUser(wxWindow* parent) {
  wxPanel* page = newPage(parent);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  signatureBox = addNumberBox(page, sizer, ID_SIGNATURE);
  signatureBox->SetBackgroundColour(*wxCYAN);
  userBox1 = addNumberBox(page, sizer, ID_USER_PARAM_0);
  userBox2 = addNumberBox(page, sizer, ID_USER_PARAM_1);
  userBox3 = addNumberBox(page, sizer, ID_USER_PARAM_2);
  page->SetSizer(sizer);
  return page;
}

void BaseDialog::MasterGUI(bool on) {
  masterGUI = on;
  importButton->Enable(on);
}

void BaseDialog::setTitle(const wxString& text) {
  title = text.utf8_string();
  SetTitle(text);
}

// Each insertion measures every tab caption again and lays out every page, so
// a large document would cost the square of its page count: while pages come
// in, the notebook stays frozen with the tab height found for the first page,
// and is measured and laid out once when the panel is shown.
void BaseDialog::addPage(wxPanel* page, const std::string& caption) {
  userBook->AddPage(page, wxString::FromUTF8(caption), false);
  if (!pagesComing) {
    userBook->SetTabCtrlHeight(userBook->GetTabCtrlHeight());
    userBook->Freeze();
    pagesComing = true;
  }
}

wxRealSlider* BaseDialog::addSlider(int id, wxRealSlider* slider) {
  return registerControl(sliders, id, slider);
}

wxTextCtrl* BaseDialog::addTextCtrl(int id, wxTextCtrl* text) {
  wxTextCtrl* registered = registerControl(textCtrls, id, text);
  if (registered == text)
    recordControlId(text, id);
  return registered;
}

wxComboBox* BaseDialog::addCombo(int id, wxComboBox* combo) {
  wxComboBox* registered = registerControl(combos, id, combo);
  if (registered == combo)
    recordControlId(combo, id);
  return registered;
}

wxKeyboard* BaseDialog::addKeyboard(int id, wxKeyboard* keyboard) {
  return registerControl(keyboards, id, keyboard);
}

wxEnvelope* BaseDialog::addEnvelope(int id, wxEnvelope* envelope) {
  return registerControl(envelopes, id, envelope);
}

wxRealSlider* BaseDialog::getSlider(int id) const { return lookupControl(sliders, id, "slider"); }

wxTextCtrl* BaseDialog::getTextCtrl(int id) const {
  return lookupControl(textCtrls, id, "text control");
}

wxComboBox* BaseDialog::getCombo(int id) const { return lookupControl(combos, id, "combo"); }

wxKeyboard* BaseDialog::getKeyboard(int id) const {
  return lookupControl(keyboards, id, "keyboard");
}

wxEnvelope* BaseDialog::getEnvelope(int id) const {
  return lookupControl(envelopes, id, "envelope");
}

void BaseDialog::saveLayout() {
  layoutText = manager.SavePerspective();
  manager.Update();
  fitContent();
}

// The sizes given to the window and the bottom pane are the least they get,
// within the screen: the bottom pane grows to its pages' height, and the
// window as far as both notebooks need to show their largest page whole. The
// window cannot be made smaller than that again. What already fits is left
// as it is: laying out the docks again sizes and paints every window.
bool BaseDialog::fitContent() {
  const bool shrunk = shrinkToWorkArea();
  const int bottomHeight = bottomBook->GetBestSize().y;
  const wxSize bottomLeast(-1, std::max(BOTTOM_MIN_HEIGHT, bottomHeight));
  const wxSize bottomBest(BOTTOM_BOOK_SIZE.x, std::max(BOTTOM_BOOK_SIZE.y, bottomHeight));
  wxAuiPaneInfo& bottomPane = manager.GetPane(bottomBook);
  if (bottomPane.min_size != bottomLeast || bottomPane.best_size != bottomBest) {
    bottomPane.MinSize(bottomLeast).BestSize(bottomBest);
    manager.Update();
  }

  const wxSize screen = workArea().GetSize();
  bool grown = false;
  for (int round = 0; round < FIT_ROUNDS; ++round) {
    const wxSize user = lackOf(*userBook);
    const wxSize bottom = lackOf(*bottomBook);
    const wxSize lack(std::max(user.x, bottom.x), user.y + bottom.y);
    const wxSize size = GetSize();
    const wxSize wanted(std::min(size.x + lack.x, screen.x), std::min(size.y + lack.y, screen.y));
    if (wanted == size)
      break;
    SetSize(wanted);
    manager.Update();
    grown = true;
  }
  if (grown)
    SetMinSize(GetSize());
  return shrunk || grown;
}

wxSize BaseDialog::lackOf(const wxWindow& book) {
  const wxSize need = book.GetBestSize();
  const wxSize has = book.GetSize();
  return wxSize(std::max(0, need.x - has.x), std::max(0, need.y - has.y));
}

wxString BaseDialog::getStatusText() const { return statusLine->text(); }

void BaseDialog::CloseGUI() {
  if (!machine)
    return;
  guarded([this] {
    if (g_CommonPrefs.quitConfirm && isUnsaved() &&
        wxMessageBox(_("Snaphot bank or current state unsaved; do you really want to quit?"),
                     _("Quit confirmation"), wxYES_NO | wxICON_QUESTION, nullptr) != wxYES)
      return;
    autoSaveTimer.reset();
    statusTimer.reset();
    g_running = false;
    running = false;
    socket->disconnect();
    delete machine;
    machine = nullptr;
    EndDialog(wxID_CANCEL);
    Destroy();
  });
}

void BaseDialog::OnQuit(wxCommandEvent&) { CloseGUI(); }

void BaseDialog::OnClose(wxCloseEvent& event) {
  CloseGUI();
  if (!machine)
    return;
  if (event.CanVeto())
    event.Veto();
  else
    Destroy();
}

void BaseDialog::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE)
    CloseGUI();
  else
    event.Skip();
}

void BaseDialog::OnTimer(wxTimerEvent& event) {
  if (event.GetId() == ID_STATUS_TIMER) {
    statusLine->tick();
    if (statusTimer && statusLine->text().empty())
      statusTimer->Stop();
  } else if (event.GetId() == ID_AUTOSAVE_TIMER && autoSaveTimer && machine)
    guarded([this] { autoSave(); });
}
