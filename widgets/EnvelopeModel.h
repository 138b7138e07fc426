#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Levels, times, level range and edits of an envelope editor, without a
// window. An envelope of n segments has n + 1 points: point 0 is the start
// level at time 0, point k the end of segment k - 1.
class EnvelopeModel {
public:
  static constexpr unsigned kMaxSegments = 8;
  // Largest segment time; keeps every time a valid int and the total far
  // from overflowing.
  static constexpr std::uint32_t kMaxTime = 2147483647u;

  enum class Field { Max, Min, Step, Start, Time, End };

  enum class EditOutcome {
    Refused,  // the text did not convert; nothing changed
    Shown,    // a value changed that needs no refresh event (the step)
    Committed // a level, time or range changed: the refresh event is due
  };

  enum class Key { PreviousPoint, NextPoint, Raise, Lower, Lengthen, Shorten };

  // What the fields show; the per-segment rows hold n entries each.
  struct FieldTexts {
    std::string max;
    std::string step;
    std::string min;
    std::vector<std::string> starts;
    std::vector<std::string> times;
    std::vector<std::string> ends;
  };

  // levels: segments + 1 values, times: segments values (only the first
  // eight segments are used). The sustain point is cut down to the last
  // point, times above kMaxTime to kMaxTime.
  EnvelopeModel(unsigned segments, unsigned sustain, const float* levels,
                const unsigned int* times);

  // Replaces levels and times with values from outside (a snapshot): levels
  // become finite floats, times are truncated and clamped to 0..kMaxTime.
  // Entries missing from the vectors keep their values. The range is derived
  // from the levels, the step is 1/100 of it, the current point becomes 0.
  void setValues(const std::vector<float>& levels, const std::vector<double>& times);
  void getValues(std::vector<float>& levels, std::vector<unsigned int>& times) const;

  // Enter in a field; segment selects the field of a per-segment row.
  EditOutcome editField(Field field, unsigned segment, const std::string& text);
  // True when the key changed the envelope and the refresh event is due.
  bool pressKey(Key key, bool shift);

  FieldTexts fieldTexts() const;
  // A level as the envelope shows it: "%.2f" in the "C" locale.
  static std::string formatLevel(double value);

  unsigned segments() const { return static_cast<unsigned>(m_times.size()); }
  unsigned sustain() const { return m_sustain; }
  unsigned currentPoint() const { return m_currentPoint; }
  double minValue() const { return m_minValue; }
  double maxValue() const { return m_maxValue; }
  double step() const { return m_step; }
  double level(unsigned point) const;
  std::uint32_t time(unsigned segment) const { return m_times.at(segment); }
  // Time of a point from the start: the sum of the times before it.
  std::int64_t pointTime(unsigned point) const;
  std::int64_t totalTime() const { return pointTime(segments()); }

private:
  double& levelRef(unsigned point);
  double clampToRange(double value) const;
  void deriveRange();
  void clampStep();
  EditOutcome editRange(Field field, double value);

  unsigned m_sustain = 0;
  unsigned m_currentPoint = 0;
  double m_minValue = 0.0;
  double m_maxValue = 0.0;
  double m_step = 0.0;
  double m_startLevel = 0.0;
  std::vector<double> m_endLevels;
  std::vector<std::uint32_t> m_times;
};
