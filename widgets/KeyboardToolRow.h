#pragma once

#include "KeyboardModel.h"

#include <optional>
#include <string>

// What the keyboard control shows and does after one of its tool-row
// operations: new texts (unset ones stay), a repaint, a change event.
struct KeyboardToolUpdate {
  enum class Refresh {
    None,
    FromControl, // the control posts the whole-curve change event
    FromEditor   // the editor posts it
  };
  std::optional<std::string> minText;
  std::optional<std::string> maxText;
  std::optional<std::string> stepText;
  std::optional<std::string> valueText;
  std::optional<std::string> noteText;
  std::optional<std::string> breakText;
  bool repaint = false;
  Refresh refresh = Refresh::None;
};

// The rules of the keyboard control's tool row (range, step and value fields,
// presets) applied to the editor's model.
class KeyboardToolRow {
public:
  enum Preset { MINIMUM, MIDDLE, MAXIMUM, RAMP_IN, RAMP_OUT, PRESET_COUNT };

  explicit KeyboardToolRow(KeyboardModel& model) : m_model(model) {}

  // Every field and label as the model now stands.
  KeyboardToolUpdate AllTexts() const;
  KeyboardToolUpdate OnStepChanged(const std::string& text);
  KeyboardToolUpdate OnMinChanged(const std::string& text, bool lock);
  KeyboardToolUpdate OnMaxChanged(const std::string& text, bool lock);
  // Sets the selected breakpoint; a value at or beyond a range end moves it.
  KeyboardToolUpdate OnValChanged(const std::string& text, bool lock);

  // The two breakpoints of a preset (the second key is the key count, which
  // the editor corrects to the last key); false for an unknown preset.
  bool PresetBreakpoints(int preset, unsigned char keys[2], float values[2]) const;
  // The texts and event once a preset replaced the curve.
  KeyboardToolUpdate AfterPreset() const;

  static std::string LockLabel(bool pressed) { return pressed ? "ON" : "OFF"; }

private:
  enum class End { MIN, MAX };
  KeyboardToolUpdate OnEndChanged(End end, const std::string& text, bool lock, int shownKey);
  KeyboardToolUpdate OnValBeyondEnd(End end, int key, double value, bool lock);

  KeyboardModel& m_model;
};
