/*
 * Keeps one value per key and a flag for each breakpoint. Callers set breakpoint values directly
 * and must call CalculateInterpVals to fill the keys between breakpoints with straight lines. The
 * constructor and SetValues both go through TakeBreakpoints, which clamps the caller's arrays,
 * makes both end keys breakpoints and interpolates. The range and step bound every edit, and
 * PointToNote and ValToPoint map between window points and key values. The current key and the
 * current breakpoint ordinal are plain state that the input code sets and reads.
 */
#include "KeyboardModel.h"

#include <algorithm>
#include <cmath>

namespace {

// Each name is two characters, so natural and sharp names have the same width.
const char* const strNotes[12] = {"C ", "C#", "D ", "D#", "E ", "F ",
                                  "F#", "G ", "G#", "A ", "A#", "B "};

constexpr int LOWEST_NOTE = 21;
constexpr int HIGHEST_FIRST_NOTE = 60;
constexpr int MIN_KEYS = 12;
constexpr int NOTES_END = 109; // one past the highest note

} // namespace

// The step comes from the ends as given: 0 to 10 gives 0.01, while a reversed pair gives a
// negative quotient and so STEP_MIN. For a reversed pair, 5 and 2 give a maximum of 10, while -3
// and -5 give a maximum of -3 and a zero range.
KeyboardModel::KeyboardModel(int numKeys, int firstNote, double minimum, double maximum,
                             std::size_t count, unsigned char* keys, float* values)
    : m_firstNote(std::clamp(firstNote, LOWEST_NOTE, HIGHEST_FIRST_NOTE)), m_minValue(minimum),
      // A reversed range falls back to twice the minimum, but never below it.
      m_maxValue(minimum > maximum ? std::max(2 * minimum, minimum) : maximum),
      m_step(std::max((maximum - minimum) / STEPS, STEP_MIN)) {
  // A first note of 60 allows 12 to 49 keys.
  const int keyCount = std::clamp(numKeys, MIN_KEYS, NOTES_END - m_firstNote);
  m_keyValues.assign(static_cast<std::size_t>(keyCount), 0.0);
  m_breakpoints.assign(static_cast<std::size_t>(keyCount), 0);
  TakeBreakpoints(keys != nullptr && values != nullptr ? count : 0, keys, values);
}

// The range only widens to take in the new values, before TakeBreakpoints clamps them, so no value
// is clamped here.
void KeyboardModel::SetValues(std::size_t count, unsigned char* keys, float* values) {
  ClearBreakpoints();
  if (keys == nullptr || values == nullptr)
    count = 0;
  for (std::size_t i = 0; i < count; ++i) {
    m_minValue = std::min(m_minValue, static_cast<double>(values[i]));
    m_maxValue = std::max(m_maxValue, static_cast<double>(values[i]));
  }
  if (count != 0) {
    // When new values are given, the step is held between range / 100000 and half the range: range
    // 10 and step 8 give 5.
    if (m_step > range() * 0.5)
      m_step = range() * 0.5;
    else if (m_step < range() / 100000)
      m_step = range() / 100000;
  }
  TakeBreakpoints(count, keys, values);
}

void KeyboardModel::ClearBreakpoints() {
  std::fill(m_keyValues.begin(), m_keyValues.end(), 0.0);
  std::fill(m_breakpoints.begin(), m_breakpoints.end(), 0);
  m_currentKey = 0;
  m_currentBreakpoint = 0;
  m_numBreakpoints = 0;
}

// A key past the end is written back as the last key, so 100 becomes 23 on 24 keys, and
// out-of-range values are written back clamped. The first entry for a key wins, and end keys not
// given get the minimum value.
void KeyboardModel::TakeBreakpoints(std::size_t count, unsigned char* keys, float* values) {
  const int last = numKeys() - 1;
  for (std::size_t i = 0; i < count; ++i) {
    const int key = std::min(static_cast<int>(keys[i]), last);
    keys[i] = static_cast<unsigned char>(key);
    const double value = std::clamp(static_cast<double>(values[i]), m_minValue, m_maxValue);
    if (value != static_cast<double>(values[i]))
      values[i] = static_cast<float>(value);
    if (!isBreakpoint(key))
      AddBreakpoint(key, value);
  }
  if (!isBreakpoint(0))
    AddBreakpoint(0, m_minValue);
  if (!isBreakpoint(last))
    AddBreakpoint(last, m_minValue);
  CalculateInterpVals();
}

// Walks from key 0 through consecutive breakpoints, so key 0 must be one. With key 0 at 0 and key
// 4 at 1, keys 1 to 3 get 0.25, 0.5 and 0.75.
void KeyboardModel::CalculateInterpVals() {
  const int last = numKeys() - 1;
  int a = 0;
  while (a < last) {
    const int b = NextBreakpoint(a);
    if (b == a)
      break;
    const double va = keyValue(a);
    const double vb = keyValue(b);
    for (int k = a + 1; k < b; ++k)
      m_keyValues[static_cast<std::size_t>(k)] =
          va + (vb - va) * static_cast<double>(k - a) / static_cast<double>(b - a);
    a = b;
  }
}

