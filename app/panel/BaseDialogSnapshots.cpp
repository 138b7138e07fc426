// Snapshots of the panel: capturing the machine's state, applying a snapshot
// to the machine and the widgets, the unsaved tests and the snapshot list.
#include "BaseDialog.h"

#include "IntegerNumber.h"
#include "NumberText.h"
#include "PreferenceRecords.h"
#include "RealNumber.h"
#include "RootVariable.h"
#include "SnapshotBank.h"
#include "StatusValue.h"
#include "TextOfBytes.h"
#include "UserVariable.h"
#include "VirtualMachine.h"
#include "wxEnvelope.h"
#include "wxKeybPanel.h"
#include "wxKeyboard.h"
#include "wxRealSlider.h"

#include <wx/aui/auibook.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

// A keyboard's or envelope's point variable: the base name and the text after
// the last "_". Variables without "_" and the "_current" ones are none.
struct PointName {
  std::string base;
  std::string suffix;

  // Splits at the last "_", so "my_kb_3" gives base "my_kb" and suffix "3", while "vol" and
  // "kb_current" give false.
  static bool split(const std::string& name, PointName& point) {
    const auto at = name.rfind('_');
    if (at == std::string::npos || name.compare(at + 1, std::string::npos, "current") == 0)
      return false;
    point.base = name.substr(0, at);
    point.suffix = name.substr(at + 1);
    return true;
  }
};

// A failure of one snapshot item that is reported while the rest is applied.
class ItemError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Makes a new variable of the same kind from the source's fields; kinds not listed give nullptr,
// which captureSnapshot skips.
std::unique_ptr<AbstractVariable> copyVariable(const AbstractVariable& variable) {
  switch (variable.kind) {
  case KIND_INTEGER: {
    const auto& number = static_cast<const IntegerNumber&>(variable);
    return std::make_unique<IntegerNumber>(number.name, number.channel, number.minValue,
                                           number.maxValue, number.value);
  }
  case KIND_REAL:
    return std::make_unique<RealNumber>(variable.name, variable.channel, variable.min(),
                                        variable.max(), static_cast<float>(variable));
  case KIND_STATUS: {
    const auto& status = static_cast<const StatusValue&>(variable);
    return std::make_unique<StatusValue>(status.name, status.value, status.subType,
                                         status.controlId);
  }
  case KIND_ROOT:
    return std::make_unique<RootVariable>(variable.name,
                                          static_cast<const RootVariable&>(variable).size);
  case KIND_USER:
    return std::make_unique<UserVariable>(variable.name, static_cast<long>(variable));
  default:
    return nullptr;
  }
}

} // namespace

// Breakpoints of one keyboard collected from a snapshot.
struct KeyboardControl {
  struct Breakpoint {
    float value;
    int key;
  };
  // Taken from the first breakpoint recorded for this base name.
  int id = 0;
  std::vector<Breakpoint> breakpoints;
};

// Levels and times of one envelope collected from a snapshot.
struct EnvelopeControl {
  // Taken from the first item of this envelope that applyItem meets.
  int id = 0;
  std::vector<float> levels; // segments + 1
  std::vector<double> times; // segments
};

// Collects keyboard and envelope items while applyItem walks the snapshot, so each widget gets all
// of its values in one call once every item has been read.
struct BaseDialog::SnapshotApply {
  std::map<std::string, KeyboardControl> keyboards; // by base name
  std::map<std::string, EnvelopeControl> envelopes; // by base name
};

// Records the signature, the three user values and a copy of each variable in the machine's table.
// A keyboard point is marked only when its key is a breakpoint in the editor right now, and
// applyItem later uses only marked points.
std::unique_ptr<Snapshot> BaseDialog::captureSnapshot(const std::string& name) const {
  auto snapshot = std::make_unique<Snapshot>(name);
  snapshot->signature(static_cast<int>(machine->signature));
  for (int i = 0; i < 3; ++i)
    snapshot->user(i, machine->users[static_cast<size_t>(i)]);
  for (const AbstractVariable* variable : machine->getTable()) {
    std::unique_ptr<AbstractVariable> copy = copyVariable(*variable);
    if (!copy)
      continue;
    if (copy->kind == KIND_STATUS) {
      auto& status = static_cast<StatusValue&>(*copy);
      PointName point;
      if (status.subType == SUBTYPE_KEYBOARD && PointName::split(status.name, point)) {
        const KeyboardModel& model =
            getKeyboard(static_cast<int>(status.controlId))->GetPanel()->GetModel();
        // A key the editor does not have is no breakpoint.
        const int key = std::atoi(point.suffix.c_str());
        status.marked = key >= 0 && key < model.numKeys() && model.isBreakpoint(key);
      }
    }
    snapshot->elements.push_back(std::move(copy));
  }
  return snapshot;
}

