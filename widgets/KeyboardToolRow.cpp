/*
 * Joins the tool row's fields to the model. Each handler parses the field's text, changes the
 * model and returns a KeyboardToolUpdate naming the texts to show, whether to repaint and which
 * change event to post. Min and max edits go through OnEndChanged. A value typed at or past an end
 * goes through OnValBeyondEnd, which moves that end. Presets fill two-entry arrays for the caller
 * to pass to the model, and AfterPreset then refreshes every text.
 */
#include "KeyboardToolRow.h"

#include "KeyboardText.h"

#include <algorithm>

using KeyboardText::fixed7;

KeyboardToolUpdate KeyboardToolRow::AllTexts() const {
  KeyboardToolUpdate update;
  update.minText = fixed7(m_model.minValue());
  update.maxText = fixed7(m_model.maxValue());
  update.stepText = fixed7(m_model.step());
  update.valueText = fixed7(m_model.keyValue(m_model.currentKey()));
  update.noteText = m_model.MidiToNote(m_model.currentKey());
  update.breakText =
      KeyboardText::breakpointLabel(m_model.currentBreakpoint() + 1, m_model.numBreakpoints());
  return update;
}

KeyboardToolUpdate KeyboardToolRow::OnStepChanged(const std::string& text) {
  // Unreadable text keeps the step, but the field is still rewritten with the step in use. With
  // range 10, the text "100" shows 5.0000000.
  if (const auto number = KeyboardText::parseWhole(text))
    m_model.SetStep(m_model.LimitStep(*number));
  KeyboardToolUpdate update;
  update.stepText = fixed7(m_model.step());
  return update;
}

KeyboardToolUpdate KeyboardToolRow::OnMinChanged(const std::string& text, bool lock) {
  return OnEndChanged(End::MIN, text, lock, m_model.currentKey());
}

KeyboardToolUpdate KeyboardToolRow::OnMaxChanged(const std::string& text, bool lock) {
  return OnEndChanged(End::MAX, text, lock, m_model.currentKey());
}

KeyboardToolUpdate KeyboardToolRow::OnEndChanged(End end, const std::string& text, bool lock,
                                                 int shownKey) {
  KeyboardToolUpdate update;
  const auto number = KeyboardText::parseWhole(text);
  // Unreadable text changes nothing and returns an empty update.
  if (!number)
    return update;
  if (end == End::MIN) {
    m_model.SetMinChanged(*number, lock);
    update.minText = fixed7(m_model.minValue());
  } else {
    m_model.SetMaxChanged(*number, lock);
    update.maxText = fixed7(m_model.maxValue());
  }
  // A narrower range may leave the step above half of it: range 1 with step 0.8 gets 0.5.
  m_model.SetStep(m_model.LimitStep(m_model.step()));
  // The step may have moved with the range: show the one in use.
  update.stepText = fixed7(m_model.step());
  update.valueText = fixed7(m_model.keyValue(shownKey));
  update.repaint = true;
  update.refresh = KeyboardToolUpdate::Refresh::FromControl;
  return update;
}

KeyboardToolUpdate KeyboardToolRow::OnValChanged(const std::string& text, bool lock) {
  // Value edits act on the selected breakpoint, not the current key. Text that does not start with
  // a number reads as 0 and goes through the same checks.
  const int key = m_model.ActualBreakToNote();
  const double value = KeyboardText::parseLeading(text);
  // A value equal to an end also takes the end path.
  if (value >= m_model.maxValue())
    return OnValBeyondEnd(End::MAX, key, value, lock);
  if (value <= m_model.minValue())
    return OnValBeyondEnd(End::MIN, key, value, lock);
  m_model.SetKeyValue(key, value);
  m_model.CalculateInterpVals();
  KeyboardToolUpdate update;
  update.repaint = true;
  update.refresh = KeyboardToolUpdate::Refresh::FromEditor;
  return update;
}

// The range end takes the value as "%g" shows it. Locked, only the selected
// breakpoint moves; released, the curve stretches with the range first.
KeyboardToolUpdate KeyboardToolRow::OnValBeyondEnd(End end, int key, double value, bool lock) {
  // "%g" keeps six significant digits, so 12.3456789 shows as "12.3457".
  const std::string shown = KeyboardText::general(value);
  if (lock) {
    // The value is set first, so the locked SetMinChanged or SetMaxChanged keeps it, clamped into
    // the new range, and interpolates.
    m_model.SetKeyValue(key, value);
    return OnEndChanged(end, shown, lock, key);
  }
  // Unlocked, the stretch moves the key's old value too, so its new value is set only afterwards.
  KeyboardToolUpdate update = OnEndChanged(end, shown, lock, key);
  // The "%g" text may round past the value; keep the key inside the new range.
  m_model.SetKeyValue(key, std::clamp(value, m_model.minValue(), m_model.maxValue()));
  update.valueText = shown;
  m_model.CalculateInterpVals();
  return update;
}

bool KeyboardToolRow::PresetBreakpoints(int preset, unsigned char keys[2], float values[2]) const {
  const auto minimum = static_cast<float>(m_model.minValue());
  const auto maximum = static_cast<float>(m_model.maxValue());
  const auto middle =
      static_cast<float>(m_model.minValue() + (m_model.maxValue() - m_model.minValue()) * 0.5);
  switch (preset) {
  case MINIMUM:
    values[0] = values[1] = minimum;
    break;
  case MIDDLE:
    values[0] = values[1] = middle;
    break;
  case MAXIMUM:
    values[0] = values[1] = maximum;
    break;
  case RAMP_IN:
    values[0] = minimum;
    values[1] = maximum;
    break;
  case RAMP_OUT:
    values[0] = maximum;
    values[1] = minimum;
    break;
  default:
    // An unknown preset leaves both arrays untouched.
    return false;
  }
  keys[0] = 0;
  // This is one past the last key; TakeBreakpoints turns it into the last key, so 24 becomes 23.
  keys[1] = static_cast<unsigned char>(m_model.numKeys());
  return true;
}

KeyboardToolUpdate KeyboardToolRow::AfterPreset() const {
  KeyboardToolUpdate update = AllTexts();
  update.repaint = true;
  update.refresh = KeyboardToolUpdate::Refresh::FromControl;
  return update;
}
