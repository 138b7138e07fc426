#pragma once

#include "ASTWalker.h"
#include "BankFileWriter.h"

#include <wx/aui/aui.h>
#include <wx/dialog.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class AbstractVariable;
class Snapshot;
class SnapshotBank;
class SocketIPC;
class StatusLine;
class VirtualMachine;
class wxAuiNotebook;
class wxButton;
class wxComboBox;
class wxEnvelope;
class wxKeyboard;
class wxPanel;
class wxRealSlider;
class wxSizer;
class wxTextCtrl;
class wxTimer;
class wxTimerEvent;
class wxIdleEvent;

// Ids of the panel's own controls and timers.
enum {
  ID_SNAPSHOT_ADD = 80001,
  ID_SNAPSHOT_CLOSE = 80002,
  ID_SNAPSHOT_COMBO = 80003,
  ID_BANK_LOAD = 80004,
  ID_BANK_MERGE = 80005,
  ID_BANK_SAVE = 80006,
  ID_BANK_CLEAR = 80008,
  ID_BANK_IMPORT = 80009,
  ID_SNAPSHOT_DELETE = 80011,
  ID_SNAPSHOT_TRIM = 80012,
  ID_SNAPSHOT_OVERWRITE = 80013,
  ID_SNAPSHOT_RENAME = 80014,
  ID_USER_PARAM_0 = 80015,
  ID_USER_PARAM_1 = 80016,
  ID_USER_PARAM_2 = 80017,
  ID_SIGNATURE = 80018,
  ID_AUTOSAVE_TIMER = 1234,
  ID_STATUS_TIMER = 1235,
};

// Offset of a keyboard's refresh statements from its control id.
constexpr int KEYBOARD_REFRESH_OFFSET = 50001;

// Period of the status timer, which clears the panel's status line.
constexpr int STATUS_INTERVAL_MS = 2500;

// The control-panel window of one running document: the notebook of user
// pages that the compiler fills, the panel's own snapshot, bank and signature
// pages, the registries of the user controls, and the dispatch of every
// control change to the document's machine and interpreter.
class BaseDialog : public wxDialog {
public:
  // run: the document's machine; the panel owns it once shown.
  BaseDialog(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size,
             int style, VirtualMachine* run);
  ~BaseDialog() override;

  bool Show(bool show = true) override;

  // Building operations of the compiler.
  void MasterGUI(bool on);
  void setTitle(const wxString& text);
  wxAuiNotebook* getBook() const { return userBook; }
  void addPage(wxPanel* page, const std::string& caption);
  wxRealSlider* addSlider(int id, wxRealSlider* slider);
  wxTextCtrl* addTextCtrl(int id, wxTextCtrl* text);
  wxComboBox* addCombo(int id, wxComboBox* combo);
  wxKeyboard* addKeyboard(int id, wxKeyboard* keyboard);
  wxEnvelope* addEnvelope(int id, wxEnvelope* envelope);

  // Registered controls; an unknown id throws "<kind> <id> not found".
  wxRealSlider* getSlider(int id) const;
  wxTextCtrl* getTextCtrl(int id) const;
  wxComboBox* getCombo(int id) const;
  wxKeyboard* getKeyboard(int id) const;
  wxEnvelope* getEnvelope(int id) const;

  // Records the docking layout and applies it, the window grown as far as
  // its pages need within the screen.
  void saveLayout();
  // Centres the window over its parent, moved where needed to lie whole on
  // the screen.
  void centreOnParent();
  const wxString& getLayout() const { return layoutText; }

  // Ends the document: asks first when "QuitConfirm" is set and something is
  // unsaved; then stops the timers, clears g_running, disconnects the socket
  // client, deletes the machine and destroys the window.
  void CloseGUI();

  // Snapshots: captures the machine's state under name into bank, or with
  // none into the panel's bank and snapshot list (then selected). Failures
  // are exceptions; a failed capture adds nothing.
  bool saveSnapshot(const std::string& name, SnapshotBank* bank);
  // Applies the snapshot to the machine and the widgets, runs every callback
  // silently and sends the whole state once under the snapshot's name.
  bool loadSnapshot(const Snapshot* snapshot);
  // Names the bank after the signature, marks it saved, shows the signature
  // and the user numbers.
  void updateSignature();
  const SnapshotBank& getBank() const { return *snapshotBank; }
  unsigned getCurrentSnapshot() const { return currentSnapshot; }