void KeyboardModel::SetMinChanged(double minimum, bool lock) {
  // The new minimum stays at least two steps below the maximum.
  const double newMin = std::min(minimum, m_maxValue - 2 * m_step);
  if (lock) {
    for (int k = 0; k < numKeys(); ++k)
      if (isBreakpoint(k) && keyValue(k) < newMin)
        SetKeyValue(k, newMin);
    m_minValue = newMin;
    CalculateInterpVals();
    return;
  }
  // A zero range has nothing to stretch: every key already sits on both ends.
  if (range() != 0) {
    // Keeps the maximum fixed and maps the old minimum onto the new one. With max 10, min 0 and
    // new min -10, the scale is 2 and a value of 5 becomes 0. Every key moves along the same line,
    // so no interpolation is needed.
    const double scale = (m_maxValue - newMin) / range();
    for (double& v : m_keyValues)
      v = m_maxValue - scale * (m_maxValue - v);
  }
  m_minValue = newMin;
}

void KeyboardModel::SetMaxChanged(double maximum, bool lock) {
  const double newMax = std::max(maximum, m_minValue + 2 * m_step);
  if (lock) {
    for (int k = 0; k < numKeys(); ++k)
      if (isBreakpoint(k) && keyValue(k) > newMax)
        SetKeyValue(k, newMax);
    m_maxValue = newMax;
    CalculateInterpVals();
    return;
  }
  if (range() != 0) {
    // The minimum stays fixed instead: with min 0, max 10 and new max 20, a value of 5 becomes 10.
    const double scale = (newMax - m_minValue) / range();
    for (double& v : m_keyValues)
      v = m_minValue + scale * (v - m_minValue);
  }
  m_maxValue = newMax;
}

// Counts breakpoints from the left until the ordinal matches.
int KeyboardModel::ActualBreakToNote() const {
  int ordinal = 0;
  for (int k = 0; k < numKeys(); ++k) {
    if (!isBreakpoint(k))
      continue;
    if (ordinal == m_currentBreakpoint)
      return k;
    ++ordinal;
  }
  return 0;
}

// First note 21 and key 0 give note 21, name index 9 and octave 0, so the result is "A 0".
std::string KeyboardModel::MidiToNote(int key) const {
  const int note = m_firstNote + key;
  return strNotes[note % 12] + std::to_string(note / 12 - 1);
}

float KeyboardModel::GetValue(unsigned char key) const {
  // A key past the last reads the last key's value.
  const int index = key == CURRENT_KEY ? m_currentKey : std::min<int>(key, numKeys() - 1);
  return static_cast<float>(keyValue(index));
}

bool KeyboardModel::PointToNote(long x, long y, const KeyboardView& view, int& key,
                                double& value) const {
  const double width = std::max(view.virtualWidth - 1, 1);
  const double height = std::max(view.virtualHeight - 1, 1);
  // With virtualWidth 1201 and 24 keys, x 600 and no scroll give column 12.
  const double column = static_cast<double>(x + view.scrollX) / width * numKeys();
  key = static_cast<int>(std::clamp(column, 0.0, static_cast<double>(numKeys() - 1)));
  // Height is counted up from the bottom of the virtual area, so the top gives the maximum.
  const double row = height - static_cast<double>(view.scrollY) - static_cast<double>(y);
  // The pointer may lie outside the window while a button is held.
  value = std::clamp(m_minValue + row / height * range(), m_minValue, m_maxValue);
  // A hit needs the pointer's value within 5% of the range of the breakpoint's value.
  return isBreakpoint(key) && std::fabs(value - keyValue(key)) < 0.05 * range();
}

void KeyboardModel::ValToPoint(int key, double value, int width, int height, int& x, int& y) const {
  // x lies at the middle of the key's column; y puts the maximum at 0 and the minimum at height -
  // 1.
  x = static_cast<int>(static_cast<double>(width) / numKeys() * (key + 0.5));
  // A zero range keeps every value at the bottom, where the minimum lies.
  const double fraction = range() != 0 ? (value - m_minValue) / range() : 0.0;
  y = static_cast<int>((1 - fraction) * (height - 1));
}

double KeyboardModel::LimitStep(double requested) const {
  double step = requested;
  // With range 10, a request of 8 becomes 5 and one of 0.001 becomes 0.01; a zero range ends at
  // STEP_MIN.
  if (requested > range() * 0.5)
    step = range() * 0.5;
  else if (requested < range() / STEPS)
    step = range() / STEPS;
  return std::max(step, STEP_MIN);
}

void KeyboardModel::SetKeyValue(int key, double value) {
  m_keyValues[static_cast<std::size_t>(key)] = value;
}

void KeyboardModel::AddBreakpoint(int key, double value) {
  // Counts up without looking at the flag, so callers check isBreakpoint first to keep
  // m_numBreakpoints right.
  m_breakpoints[static_cast<std::size_t>(key)] = 1;
  SetKeyValue(key, value);
  ++m_numBreakpoints;
}

void KeyboardModel::RemoveBreakpoint(int key) {
  // The key keeps its value until CalculateInterpVals overwrites it.
  m_breakpoints[static_cast<std::size_t>(key)] = 0;
  --m_numBreakpoints;
}

int KeyboardModel::OrdinalOf(int key) const {
  int ordinal = 0;
  // Starting at 1 leaves key 0 uncounted, so for a breakpoint key the result is its ordinal from
  // 0.
  for (int k = 1; k <= key; ++k)
    if (isBreakpoint(k))
      ++ordinal;
  return ordinal;
}

int KeyboardModel::PreviousBreakpoint(int key) const {
  for (int k = key - 1; k >= 0; --k)
    if (isBreakpoint(k))
      return k;
  return key;
}

int KeyboardModel::NextBreakpoint(int key) const {
  for (int k = key + 1; k < numKeys(); ++k)
    if (isBreakpoint(k))
      return k;
  return key;
}
