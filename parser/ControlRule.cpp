/*
 * Builds the panel controls and their machine variables in two steps per control kind. A declare
 * step checks the source values, binds the name to the control id and adds status and root
 * variables. A build step creates the widget, adds it to the innermost sizer and registers the
 * callback statements and the widget with machine and dialog. The declare step stores name, id,
 * bounds, initial and the kind's extras in members that the matching build step reads, so each
 * build must follow the declare of the same control. Buttons only have a build step.
 */
#include "ControlRule.h"

#include "BaseDialog.h"
#include "CompileError.h"
#include "DataTable.h"
#include "GUIParameters.h"
#include "NumberText.h"
#include "NumberToken.h"
#include "PreferenceRecords.h"
#include "RootVariable.h"
#include "ValueBox.h"
#include "VirtualMachine.h"
#include "VorlaControlParser.hpp"
#include "WindowId.h"
#include "wxEnvelope.h"
#include "wxKeyboard.h"
#include "wxRealSlider.h"

#include <antlr/Token.hpp>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <stdexcept>

namespace {

// Keyboard limits: the base note lies in 21..60 and there are at least 12 notes, with base plus
// notes at most 109. A base of 60 therefore allows at most 49 notes.
constexpr int LOWEST_BASE_NOTE = 21;
constexpr int HIGHEST_BASE_NOTE = 60;
constexpr int FEWEST_NOTES = 12;
constexpr int NOTE_LIMIT = 109; // base + notes may not exceed it
// Up to 9 levels, that is up to 8 segments between them, as the error message says.
constexpr std::size_t MOST_LEVELS = 9;
constexpr float KEYBOARD_STEP = 0.01f;
constexpr int TEXT_BOX_WIDTH = 80; // at least

// Item flags of the control layouts.
constexpr int CENTRED = wxALL | wxALIGN_CENTER;
constexpr int CENTRED_EXPAND = wxEXPAND | wxALL | wxALIGN_CENTER;
constexpr int FILLING = wxEXPAND | wxALL;

std::string quoted(const std::string& text) { return VorlaControlParser::trim(text, "\""); }

} // namespace

// Each number is the highest id of its kind. With the starting counters set by prepareParser,
// sliders take 1..10000, buttons 20001..30000 and texts 70001..80000.
const ControlRule::IdBlock ControlRule::SLIDERS{10000, "sliders"};
const ControlRule::IdBlock ControlRule::BUTTONS{30000, "buttons"};
const ControlRule::IdBlock ControlRule::COMBOS{40000, "combos"};
const ControlRule::IdBlock ControlRule::KEYBOARDS{50000, "keyboards"};
const ControlRule::IdBlock ControlRule::ENVELOPES{70000, "envelopes"};
const ControlRule::IdBlock ControlRule::TEXTS{80000, "texts"};

ControlRule::ControlRule(GUIParameters* parameters_, VirtualMachine* machine_)
    : parameters(parameters_), machine(machine_) {
  // The layouts combine alignment with expansion, and vertical alignment
  // inside vertical boxes; the toolkit's sizer checks would refuse both.
  wxSizerFlags::DisableConsistencyChecks();
}

void ControlRule::checkLimit(int controlId, const IdBlock& block, const antlr::RefToken& at) {
  // An id over its block's highest value is reported at the token at, naming the kind.
  if (controlId > block.last)
    throw CompileError(at, std::string("too many ") + block.kinds + " requested; max is " +
                               std::to_string(BLOCK_SIZE));
}

// A runtime_error from addControlVar is rethrown as a CompileError at the name token, so it
// carries the source position.
void ControlRule::bind(const IdBlock& block) {
  checkLimit(id, block, name);
  try {
    machine->addControlVar(id, name->getText());
  } catch (const std::runtime_error& error) {
    throw CompileError(name, error.what());
  }
}

