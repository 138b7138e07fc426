// Snapshot and bank commands of the panel, the bank's auto-save and its
// title suffixes.
#include "BaseDialog.h"

#include "BasicParser.h"
#include "ComboSelection.h"
#include "FileChooser.h"
#include "SnapshotBank.h"
#include "SnapshotNames.h"
#include "StatusValue.h"
#include "TextOfBytes.h"
#include "VirtualMachine.h"

#include <wx/busyinfo.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>
#include <wx/timer.h>

#include <algorithm>
#include <stdexcept>

namespace {

// The last component of path, name with extension, as UTF-8; used for the title suffixes, so a
// full path never reaches the title.
std::string fileNameOf(const wxString& path) {
  return wxFileName(path).GetFullName().utf8_string();
}

} // namespace

// Every command runs inside guarded, so a refused name, a duplicate, a failed capture or a bank
// that cannot be read is shown to the user rather than leaving the event handler; an id outside
// the list does nothing.
void BaseDialog::onSnapshotCommand(int id) {
  guarded([this, id] {
    switch (id) {
    case ID_SNAPSHOT_ADD:
      onSnapshotAdd();
      break;
    case ID_SNAPSHOT_OVERWRITE:
      onSnapshotOverwrite();
      break;
    case ID_SNAPSHOT_RENAME:
      onSnapshotRename();
      break;
    case ID_SNAPSHOT_DELETE:
      onSnapshotDelete();
      break;
    case ID_BANK_LOAD:
      onBankLoad();
      break;
    case ID_BANK_MERGE:
      onBankMerge();
      break;
    case ID_BANK_IMPORT:
      onBankImport();
      break;
    case ID_BANK_SAVE:
      onBankSave();
      break;
    case ID_BANK_CLEAR:
      onBankClear();
      break;
    default:
      break;
    }
  });
}

bool BaseDialog::askYesNo(const wxString& message, const wxString& caption) {
  return wxMessageBox(message, caption, wxYES_NO | wxICON_QUESTION, this) == wxYES;
}

bool BaseDialog::askName(const wxString& caption, const wxString& proposal, std::string& name) {
  wxTextEntryDialog dialog(this, _("Snapshot name"), caption, proposal);
  if (dialog.ShowModal() != wxID_OK)
    return false;
  // The name is stored before it is checked, so when check throws, the caller's name already holds
  // the refused text.
  name = dialog.GetValue().utf8_string();
  snapshotnames::check(name);
  return true;
}

int BaseDialog::selectedSnapshot(const wxString& refusal) {
  const int selected = snapshotList->GetSelection();
  // Entry 0 is the default snapshot and -1 means nothing is selected; both get the warning, and
  // every caller returns on a result of zero or less.
  if (selected <= 0)
    wxMessageBox(refusal, _("Bank error"), wxOK | wxICON_WARNING, this);
  return selected;
}

void BaseDialog::showTitleSuffix(const std::string& suffix) {
  SetTitle(TextOfBytes(title + suffix));
}

void BaseDialog::showSnapshot(unsigned index) {
  snapshotList->SetSelection(static_cast<int>(index));
  currentSnapshot = index;
  // The list selection and currentSnapshot are set before the snapshot is applied; index must be
  // within the bank, because get(index) is what gets applied.
  loadSnapshot(snapshotBank->get(index));
}

// The list is rebuilt in bank order, so a list index and a bank index name the same snapshot,
// which every command here relies on.
void BaseDialog::refillSnapshotList() {
  snapshotList->Clear();
  for (const auto& snapshot : snapshotBank->elements)
    snapshotList->Append(TextOfBytes(snapshot->name));
}

void BaseDialog::onSnapshotAdd() {
  std::string name;
  // The proposal is the translated word followed by the counter, for example "Snapshot3" when
  // nextSnapshotNo is 3.
  const wxString proposal = wxGetTranslation("Snapshot") + wxString::Format("%d", nextSnapshotNo);
  if (!askName(_("Save"), proposal, name))
    return;
  saveSnapshot(name, nullptr);
  // Reached only when saveSnapshot did not throw, so a cancel or a failed capture leaves the
  // counter as it was.
  ++nextSnapshotNo;
  // saveSnapshot with no bank selects the new entry, so the selection gives its index.
  currentSnapshot = static_cast<unsigned>(snapshotList->GetSelection());
}

void BaseDialog::onSnapshotOverwrite() {
  const int selected = selectedSnapshot(_("Could not overwrite default snapshot"));
  if (selected <= 0)
    return;
  const auto index = static_cast<unsigned>(selected);
  // The new state first: a failed capture loses nothing.
  std::unique_ptr<Snapshot> fresh = captureSnapshot(snapshotBank->get(index)->name);
  // The overwritten entry moves to the end: with five entries, overwriting index 2 removes it,
  // shifts 3 and 4 down to 2 and 3, and appends the fresh one as index 4.
  snapshotBank->removeEntry(index);
  snapshotList->Delete(index);
  const std::string name = fresh->name;
  snapshotBank->add(std::move(fresh));
  snapshotList->Append(TextOfBytes(name));
  showSnapshot(snapshotBank->size() - 1);
}

