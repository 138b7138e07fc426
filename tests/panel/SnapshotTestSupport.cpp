/*
 * These helpers support the snapshot tests. They look up a snapshot or its contents in a panel's
 * bank and provide a modal dialog hook that answers dialogs from a script. A file chooser hands
 * out queued paths, and SnapshotPanel posts button and combo events to the panel and reads back
 * its combo and bank. ScriptedDialogs and ScriptedFileChooser install themselves on construction
 * and remove themselves on destruction, so each must be created before the clicks it is meant to
 * answer.
 */
#include "SnapshotTestSupport.h"

#include "BaseDialog.h"
#include "EventPump.h"
#include "SnapshotBank.h"
#include "StatusValue.h"
#include "VirtualMachine.h"
#include "wxKeybPanel.h"

#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include <algorithm>
#include <stdexcept>

const Snapshot& snapshotNamed(const BaseDialog& panel, const std::string& name) {
  // Scans the bank in order and returns the first match. The throw makes a missing name fail the
  // test with that name in the message.
  for (const auto& snapshot : panel.getBank().elements)
    if (snapshot->name == name)
      return *snapshot;
  throw std::runtime_error("no snapshot " + name);
}

std::vector<std::string> markedIn(const Snapshot& snapshot) {
  std::vector<std::string> marked;
  for (const auto& variable : snapshot.elements) {
    // Elements that are not StatusValue are skipped. The result is sorted so that comparisons do
    // not depend on element order.
    const auto* status = dynamic_cast<const StatusValue*>(variable.get());
    if (status && status->marked)
      marked.push_back(status->name);
  }
  std::sort(marked.begin(), marked.end());
  return marked;
}

std::vector<int> breakpointKeys(const KeyboardModel& model) {
  std::vector<int> keys;
  for (int key = 0; key < model.numKeys(); ++key)
    if (model.isBreakpoint(key))
      keys.push_back(key);
  return keys;
}

// Register makes Enter run for every modal dialog shown until the destructor unregisters it.
ScriptedDialogs::ScriptedDialogs(int fallback) : m_fallback(fallback) { Register(); }

ScriptedDialogs::~ScriptedDialogs() { Unregister(); }

ScriptedDialogs& ScriptedDialogs::then(int answer) {
  m_script.push_back({answer, false, wxString()});
  return *this;
}

ScriptedDialogs& ScriptedDialogs::then(int answer, const wxString& text) {
  m_script.push_back({answer, true, text});
  return *this;
}

std::vector<std::string> ScriptedDialogs::lines() const {
  std::vector<std::string> result;
  for (const Shown& shown : m_shown)
    result.push_back(shown.title + ": " + shown.message);
  return result;
}

// A return value other than wxID_NONE makes wxWidgets skip showing the dialog and end ShowModal at
// once with that id.
int ScriptedDialogs::Enter(wxDialog* dialog) {
  Shown shown{dialog->GetTitle().utf8_string(), ""};
  if (const auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
    shown.message = box->GetMessage().utf8_string();
  m_shown.push_back(shown);
  // Once the script is used up, the fallback answer leaves a text entry's proposal in place.
  Answer answer{m_fallback, false, wxString()};
  if (!m_script.empty()) {
    answer = m_script.front();
    m_script.pop_front();
  }
  if (auto* entry = dynamic_cast<wxTextEntryDialog*>(dialog)) {
    // For a text entry the recorded message is the proposal rather than the prompt, which is why
    // tests read lines like "Save: Snapshot1".
    m_shown.back().message = entry->GetValue().utf8_string(); // the proposal
    // A typed answer other than OK, such as cancel, leaves the entry's value untouched.
    if (answer.id == wxID_OK && answer.typed)
      entry->SetValue(answer.text);
  }
  return answer.id;
}

// Installed on construction and replaced by nullptr on destruction, so only one chooser can be
// active at a time.
ScriptedFileChooser::ScriptedFileChooser() { FileChooser::install(this); }

ScriptedFileChooser::~ScriptedFileChooser() { FileChooser::install(nullptr); }

ScriptedFileChooser& ScriptedFileChooser::then(const std::string& path) {
  m_paths.push_back(path);
  return *this;
}

wxString ScriptedFileChooser::chooseOpen(wxWindow*, const wxString& message, bool) {
  return next(message);
}

wxString ScriptedFileChooser::chooseSave(wxWindow*, const wxString& message) {
  return next(message);
}

wxString ScriptedFileChooser::chooseDirectory(wxWindow*, const wxString& message, const wxString&) {
  return next(message);
}

wxString ScriptedFileChooser::next(const wxString& message) {
  // Every message is recorded even when no path is left. The empty string returned in that case
  // stands for a cancelled dialog.
  m_messages.push_back(message.utf8_string());
  if (m_paths.empty())
    return wxString();
  const std::string path = m_paths.front();
  m_paths.pop_front();
  return wxString::FromUTF8(path);
}

void SnapshotPanel::start(long signature) {
  builder->machine().signature = signature;
  builder->panel().saveSnapshot("Default", nullptr);
  builder->panel().updateSignature();
  builder->show();
}

void SnapshotPanel::click(int id) {
  wxWindow* button = find(id);
  // A fatal assertion here ends only this helper; the calling test goes on.
  ASSERT_NE(button, nullptr);
  post(button, new wxCommandEvent(wxEVT_BUTTON, button->GetId()));
}

std::vector<std::string> SnapshotPanel::save(const std::string& path) {
  ScriptedFileChooser chooser;
  chooser.then(path);
  ScriptedDialogs dialogs;
  click(ID_BANK_SAVE);
  // The Save button must open the save chooser with this exact message.
  EXPECT_EQ(chooser.messages(), std::vector<std::string>{"Save current bank"});
  return dialogs.lines();
}

void SnapshotPanel::choose(int index) {
  auto* list = static_cast<wxComboBox*>(find(ID_SNAPSHOT_COMBO));
  // SetSelection raises no wxEVT_COMBOBOX, so the event the user's pick would cause is posted by
  // hand, carrying the index in its integer.
  list->SetSelection(index);
  auto* event = new wxCommandEvent(wxEVT_COMBOBOX, list->GetId());
  event->SetInt(index);
  post(list, event);
}

std::vector<std::string> SnapshotPanel::listed() const {
  std::vector<std::string> names;
  const auto* list = static_cast<wxComboBox*>(find(ID_SNAPSHOT_COMBO));
  for (unsigned i = 0; i < list->GetCount(); ++i)
    names.push_back(list->GetString(i).utf8_string());
  return names;
}

int SnapshotPanel::selected() const {
  return static_cast<wxComboBox*>(find(ID_SNAPSHOT_COMBO))->GetSelection();
}

std::string SnapshotPanel::shown() const {
  // Unlike selected(), this reads the text field of the combo, which checks what a rename leaves
  // on display.
  return static_cast<wxComboBox*>(find(ID_SNAPSHOT_COMBO))->GetValue().utf8_string();
}

std::vector<std::string> SnapshotPanel::bankNames() const {
  std::vector<std::string> names;
  for (const auto& snapshot : builder->panel().getBank().elements)
    names.push_back(snapshot->name);
  return names;
}

std::string SnapshotPanel::title() const { return builder->panel().GetTitle().utf8_string(); }