void ControlRule::addStatus(const std::string& variable, float value, enum subType type,
                            bool marked) {
  // The status variable records the control id, which ties the variable to its control.
  auto status = std::make_unique<StatusValue>(variable, value, type, static_cast<unsigned>(id));
  status->marked = marked;
  dataTable::addVariable(*machine, name, std::move(status));
}

void ControlRule::addRoot(long size) {
  dataTable::addVariable(*machine, name, std::make_unique<RootVariable>(name->getText(), size));
}

wxSizer* ControlRule::currentSizer() const { return parameters->sizers.top(); }

std::unique_ptr<wxSizer> ControlRule::labelledBox(bool vertical, const std::string& label) const {
  auto box = std::make_unique<wxBoxSizer>(vertical ? wxVERTICAL : wxHORIZONTAL);
  // With an empty label no text item is added, and the box holds only what the caller adds.
  if (!label.empty()) {
    auto* text = new wxStaticText(parameters->parent, wxID_ANY, wxString::FromUTF8(label),
                                  wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE,
                                  "staticText"); // owned by the page
    box->Add(text, 0, CENTRED, 5);
  }
  return box;
}

// --- Slider ---------------------------------------------------------------

void ControlRule::declareSlider(const antlr::RefToken& name_, int id_,
                                std::pair<float, float> bounds_, float initial_) {
  name = name_;
  id = id_;
  bounds = bounds_;
  initial = initial_;
  // Equal bounds pass. The initial value must lie within the bounds, both ends included.
  if (bounds.first > bounds.second)
    throw CompileError(name, "invalid range specified");
  if (initial < bounds.first || initial > bounds.second)
    throw CompileError(name, "invalid default value (out of range)" + numtext::general(initial));
  bind(SLIDERS);
  addStatus(name->getText(), initial, SUBTYPE_SLIDER);
}

void ControlRule::buildSlider(bool horizontal, const std::string& label,
                              const StatementList& statements) {
  wxWindow* parent = parameters->parent;
  auto* slider = new wxRealSlider(
      parent, id, initial, bounds.first, bounds.second, wxDefaultPosition, wxDefaultSize,
      (horizontal ? wxSL_HORIZONTAL : wxSL_VERTICAL) | wxSL_AUTOTICKS | wxSL_BOTH,
      wxString::FromUTF8(label)); // owned by the page
  wxTextCtrl* valueBox =
      newValueBox(parent, id, wxString::Format("%g", static_cast<double>(initial)), bounds.first,
                  bounds.second, usableSliderTextSize(g_EditorPrefs), wxTE_PROCESS_ENTER);
  // A horizontal slider stacks label, slider and value box vertically; a vertical slider puts them
  // side by side.
  std::unique_ptr<wxSizer> box = labelledBox(!horizontal, label);
  box->Add(slider->GetBaseClass(), 1, CENTRED, 0);
  box->Add(valueBox, 0, CENTRED, 5);
  // Add hands the box to the sizer, which owns it from then on. The unique_ptr holds it only until
  // that point.
  currentSizer()->Add(box.release(), 1, FILLING, 0);

  // The callback uses the same id the control variable was bound to in declareSlider.
  machine->addCallback(id, statements);
  parameters->dialog->addSlider(id, slider);
  parameters->dialog->addTextCtrl(id, valueBox);
}

// --- Button ---------------------------------------------------------------

void ControlRule::buildButton(const antlr::RefToken& label, int id_,
                              const StatementList& statements) {
  name = label;
  id = id_;
  // A button binds no variable, so its id is checked here rather than in bind.
  checkLimit(id, BUTTONS, label);
  auto* button = new wxButton(parameters->parent, toolkitWindowId(id),
                              wxString::FromUTF8(quoted(label->getText())), wxDefaultPosition,
                              wxDefaultSize, 0, wxDefaultValidator, "button"); // owned by the page
  currentSizer()->Add(button, 0, wxALL, 5);
  machine->addCallback(id, statements);
}

// --- Text box -------------------------------------------------------------

