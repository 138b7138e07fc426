// Control events of the panel: each change is written into its variable and
// the control's callback statements run against the machine.
#include "BaseDialog.h"

#include "AbstractVariable.h"
#include "PreferenceRecords.h"
#include "StatusLine.h"
#include "TextOfBytes.h"
#include "VirtualMachine.h"
#include "wxEnvelope.h"
#include "wxKeybPanel.h"
#include "wxKeyboard.h"
#include "wxRealSlider.h"

#include <antlr/ANTLRException.hpp>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstdlib>
#include <exception>
#include <vector>

namespace {

// Ids of the user controls, by block.
constexpr int LAST_SLIDER_ID = 10001;
// OnText treats positive ids up to LAST_SLIDER_ID as the text boxes beside sliders and ids from
// FIRST_TEXT_ID on as plain text boxes; ids in between reach neither branch.
constexpr int FIRST_TEXT_ID = 70001;

// Builds the per-key or per-point variable name, for example "env" and 3 give "env_3";
// PointName::split takes such names apart again when a snapshot is captured or applied.
std::string indexed(const std::string& name, long index) {
  return name + "_" + std::to_string(index);
}

} // namespace

// Catches every failure of action so none leaves an event handler: ANTLR errors from the
// statements go only to the status line, while standard and unknown exceptions raise a warning
// box.
void BaseDialog::guarded(const std::function<void()>& action) {
  try {
    action();
  } catch (const antlr::ANTLRException& error) {
    showStatus(TextOfBytes(error.toString()));
  } catch (const std::exception& error) {
    showError(_("Invalid operation: ") + TextOfBytes(error.what()), _("Runtime error"));
  } catch (...) {
    showError(_("Invalid operation: unhandled error"), _("Fatal error"));
  }
}

void BaseDialog::showStatus(const wxString& message) {
  statusLine->show(_("--> ") + message);
  // Only an idle timer is started, so a new message does not restart a period that is already
  // running.
  if (statusTimer && !statusTimer->IsRunning())
    statusTimer->Start(STATUS_INTERVAL_MS);
}

void BaseDialog::showError(const wxString& message, const wxString& caption) {
  wxMessageBox(message, caption, wxOK | wxICON_WARNING, this);
}

void BaseDialog::runCallback(int id) { runStatements(machine->getCallback(id), false); }

// All statements of one run share one loop budget; with pause set, each statement is followed by a
// sleep of the communication delay from the preferences.
void BaseDialog::runStatements(const StatementList& statements, bool pause) {
  ASTWalker::LoopBudget budget;
  for (const RefMyAST& statement : statements) {
    walker.exec(statement, machine, false, budget);
    if (pause)
      wxMilliSleep(usableDelay(g_CommunicationPrefs));
  }
}

// The control id maps to a variable name, and that name maps to the machine's variable.
AbstractVariable* BaseDialog::controlVariable(int id) const {
  return machine->getVar(machine->getControlVar(id));
}

void BaseDialog::setVariable(const std::string& name, float value) const {
  machine->getVar(name)->set(value);
}

void BaseDialog::OnSlider(wxScrollEvent& event) {
  if (!machine)
    return;
  const int id = event.GetId();
  // The callback runs on the new value before the text box is updated.
  guarded([this, id] {
    wxRealSlider* slider = getSlider(id);
    const float value = slider->GetRealValue();
    controlVariable(id)->set(value);
    runCallback(id);
    wxTextCtrl* box = getTextCtrl(id);
    // The flag makes OnText ignore the text event that SetValue raises, so the callback does not
    // run a second time.
    updating = true;
    box->SetValue(wxString::Format("%f", static_cast<double>(value)));
    updating = false;
  });
}

void BaseDialog::OnText(wxCommandEvent& event) {
  if (updating || !machine)
    return;
  const int id = controlIdOf(event);
  const wxString text = event.GetString();
  // The three signature boxes are handled before the id checks below, so they never reach the
  // slider or text branches.
  guarded([this, id, &text] {
    switch (id) {
    case ID_SIGNATURE:
    case ID_USER_PARAM_0:
    case ID_USER_PARAM_1:
    case ID_USER_PARAM_2:
      onSignatureText(id, text);
      return;
    default:
      break;
    }
    if (id <= 0)
      return;
    if (id <= LAST_SLIDER_ID) {
      onSliderText(id, text);
    } else if (id >= FIRST_TEXT_ID) {
      // atof gives 0 for text that is not a number, so such text stores 0 and still runs the
      // callback.
      controlVariable(id)->set(static_cast<float>(std::atof(text.utf8_str())));
      runCallback(id);
    }
  });
}

