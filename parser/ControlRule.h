#pragma once

#include "MyAST.h"
#include "StatusValue.h"

#include <antlr/TokenRefCount.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class GUIParameters;
class VirtualMachine;
class wxSizer;

// The actions of one control of a frame: checks, the id limit, the id
// binding and the variables before the control's code block; widgets,
// layout, statements and registration with the panel after it. Errors are
// compile errors at the control's name (at the label for a button).
class ControlRule {
public:
  // One kind's block of ids: the last id it holds and the plural of its
  // limit message.
  struct IdBlock {
    int last;
    const char* kinds;
  };
  static const IdBlock SLIDERS, BUTTONS, COMBOS, KEYBOARDS, ENVELOPES, TEXTS;
  static constexpr int BLOCK_SIZE = 10000;

  ControlRule(GUIParameters* parameters, VirtualMachine* machine);

  // Throws the block's limit error at at when id lies past the block.
  static void checkLimit(int id, const IdBlock& block, const antlr::RefToken& at);

  // ("hslider" | "vslider") label "id" name range "=" default
  void declareSlider(const antlr::RefToken& name, int id, std::pair<float, float> bounds,
                     float initial);
  void buildSlider(bool horizontal, const std::string& label, const StatementList& statements);

  // "button" label
  void buildButton(const antlr::RefToken& label, int id, const StatementList& statements);

  // "text" label "id" name range "=" default: the range only sizes the box.
  void declareText(const antlr::RefToken& name, int id, std::pair<float, float> bounds,
                   float initial);
  void buildText(const std::string& label, const StatementList& statements);

  // "combo" label "id" name items "=" default
  void declareCombo(const antlr::RefToken& name, int id, const std::vector<std::string>& items,
                    long initial);
  void buildCombo(const std::string& label, const StatementList& statements);

  // "keyboard" label "id" name range "base" B "notes" K: checked as soon as
  // K is read, then the root name and name_current are declared.
  void declareKeyboard(const antlr::RefToken& name, int id, std::pair<float, float> bounds,
                       const antlr::RefToken& base, const antlr::RefToken& notes);
  void buildKeyboard(const std::string& label, std::vector<long> keys,
                     const std::vector<float>& values, const StatementList& statements,
                     const StatementList& refresh);

  // "envelope" label "id" name segments "=" S: the segment count is checked
  // as soon as S is read, the sustain point after the id binding.
  void declareEnvelope(const antlr::RefToken& name, int id, const std::vector<float>& levels,
                       const antlr::RefToken& sustain);
  void buildEnvelope(const std::string& label, const std::vector<float>& levels,
                     const std::vector<long>& times, const StatementList& statements);

private:
  void bind(const IdBlock& block);
  void addStatus(const std::string& variable, float value, enum subType type, bool marked = false);
  void addRoot(long size);
  // A box sizer holding the label's static text when the label is not empty;
  // owned by the caller until it is added to the current sizer.
  std::unique_ptr<wxSizer> labelledBox(bool vertical, const std::string& label) const;
  wxSizer* currentSizer() const;

  GUIParameters* parameters;
  VirtualMachine* machine;
  antlr::RefToken name; // the control's name: where errors are reported
  int id = 0;           // the control's id
  float initial = 0.0f; // the control's first value
  std::pair<float, float> bounds{0.0f, 0.0f};
  long notes = 0;                 // keys of a keyboard
  long baseNote = 0;              // first MIDI note of a keyboard
  long sustain = 0;               // sustain point of an envelope
  std::vector<std::string> items; // a combo box's items, as written
};