void BaseDialog::onSnapshotRename() {
  const int selected = selectedSnapshot(_("Could not edit default snapshot"));
  if (selected <= 0)
    return;
  const auto index = static_cast<unsigned>(selected);
  std::string name;
  if (!askName(_("Edit"), snapshotList->GetString(index), name))
    return;
  // Two snapshots of one name would share their sections in the bank file.
  for (unsigned other = 0; other < snapshotBank->size(); ++other)
    if (other != index && snapshotBank->get(other)->name == name)
      throw std::runtime_error("snapshot " + name + " already present");
  snapshotBank->get(index)->name = name;
  snapshotList->SetString(index, TextOfBytes(name));
  selectShowingText(*snapshotList, selected);
}

void BaseDialog::onSnapshotDelete() {
  const int selected = selectedSnapshot(_("Could not delete default snapshot"));
  if (selected <= 0 ||
      !askYesNo(_("This is undoable; do you want to continue?"), _("Snapshot deletion")))
    return;
  snapshotBank->removeEntry(static_cast<unsigned>(selected));
  snapshotList->Delete(static_cast<unsigned>(selected));
  // The counter drops by one, so the next proposed name reuses a number; the default snapshot is
  // then applied.
  --nextSnapshotNo;
  showSnapshot(0);
}

std::optional<unsigned> BaseDialog::masterSlider(const std::string& statusName) const {
  // The control id is given only for a StatusValue of slider subtype whose id is registered in
  // sliders; deserialize gets this as its lookup.
  const auto* status = dynamic_cast<const StatusValue*>(machine->findVar(statusName));
  if (!status || status->subType != SUBTYPE_SLIDER ||
      sliders.count(static_cast<int>(status->controlId)) == 0)
    return std::nullopt;
  return status->controlId;
}

bool BaseDialog::readBank(const wxString& path, bool full, bool master) {
  const BasicParser parser(path.utf8_string());
  // full is false for a merge and master is true for an import; the result tells whether the file
  // matched the running document without adaptation.
  const bool same = snapshotBank->deserialize(
      parser, full, master, [this](const std::string& name) { return masterSlider(name); });
  if (snapshotBank->size() == 0)
    throw std::runtime_error("wrong number of snapshots");
  refillSnapshotList();
  // The counter grows by the bank's whole size after reading, whether the bank was replaced or
  // merged into.
  nextSnapshotNo += static_cast<int>(snapshotBank->size());
  showSnapshot(0);
  // The hash is taken after the read, so a freshly read bank counts as saved.
  savedBankHash = snapshotBank->closeHashCode();
  return same;
}

void BaseDialog::onBankLoad() {
  const wxString path = FileChooser::current().chooseOpen(this, _("Load bank"), true);
  if (path.empty())
    return;
  // The question is asked only when the list holds more than the default entry.
  if (snapshotList->GetCount() > 1 &&
      !askYesNo(_("This operation will delete all current snapshots; do you want to continue?"),
                _("Load bank")))
    return;
  bool same = true;
  {
    wxBusyInfo busy(_("Please wait, loading..."));
    same = readBank(path, true, false);
    showTitleSuffix(" [" + fileNameOf(path) + "]");
  }
  if (!same)
    wxMessageBox(_("The loaded bank was different from the current datatable; some adaptions may "
                   "have occured."),
                 _("Load bank"), wxOK | wxICON_INFORMATION, this);
}

void BaseDialog::onBankMerge() {
  if (!askYesNo(_("This is a dangerous operation; do you want to continue?"), _("Bank merging")))
    return;
  const wxString path = FileChooser::current().chooseOpen(this, _("Merge bank"), false);
  if (path.empty())
    return;
  wxBusyInfo busy(_("Please wait, loading..."));
  readBank(path, false, false);
  showTitleSuffix(" [merged]");
}

void BaseDialog::onBankImport() {
  const wxString path = FileChooser::current().chooseOpen(this, _("Datatable import"), false);
  // An import adds no title suffix and ignores whether the file was adapted.
  if (!path.empty())
    readBank(path, true, true);
}

void BaseDialog::onBankSave() {
  const wxString path = FileChooser::current().chooseSave(this, _("Save current bank"));
  if (path.empty())
    return;
  bool saved = false;
  {
    wxBusyInfo busy(_("Please wait, loading..."));
    saved = writeBank(path.utf8_string());
  }
  // The busy window is already gone when the error box opens.
  if (!saved) {
    wxMessageBox(_("Could not create/overwrite ") + path, _("I/O error"), wxOK | wxICON_WARNING,
                 this);
    return;
  }
  // The saved hash changes only after a successful write.
  savedBankHash = snapshotBank->closeHashCode();
  showTitleSuffix(" [" + fileNameOf(path) + "]");
}

void BaseDialog::onBankClear() {
  if (!askYesNo(_("This is undoable; are you sure?"), _("Load bank")))
    return;
  snapshotBank->erase();
  // The list is rebuilt from the erased bank and entry 0 is then applied.
  refillSnapshotList();
  showSnapshot(0);
  showTitleSuffix(" [cleared]");
}

bool BaseDialog::writeBank(const std::string& path) { return bankWriter.save(*snapshotBank, path); }

void BaseDialog::autoSave() {
  // The path is relative, so it resolves against the process's working directory: a machine named
  // "synth" writes "synth.snapshots.txt".
  const std::string path = machine->name + ".snapshots.txt";
  if (writeBank(path))
    return;
  // Stopped before the box: the failure is reported once.
  autoSaveTimer.reset();
  // With the timer reset, OnTimer ignores autosave ticks and hasAutoSaveTimer becomes false.
  wxMessageBox(wxString::FromUTF8("Could not create " + path + "; auto-save failed"),
               _("Fatal error"), wxOK | wxICON_WARNING, this);
}