void ControlRule::declareText(const antlr::RefToken& name_, int id_,
                              std::pair<float, float> bounds_, float initial_) {
  name = name_;
  id = id_;
  bounds = bounds_;
  initial = initial_;
  bind(TEXTS);
  addStatus(name->getText(), initial, SUBTYPE_TEXT);
}

void ControlRule::buildText(const std::string& label, const StatementList& statements) {
  wxTextCtrl* text =
      newValueBox(parameters->parent, id, wxString::Format("%f", static_cast<double>(initial)),
                  bounds.first, bounds.second, TEXT_BOX_WIDTH, wxTE_PROCESS_ENTER | wxTE_RIGHT);
  std::unique_ptr<wxSizer> box = labelledBox(false, label);
  box->Add(text, 0, CENTRED, 5);
  currentSizer()->Add(box.release(), 0, wxALL, 5);

  machine->addCallback(id, statements);
  parameters->dialog->addTextCtrl(id, text);
}

// --- Combo box ------------------------------------------------------------

void ControlRule::declareCombo(const antlr::RefToken& name_, int id_,
                               const std::vector<std::string>& items_, long initial_) {
  name = name_;
  id = id_;
  items = items_;
  // The index is kept in the shared float member. The check runs after bind and accepts 0 to
  // items-1, so 3 items allow 0, 1 or 2.
  initial = static_cast<float>(initial_);
  bind(COMBOS);
  if (initial_ < 0 || initial_ >= static_cast<long>(items.size()))
    throw CompileError(name, "invalid default value (out of range)" + numtext::integer(initial_));
  addStatus(name->getText(), initial, SUBTYPE_COMBO);
}

void ControlRule::buildCombo(const std::string& label, const StatementList& statements) {
  auto* combo = new wxComboBox(parameters->parent, toolkitWindowId(id), wxString::FromUTF8(label),
                               wxDefaultPosition, wxDefaultSize, wxArrayString(),
                               wxCB_READONLY | wxCB_DROPDOWN, wxDefaultValidator,
                               "comboBox"); // owned by the page
  currentSizer()->Add(combo, 0, wxALL, 5);
  for (const std::string& item : items)
    combo->Append(wxString::FromUTF8(quoted(item)));
  // The default item is selected from the index checked in declareCombo.
  combo->SetSelection(static_cast<int>(initial));

  machine->addCallback(id, statements);
  parameters->dialog->addCombo(id, combo);
}

// --- Keyboard -------------------------------------------------------------

void ControlRule::declareKeyboard(const antlr::RefToken& name_, int id_,
                                  std::pair<float, float> bounds_, const antlr::RefToken& base,
                                  const antlr::RefToken& notes_) {
  name = name_;
  id = id_;
  bounds = bounds_;
  baseNote = numberToken::toInteger(base);
  notes = numberToken::toInteger(notes_);
  if (bounds.first > bounds.second)
    throw CompileError(name, "invalid range specified");
  if (baseNote < LOWEST_BASE_NOTE || baseNote > HIGHEST_BASE_NOTE)
    throw CompileError(name, "invalid base note specified " + numtext::integer(baseNote));
  // The most notes allowed shrinks as the base rises: with base 21, 12..88 notes pass.
  if (notes < FEWEST_NOTES || notes > NOTE_LIMIT - baseNote)
    throw CompileError(name, "invalid number of notes specified " + numtext::integer(notes));
  bind(KEYBOARDS);
  // The root variable holds one slot per note. A separate "_current" status starts at 0.
  addRoot(notes);
  addStatus(name->getText() + "_current", 0.0f, SUBTYPE_KEYBOARD);
}