bool BaseDialog::saveSnapshot(const std::string& name, SnapshotBank* bank) {
  std::unique_ptr<Snapshot> snapshot = captureSnapshot(name);
  // A snapshot meant for another bank leaves the panel's list alone; otherwise it joins the
  // panel's bank, is appended to the list and becomes the selection. The result is true on both
  // paths.
  if (bank) {
    bank->add(std::move(snapshot));
    return true;
  }
  snapshotBank->add(std::move(snapshot));
  snapshotList->Append(TextOfBytes(name));
  snapshotList->SetSelection(static_cast<int>(snapshotList->GetCount()) - 1);
  return true;
}

void BaseDialog::reportError(const std::exception& error) {
  showError(_("Invalid operation: ") + TextOfBytes(error.what()), _("Runtime error"));
}

// Applies the snapshot in order: signature and user values, then the items, then keyboard and
// envelope widgets, then every callback, then syncing. A failing user value or item is reported
// and the rest goes on; other exceptions leave the function, and the frozen book still thaws.
bool BaseDialog::loadSnapshot(const Snapshot* snapshot) {
  // The user pages repaint once, at the end, whatever happens.
  class FrozenBook {
  public:
    // Remembers the selected page and freezes the book; the destructor brings back that page and
    // thaws, also while an exception unwinds.
    explicit FrozenBook(wxAuiNotebook* book) : m_book(book), m_page(book->GetSelection()) {
      m_book->Freeze();
    }
    ~FrozenBook() {
      if (m_page != wxNOT_FOUND)
        m_book->SetSelection(static_cast<size_t>(m_page));
      m_book->Thaw();
    }
    FrozenBook(const FrozenBook&) = delete;
    FrozenBook& operator=(const FrozenBook&) = delete;

  private:
    wxAuiNotebook* m_book;
    int m_page;
  } frozen(userBook);

  machine->signature = snapshot->signature();
  signatureBox->SetValue(wxString::Format("%ld", machine->signature));
  wxTextCtrl* const userBoxes[] = {userBox1, userBox2, userBox3};
  for (int i = 0; i < 3; ++i) {
    try {
      machine->user(i, snapshot->user(i));
      userBoxes[i]->SetValue(wxString::Format("%ld", machine->users[static_cast<size_t>(i)]));
    } catch (const std::exception& error) {
      reportError(error);
    }
  }

  SnapshotApply records;
  // Only ItemError is reported here; any other exception ends the load.
  for (const auto& item : snapshot->elements) {
    try {
      applyItem(*item, records);
    } catch (const ItemError& error) {
      reportError(error);
    }
  }

  for (auto& [base, keyboard] : records.keyboards) {
    std::vector<unsigned char> keys;
    std::vector<float> values;
    for (const auto& breakpoint : keyboard.breakpoints) {
      keys.push_back(static_cast<unsigned char>(breakpoint.key));
      values.push_back(breakpoint.value);
    }
    // Keys and values stay paired in the order their items appeared in the snapshot.
    getKeyboard(keyboard.id)->SetValues(keys.size(), keys.data(), values.data());
  }
  for (const auto& [base, envelope] : records.envelopes)
    getEnvelope(envelope.id)->SetValues(envelope.levels, envelope.times);

  // Every callback list runs with its own loop budget and with the third argument true, which the
  // control events pass as false.
  for (const auto& [id, statements] : machine->getCallbacks()) {
    ASTWalker::LoopBudget budget;
    for (const RefMyAST& statement : statements)
      walker.exec(statement, machine, true, budget);
  }

  machine->syncVars(g_CommunicationPrefs.blockSend, snapshot->name);
  return true;
}

