#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Where the editor's picture lies: its virtual drawing area, the scroll
// position (pixels) and the visible client area.
struct KeyboardView {
  int virtualWidth = 0;
  int virtualHeight = 0;
  int scrollX = 0;
  int scrollY = 0;
  int clientWidth = 0;
  int clientHeight = 0;
};

// One real value per key of a stretch of a piano keyboard, shaped by
// breakpoints with straight lines between consecutive ones.
class KeyboardModel {
public:
  static constexpr int STEPS = 1000;       // range / STEPS: initial and smallest field step
  static constexpr double STEP_MIN = 1e-7; // smallest step
  static constexpr unsigned char CURRENT_KEY = 255; // GetValue: the current key

  // Limits the first note to 21..60 and the key count to 12..(109 - first
  // note). Breakpoint keys beyond the last key and values outside the range
  // are corrected in the caller's arrays as well; the first occurrence of a
  // key wins; both end keys become breakpoints.
  KeyboardModel(int numKeys, int firstNote, double minimum, double maximum, std::size_t count,
                unsigned char* keys, float* values);

  // Replaces every breakpoint; the range widens to take in every value.
  void SetValues(std::size_t count, unsigned char* keys, float* values);
  // Moves one end of the range: with lock the values stay (clamped into the
  // range), without it the curve is stretched with the range.
  void SetMinChanged(double minimum, bool lock);
  void SetMaxChanged(double maximum, bool lock);
  // Sets every key between two breakpoints to their straight line.
  void CalculateInterpVals();

  // Key of the selected breakpoint, 0 when there is none.
  int ActualBreakToNote() const;
  // Note name and octave of a key, "C#4".
  std::string MidiToNote(int key) const;
  // Value of a key; CURRENT_KEY stands for the current key.
  float GetValue(unsigned char key) const;

  // A window position as a key and a value in the range; true when it lies on
  // that key's breakpoint.
  bool PointToNote(long x, long y, const KeyboardView& view, int& key, double& value) const;
  // Drawing position of a key's value in an area of the given size.
  void ValToPoint(int key, double value, int width, int height, int& x, int& y) const;

  // The step a field asks for, kept between range / STEPS and half the range
  // and not below STEP_MIN.
  double LimitStep(double requested) const;
  void SetStep(double step) { m_step = step; }

  // Edits of single keys by the editor.
  void SetKeyValue(int key, double value);
  void SetCurrentKey(int key) { m_currentKey = key; }
  void SetCurrentBreakpoint(int ordinal) { m_currentBreakpoint = ordinal; }
  void AddBreakpoint(int key, double value);
  void RemoveBreakpoint(int key);
  // Number of breakpoints among keys 1..key.
  int OrdinalOf(int key) const;
  // Nearest breakpoint before or after a key (the key itself at the ends).
  int PreviousBreakpoint(int key) const;
  int NextBreakpoint(int key) const;

  int numKeys() const { return static_cast<int>(m_keyValues.size()); }
  int firstNote() const { return m_firstNote; }
  int numBreakpoints() const { return m_numBreakpoints; }
  int currentKey() const { return m_currentKey; }
  int currentBreakpoint() const { return m_currentBreakpoint; }
  double minValue() const { return m_minValue; }
  double maxValue() const { return m_maxValue; }
  double step() const { return m_step; }
  bool isBreakpoint(int key) const { return m_breakpoints[static_cast<std::size_t>(key)] != 0; }
  double keyValue(int key) const { return m_keyValues[static_cast<std::size_t>(key)]; }
  const std::vector<double>& keyValues() const { return m_keyValues; }
  const std::vector<unsigned char>& breakpoints() const { return m_breakpoints; }

private:
  void ClearBreakpoints();
  void TakeBreakpoints(std::size_t count, unsigned char* keys, float* values);
  double range() const { return m_maxValue - m_minValue; }

  std::vector<double> m_keyValues;          // value of every key
  std::vector<unsigned char> m_breakpoints; // nonzero where the key is a breakpoint
  int m_numBreakpoints = 0;
  int m_currentKey = 0;
  int m_currentBreakpoint = 0; // ordinal from the left, 0 = the breakpoint at key 0
  int m_firstNote = 21;        // MIDI note of key 0
  double m_minValue = 0;
  double m_maxValue = 0;
  double m_step = STEP_MIN;
};