void ControlRule::buildKeyboard(const std::string& label, std::vector<long> keys,
                                const std::vector<float>& values, const StatementList& statements,
                                const StatementList& refresh) {
  std::unique_ptr<wxSizer> box = labelledBox(true, label);
  for (std::size_t pair = 0; pair < keys.size(); ++pair) {
    // A breakpoint key may be 0..notes inclusive. Because notes is at most 88, each key fits the
    // unsigned char array below.
    if (keys[pair] < 0 || keys[pair] > notes)
      throw CompileError(name, "invalid breakpoint specified " + numtext::integer(keys[pair]));
    if (values[pair] < bounds.first || values[pair] > bounds.second)
      throw CompileError(name, "value out of range " + numtext::general(values[pair]));
  }
  std::vector<unsigned char> keyArray(keys.begin(), keys.end());
  std::vector<float> valueArray(values);
  auto* keyboard =
      new wxKeyboard(parameters->parent, id, wxDefaultPosition, wxDefaultSize, 0,
                     static_cast<unsigned char>(notes), static_cast<unsigned char>(baseNote),
                     bounds.first, bounds.second, KEYBOARD_STEP, keyArray.size(), keyArray.data(),
                     valueArray.data()); // owned by the page
  // One status variable per key, named name_0 to name_(notes-1), holds the keyboard's value for
  // that key. It is marked when the key is a breakpoint: 12 notes give k_0..k_11 for a keyboard k.
  for (long key = 0; key < notes; ++key) {
    const auto index = static_cast<unsigned char>(key);
    const bool marked = std::find(keyArray.begin(), keyArray.end(), index) != keyArray.end();
    addStatus(name->getText() + "_" + std::to_string(key), keyboard->GetValue(index),
              SUBTYPE_KEYBOARD, marked);
  }
  box->Add(keyboard, 1, CENTRED_EXPAND, 0);
  currentSizer()->Add(box.release(), 1, FILLING, 0);

  machine->addCallback(id, statements);
  // The refresh statements get their own callback id, offset from the keyboard's id, apart from
  // its main callback.
  machine->addCallback(id + KEYBOARD_REFRESH_OFFSET, refresh);
  parameters->dialog->addKeyboard(id, keyboard);
}

// --- Envelope -------------------------------------------------------------

void ControlRule::declareEnvelope(const antlr::RefToken& name_, int id_,
                                  const std::vector<float>& levels,
                                  const antlr::RefToken& sustain_) {
  name = name_;
  id = id_;
  if (levels.size() > MOST_LEVELS)
    throw CompileError(name, "max 8 segments allowed");
  bind(ENVELOPES);
  sustain = numberToken::toInteger(sustain_);
  // The sustain index must name an existing level: 3 levels allow 0, 1 or 2.
  if (sustain >= static_cast<long>(levels.size()))
    throw CompileError(name, "invalid sustain value " + numtext::integer(sustain));
  // The root holds n levels interleaved with the n-1 times between them, so 4 levels need 7 slots.
  addRoot(static_cast<long>(2 * levels.size() - 1));
  addStatus(name->getText() + "_current", 0.0f, SUBTYPE_ENVELOPE);
}

void ControlRule::buildEnvelope(const std::string& label, const std::vector<float>& levels,
                                const std::vector<long>& times, const StatementList& statements) {
  std::unique_ptr<wxSizer> box = labelledBox(true, label);
  const std::vector<unsigned int> durations(times.begin(), times.end());
  auto* envelope = new wxEnvelope(parameters->parent, id, wxDefaultPosition, wxDefaultSize, 0,
                                  static_cast<unsigned char>(durations.size()),
                                  static_cast<unsigned char>(sustain), levels.data(),
                                  durations.data()); // owned by the page
  // Even points are levels and odd points are durations: point 4 is levels[2] and point 3 is
  // durations[1]. Each point becomes a status variable named name_point.
  for (std::size_t point = 0; point < levels.size() + times.size(); ++point) {
    const float value =
        point % 2 == 0 ? levels[point / 2] : static_cast<float>(durations[(point - 1) / 2]);
    addStatus(name->getText() + "_" + std::to_string(point), value, SUBTYPE_ENVELOPE);
  }
  box->Add(envelope, 1, CENTRED_EXPAND, 0);
  currentSizer()->Add(box.release(), 1, FILLING, 0);

  machine->addCallback(id, statements);
  parameters->dialog->addEnvelope(id, envelope);
}