void BaseDialog::applyItem(const AbstractVariable& item, SnapshotApply& records) {
  // A name the machine lacks throws ItemError, which loadSnapshot reports before it goes on to the
  // next item.
  AbstractVariable* variable = machine->findVar(item.name);
  if (!variable)
    throw ItemError("identifier '" + item.name + "' not found");
  switch (item.kind) {
  case KIND_INTEGER:
    variable->set(static_cast<long>(item));
    return;
  case KIND_REAL:
    variable->set(static_cast<float>(item));
    return;
  case KIND_STATUS:
    break;
  // Variables of other kinds, such as root and user ones, are found but left unchanged.
  default:
    return;
  }

  const auto& status = static_cast<const StatusValue&>(item);
  const float value = status.value;
  const int id = static_cast<int>(status.controlId);
  variable->set(value);
  PointName point;
  switch (status.subType) {
  case SUBTYPE_SLIDER: {
    getSlider(id)->SetRealValue(value);
    wxTextCtrl* box = getTextCtrl(id);
    // Keeps OnText from treating the text box update as user input.
    updating = true;
    box->SetValue(wxString::Format("%f", static_cast<double>(value)));
    updating = false;
    return;
  }
  case SUBTYPE_COMBO: {
    wxComboBox* combo = getCombo(id);
    // The value is truncated first: 2.7 selects entry 2 and needs at least 3 entries, -0.5
    // truncates to -0 and selects entry 0, and NaN fails the test.
    const double entry = std::trunc(static_cast<double>(value));
    if (!(entry >= 0 && entry < static_cast<double>(combo->GetCount())))
      throw ItemError("combo " + std::to_string(id) + " has no entry " + numtext::general(entry));
    combo->SetSelection(static_cast<int>(entry));
    return;
  }
  case SUBTYPE_KEYBOARD: {
    // Unmarked points are skipped, so a key that was no breakpoint at capture does not become one.
    if (!status.marked || !PointName::split(status.name, point))
      return;
    const int key = std::atoi(point.suffix.c_str());
    const int keys = getKeyboard(id)->GetPanel()->GetModel().numKeys();
    if (key < 0 || key >= keys)
      throw ItemError("keyboard " + std::to_string(id) + " has no key " + point.suffix);
    // operator[] creates the record for the first point of this keyboard.
    KeyboardControl& keyboard = records.keyboards[point.base];
    if (keyboard.breakpoints.empty())
      keyboard.id = id;
    keyboard.breakpoints.push_back({value, key});
    return;
  }
  case SUBTYPE_ENVELOPE: {
    if (!PointName::split(status.name, point))
      return;
    auto found = records.envelopes.find(point.base);
    if (found == records.envelopes.end()) {
      // The first point of an envelope sizes a zero-filled record from the widget's current
      // segment count, so points the snapshot lacks stay 0.
      const unsigned segments = getEnvelope(id)->GetSegments();
      EnvelopeControl created;
      created.id = id;
      created.levels.assign(segments + 1, 0.0f);
      created.times.assign(segments, 0.0);
      found = records.envelopes.emplace(point.base, std::move(created)).first;
    }
    EnvelopeControl& envelope = found->second;
    const int p = std::atoi(point.suffix.c_str());
    // With 2 segments, p runs from 0 to 4: even p sets level p/2 and odd p sets time (p-1)/2, so p
    // = 3 sets times[1]; any p outside that range is dropped without a report.
    if (p < 0 || static_cast<size_t>(p) > 2 * envelope.times.size())
      return;
    if (p % 2 == 0) {
      envelope.levels[static_cast<size_t>(p / 2)] = value;
      return;
    }
    const double time = std::trunc(static_cast<double>(value));
    // The truncated time must fit an unsigned, the type the widget reports times in; NaN fails
    // this test too.
    if (!(time >= 0 && time <= std::numeric_limits<unsigned>::max()))
      throw ItemError("envelope " + std::to_string(id) + " cannot take the time " +
                      numtext::general(time) + " of " + status.name);
    envelope.times[static_cast<size_t>((p - 1) / 2)] = time;
    return;
  }
  case SUBTYPE_TEXT:
    getTextCtrl(id)->SetValue(wxString::Format("%f", static_cast<double>(value)));
    return;
  }
}

bool BaseDialog::isStateUnsaved() const {
  const Snapshot* reference = snapshotBank->get(currentSnapshot);
  // The state is captured under the reference's own name, so the two hashes can differ only
  // through the state.
  return captureSnapshot(reference->name)->closeHashCode() != reference->closeHashCode();
}

// Compares against the hash that updateSignature stores.
bool BaseDialog::isBankUnsaved() const { return snapshotBank->closeHashCode() != savedBankHash; }

bool BaseDialog::isUnsaved() const {
  // A test that cannot be carried out must not let unsaved work go silently.
  try {
    // The state is captured only when the bank matches its saved hash.
    return isBankUnsaved() || isStateUnsaved();
  } catch (...) {
    return true;
  }
}

void BaseDialog::onSnapshotChoice() {
  guarded([this] {
    const int selected = snapshotList->GetSelection();
    if (selected < 0)
      return;
    bool unsaved = true;
    try {
      // A test that throws leaves unsaved true, so the user is asked.
      unsaved = isStateUnsaved();
    } catch (...) {
    }
    if (unsaved && wxMessageBox(_("Current status has not been saved; do you want to continue?"),
                                _("Load snapshot"), wxYES_NO | wxICON_QUESTION, this) != wxYES) {
      // On refusal the list goes back to the snapshot still in force.
      snapshotList->SetSelection(static_cast<int>(currentSnapshot));
      return;
    }
    currentSnapshot = static_cast<unsigned>(selected);
    loadSnapshot(snapshotBank->get(currentSnapshot));
  });
}

void BaseDialog::updateSignature() {
  guarded([this] {
    // The bank is named after the signature read as unsigned 32 bits, so -1 gives "4294967295";
    // the new hash then becomes the saved baseline, and the rename by itself counts as saved.
    snapshotBank->name = std::to_string(static_cast<uint32_t>(machine->signature));
    savedBankHash = snapshotBank->closeHashCode();
    userBox1->SetValue(wxString::Format("%ld", machine->users[0]));
    userBox2->SetValue(wxString::Format("%ld", machine->users[1]));
    userBox3->SetValue(wxString::Format("%ld", machine->users[2]));
    signatureBox->SetValue(wxString::Format("%ld", machine->signature));
  });
}