void BaseDialog::onSignatureText(int id, const wxString& text) {
  // Non-numeric text becomes 0; for the user boxes, the offset from ID_USER_PARAM_0 picks the
  // parameter.
  const long value = std::atol(text.utf8_str());
  if (id == ID_SIGNATURE)
    machine->signature = value;
  else
    machine->user(id - ID_USER_PARAM_0, value);
}

void BaseDialog::onSliderText(int id, const wxString& text) {
  AbstractVariable* variable = controlVariable(id);
  const float value = static_cast<float>(std::atof(text.utf8_str()));
  wxRealSlider* slider = getSlider(id);
  // The negated test also drops NaN; a value outside the slider's range changes neither the
  // variable nor the slider, and no callback runs.
  if (!(slider->GetRealMin() <= value && value <= slider->GetRealMax()))
    return;
  variable->set(value);
  runCallback(id);
  slider->SetRealValue(value);
}

void BaseDialog::OnCombo(wxCommandEvent& event) {
  const int id = controlIdOf(event);
  if (!machine)
    return;
  if (id == ID_SNAPSHOT_COMBO) {
    onSnapshotChoice();
    return;
  }
  const int selection = event.GetInt();
  guarded([this, id, selection] {
    // The selected entry's index is stored as the variable's value.
    controlVariable(id)->set(static_cast<float>(selection));
    runCallback(id);
  });
}

void BaseDialog::OnButton(wxCommandEvent& event) {
  if (!machine)
    return;
  const int id = controlIdOf(event);
  if (id == ID_SNAPSHOT_CLOSE) {
    CloseGUI();
    return;
  }
  // Every id from ID_SNAPSHOT_ADD through ID_SNAPSHOT_RENAME is handled as a snapshot command and
  // runs no callback.
  if (id >= ID_SNAPSHOT_ADD && id <= ID_SNAPSHOT_RENAME) {
    onSnapshotCommand(id);
    return;
  }
  guarded([this, id] { runCallback(id); });
}

void BaseDialog::OnMyKeyboardDrag(wxCommandEvent& event) {
  if (!machine)
    return;
  const int id = event.GetId();
  const int key = event.GetInt();
  guarded([this, id, key] {
    const StatementList statements = machine->getCallback(id);
    wxKeyboard* keyboard = getKeyboard(id);
    const std::string name = machine->getControlVar(id);
    // With control variable "kb" and key 60, kb_current becomes 60 and kb_60 takes the key's
    // value; only the dragged key is written.
    setVariable(name + "_current", static_cast<float>(key));
    setVariable(indexed(name, key), keyboard->GetValue(static_cast<unsigned char>(key)));
    runStatements(statements, false);
  });
}

void BaseDialog::OnMyKeyboardRefresh(wxCommandEvent& event) {
  if (!machine)
    return;
  const int id = event.GetId();
  const int key = event.GetInt();
  guarded([this, id, key] {
    // Refresh statements are stored under the keyboard's id plus KEYBOARD_REFRESH_OFFSET, apart
    // from the drag callback.
    const StatementList statements = machine->getCallback(id + KEYBOARD_REFRESH_OFFSET);
    wxKeyboard* keyboard = getKeyboard(id);
    const int keys = keyboard->GetPanel()->GetModel().numKeys();
    const std::string name = machine->getControlVar(id);
    setVariable(name + "_current", static_cast<float>(key));
    // Every key of the model is written, not only the refreshed one.
    for (int k = 0; k < keys; ++k)
      setVariable(indexed(name, k), keyboard->GetValue(static_cast<unsigned char>(k)));
    runStatements(statements, true);
  });
}

void BaseDialog::OnMyEnvelopeRefresh(wxCommandEvent& event) {
  if (!machine)
    return;
  const int id = event.GetId();
  const int point = event.GetInt();
  guarded([this, id, point] {
    const StatementList statements = machine->getCallback(id);
    wxEnvelope* envelope = getEnvelope(id);
    const int segments = static_cast<int>(envelope->GetSegments());
    const std::string name = machine->getControlVar(id);
    std::vector<float> levels;
    std::vector<unsigned> times;
    envelope->GetValues(levels, times);
    setVariable(name + "_current", static_cast<float>(point));
    // Levels and times interleave: with 2 segments, indices 0 to 4 give level 0, time 0, level 1,
    // time 1 and level 2; at() throws if the widget returns fewer values, and guarded reports it.
    for (int i = 0; i <= 2 * segments; ++i) {
      const size_t n = static_cast<size_t>(i / 2);
      const float value = i % 2 == 0 ? levels.at(n) : static_cast<float>(times.at(n));
      setVariable(indexed(name, i), value);
    }
    runStatements(statements, true);
  });
}