  bool isMasterGUI() const { return masterGUI; }
  bool hasAutoSaveTimer() const { return autoSaveTimer != nullptr; }
  // One of the panel's own controls (ID_SNAPSHOT_ADD to ID_SIGNATURE).
  wxWindow* getOwnControl(int id) const;
  // The one-line status text under the snapshot list.
  wxString getStatusText() const;

private:
  void OnQuit(wxCommandEvent& event);
  void OnButton(wxCommandEvent& event);
  void OnCombo(wxCommandEvent& event);
  void OnSlider(wxScrollEvent& event);
  void OnMyKeyboardDrag(wxCommandEvent& event);
  void OnMyKeyboardRefresh(wxCommandEvent& event);
  void OnMyEnvelopeRefresh(wxCommandEvent& event);
  void OnText(wxCommandEvent& event);
  void OnTimer(wxTimerEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnShown(wxShowEvent& event);
  void OnFieldGrown(wxCommandEvent& event);
  void OnIdle(wxIdleEvent& event);

  // The bank or the current state differs from what was last saved.
  bool isUnsaved() const;

  // Snapshots and bank commands.
  struct SnapshotApply;
  std::unique_ptr<Snapshot> captureSnapshot(const std::string& name) const;
  void applyItem(const AbstractVariable& item, SnapshotApply& records);
  void reportError(const std::exception& error);
  bool isStateUnsaved() const;
  bool isBankUnsaved() const;
  void onSnapshotChoice();
  void onSnapshotCommand(int id);
  void onSnapshotAdd();
  void onSnapshotOverwrite();
  void onSnapshotRename();
  void onSnapshotDelete();
  void onBankLoad();
  void onBankMerge();
  void onBankImport();
  void onBankSave();
  void onBankClear();
  void autoSave();
  // Writes the bank file through the safe replacement; false on failure.
  bool writeBank(const std::string& path);
  bool askYesNo(const wxString& message, const wxString& caption);
  // Text entry of a snapshot name; false on Cancel, throws for a refused name.
  bool askName(const wxString& caption, const wxString& proposal, std::string& name);
  // The list's selection; shows refusal as a "Bank error" for the first one.
  int selectedSnapshot(const wxString& refusal);
  void showTitleSuffix(const std::string& suffix);
  // Selects entry index, makes it the current snapshot and applies it.
  void showSnapshot(unsigned index);
  void refillSnapshotList();
  // Reads a bank file into the bank and shows its first snapshot; false when
  // the file was adapted to the running document.
  bool readBank(const wxString& path, bool full, bool master);
  // The id of the slider whose generated status variable has that name.
  std::optional<unsigned> masterSlider(const std::string& statusName) const;

  wxButton* addButton(wxWindow* parent, wxSizer* sizer, int id, const char* label);
  wxTextCtrl* addNumberBox(wxWindow* parent, wxSizer* sizer, int id);
  wxPanel* createSnapshotManager(wxWindow* parent);
  wxPanel* createBankManager(wxWindow* parent);
  wxPanel* createUser(wxWindow* parent);
  // Whether it changed the window's size.
  bool fitContent();
  // Fits the window to its pages, growing or shrinking about the centre of
  // before and staying within the screen; moves it there.
  void fitAbout(const wxRect& before);
  // The work area of the display that shows the window, or its parent while
  // it is hidden.
  wxRect workArea() const;
  // The window and its least size made no larger than the work area;
  // whether the window's size changed.
  bool shrinkToWorkArea();
  // The position nearest to position where the whole window lies in the
  // work area.
  wxPoint withinWorkArea(wxPoint position) const;
  // How much smaller than its best size the window is.
  static wxSize lackOf(const wxWindow& book);

  // Runs action and shows what it throws: an interpreter error on the status
  // line, any other error in a message box.
  void guarded(const std::function<void()>& action);
  void showStatus(const wxString& message);
  void showError(const wxString& message, const wxString& caption);

  // Runs the callback list of id, sending every channel assignment.
  void runCallback(int id);
  // Runs statements in order; with pause, sleeps "Delay" after each.
  void runStatements(const StatementList& statements, bool pause);
  AbstractVariable* controlVariable(int id) const;
  void setVariable(const std::string& name, float value) const;
  void onSignatureText(int id, const wxString& text);
  // Control ids beyond the toolkit's window ids are kept per window.
  wxWindow* recordControlId(wxWindow* window, int id);
  int controlIdOf(const wxCommandEvent& event) const;
  void onSliderText(int id, const wxString& text);

  std::string title;
  wxComboBox* snapshotList = nullptr;
  VirtualMachine* machine;
  bool updating = false;
  bool masterGUI = false;
  bool pagesComing = false; // notebook frozen while pages come in, until Show
  std::unique_ptr<wxTimer> autoSaveTimer;
  std::unique_ptr<wxTimer> statusTimer;
  std::map<int, wxRealSlider*> sliders;
  std::map<int, wxTextCtrl*> textCtrls;
  std::map<int, wxComboBox*> combos;
  std::map<int, wxKeyboard*> keyboards;
  std::map<int, wxEnvelope*> envelopes;
  wxButton* importButton = nullptr;
  std::unique_ptr<SnapshotBank> snapshotBank;
  BankFileWriter bankWriter; // keeps the bank file's text from one save to the next
  int nextSnapshotNo = 1;
  int savedBankHash = 0;
  unsigned currentSnapshot = 0;
  ASTWalker walker;
  SocketIPC* socket;
  wxAuiManager manager;
  wxAuiNotebook* userBook = nullptr;
  wxAuiNotebook* bottomBook = nullptr;
  wxString layoutText;
  wxTextCtrl* signatureBox = nullptr;
  wxTextCtrl* userBox1 = nullptr;
  wxTextCtrl* userBox2 = nullptr;
  wxTextCtrl* userBox3 = nullptr;
  std::unique_ptr<StatusLine> statusLine;
  std::map<const wxObject*, int> controlIds; // window to control id
  bool running = false;                      // shown and not yet closed: owns the machine
  bool placed = false;                       // shown once where it was asked to be
  bool refitting = false;                    // fields grew: the window fits them at idle
  wxRect askedRect;                          // where it was asked to be shown first

  wxDECLARE_EVENT_TABLE();
};
