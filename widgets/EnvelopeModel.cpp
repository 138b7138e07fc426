/*
 * Keeps an envelope's levels as doubles held finite within float range, and its times as uint32
 * capped at kMaxTime. The level range and the step are derived from the levels. Text edits go
 * through parseReal or parseInteger, which accept only whole strings, and are then clamped. Keys
 * move the current point or nudge its level or time. editField and pressKey tell the caller
 * whether the refresh event is due.
 */
#include "EnvelopeModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr double kFloatMax = std::numeric_limits<float>::max();

// Levels leave the envelope as floats: keep them finite in that type.
double finiteLevel(double value) {
  // NaN becomes 0, and infinities are clamped to ±FLT_MAX.
  if (std::isnan(value))
    return 0.0;
  return std::clamp(value, -kFloatMax, kFloatMax);
}

std::uint32_t timeFromOutside(double value) {
  // The negated comparison also catches NaN, because every comparison with NaN is false.
  if (!(value > 0.0))
    return 0; // negative or not a number
  // Capped before the cast, because converting a double above the uint32 range is undefined.
  if (value >= EnvelopeModel::kMaxTime)
    return EnvelopeModel::kMaxTime;
  return static_cast<std::uint32_t>(value);
}

std::uint32_t cappedTime(std::int64_t value) {
  // Takes int64, so sums past either end are clamped. For example, time 0 minus 1 gives -1, which
  // becomes 0.
  return static_cast<std::uint32_t>(
      std::clamp<std::int64_t>(value, 0, static_cast<std::int64_t>(EnvelopeModel::kMaxTime)));
}

// Whole-string conversions in the "C" locale; an optional leading '+'.
const char* numberStart(const std::string& text) {
  const char* first = text.data();
  // from_chars takes no '+', so a '+' is skipped only when something other than '-' follows. "+"
  // alone and "+-5" are both left as they are and then refused.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-')
    ++first;
  return first;
}

std::optional<double> parseReal(const std::string& text) {
  double value = 0.0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(numberStart(text), last, value);
  // Refuses a failed conversion, trailing characters, an out-of-range exponent such as "1e999",
  // and "inf" or "nan", which from_chars accepts. A finite value past float range, such as
  // "1e300", becomes FLT_MAX.
  if (error != std::errc() || end != last || !std::isfinite(value))
    return std::nullopt;
  return std::clamp(value, -kFloatMax, kFloatMax);
}

std::optional<long long> parseInteger(const std::string& text) {
  long long value = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(numberStart(text), last, value, 10);
  // Base 10 only. Text past the long long range is refused here, and cappedTime later limits the
  // rest.
  if (error != std::errc() || end != last)
    return std::nullopt;
  return value;
}

} // namespace

std::string EnvelopeModel::formatLevel(double value) {
  char buffer[400]; // the longest float level in fixed notation fits
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  return std::string(buffer, result.ptr);
}

EnvelopeModel::EnvelopeModel(unsigned segments, unsigned sustain, const float* levels,
                             const unsigned int* times) {
  // Only the first kMaxSegments segments are read, and the sustain point is cut down to n, the
  // last point.
  const unsigned n = std::min(segments, kMaxSegments);
  m_sustain = std::min(sustain, n);
  m_startLevel = finiteLevel(levels[0]);
  m_endLevels.resize(n);
  m_times.resize(n);
  for (unsigned k = 0; k < n; ++k) {
    m_endLevels[k] = finiteLevel(levels[k + 1]);
    m_times[k] = std::min<std::uint32_t>(times[k], kMaxTime);
  }
  deriveRange();
}

void EnvelopeModel::setValues(const std::vector<float>& levels, const std::vector<double>& times) {
  // Both bounds apply, so a short vector changes only the points it covers.
  for (unsigned point = 0; point <= segments() && point < levels.size(); ++point)
    levelRef(point) = finiteLevel(levels[point]);
  for (unsigned k = 0; k < segments() && k < times.size(); ++k)
    m_times[k] = timeFromOutside(times[k]);
  // The point count may have been changed from outside, so the current point goes back to 0.
  m_currentPoint = 0;
  deriveRange();
}

void EnvelopeModel::getValues(std::vector<float>& levels, std::vector<unsigned int>& times) const {
  levels.resize(segments() + 1);
  for (unsigned point = 0; point <= segments(); ++point)
    levels[point] = static_cast<float>(level(point));
  times.assign(m_times.begin(), m_times.end());
}

double EnvelopeModel::level(unsigned point) const {
  // at() throws std::out_of_range for a point past the last.
  return point == 0 ? m_startLevel : m_endLevels.at(point - 1);
}

double& EnvelopeModel::levelRef(unsigned point) {
  return point == 0 ? m_startLevel : m_endLevels.at(point - 1);
}

std::int64_t EnvelopeModel::pointTime(unsigned point) const {
  std::int64_t sum = 0;
  // Points past the last give the total time.
  for (unsigned k = 0; k < point && k < m_times.size(); ++k)
    sum += m_times[k];
  return sum;
}

double EnvelopeModel::clampToRange(double value) const {
  if (value < m_minValue)
    return m_minValue;
  if (value > m_maxValue)
    return m_maxValue;
  return value;
}

void EnvelopeModel::deriveRange() {
  // For levels 0, 1 and 0.5 this gives min 0, max 1 and step 0.01. Equal levels give step 0.
  m_minValue = m_maxValue = m_startLevel;
  for (const double level : m_endLevels) {
    m_minValue = std::min(m_minValue, level);
    m_maxValue = std::max(m_maxValue, level);
  }
  m_step = (m_maxValue - m_minValue) / 100.0;
}

void EnvelopeModel::clampStep() {
  // Keeps the step within [range/100, range/2]. With range 1, a step of 5 becomes 0.5 and a step
  // of 0.001 becomes 0.01.
  const double range = m_maxValue - m_minValue;
  if (range / 100.0 > m_step)
    m_step = range / 100.0;
  else if (m_step > range / 2.0)
    m_step = range / 2.0;
}

EnvelopeModel::EditOutcome EnvelopeModel::editField(Field field, unsigned segment,
                                                    const std::string& text) {
  // Per-segment fields need a segment that exists; Max, Min and Step ignore segment.
  if (segment >= segments() &&
      (field == Field::Start || field == Field::Time || field == Field::End))
    return EditOutcome::Refused;
  switch (field) {
  case Field::Start:
  case Field::End: {
    const unsigned point = field == Field::Start ? segment : segment + 1;
    // The point is selected before parsing, so even a refused entry moves the current point.
    m_currentPoint = point;
    const std::optional<double> value = parseReal(text);
    if (!value)
      return EditOutcome::Refused;
    // Levels are clamped into the current range, so a level edit never widens it. With range 0..1,
    // "5" becomes 1.
    levelRef(point) = clampToRange(*value);
    return EditOutcome::Committed;
  }
  case Field::Time: {
    // A Time field selects the end point of its segment.
    m_currentPoint = segment + 1;
    const std::optional<long long> value = parseInteger(text);
    if (!value)
      return EditOutcome::Refused;
    m_times[segment] = cappedTime(*value);
    return EditOutcome::Committed;
  }
  case Field::Max:
  case Field::Min:
  case Field::Step: {
    const std::optional<double> value = parseReal(text);
    if (!value)
      return EditOutcome::Refused;
    return editRange(field, *value);
  }
  }
  // Reached only by a Field value outside the listed enumerators.
  return EditOutcome::Refused;
}

EnvelopeModel::EditOutcome EnvelopeModel::editRange(Field field, double value) {
  if (field == Field::Step) {
    m_step = value;
    clampStep();
    return EditOutcome::Shown;
  }
  // The range always covers every point.
  for (unsigned point = 0; point <= segments(); ++point)
    value = field == Field::Max ? std::max(value, level(point)) : std::min(value, level(point));
  (field == Field::Max ? m_maxValue : m_minValue) = value;
  clampStep();
  return EditOutcome::Committed;
}

bool EnvelopeModel::pressKey(Key key, bool shift) {
  switch (key) {
  case Key::PreviousPoint:
    if (m_currentPoint > 0)
      --m_currentPoint;
    // Moving the current point changes no value, so no refresh event is due.
    return false;
  case Key::NextPoint:
    if (m_currentPoint < segments())
      ++m_currentPoint;
    return false;
  case Key::Raise:
  case Key::Lower: {
    // Shift makes the nudge ten steps. The result stays inside the current range.
    const double delta = shift ? 10.0 * m_step : m_step;
    double& current = levelRef(m_currentPoint);
    current = key == Key::Raise ? std::min(current + delta, m_maxValue)
                                : std::max(current - delta, m_minValue);
    return true;
  }
  case Key::Lengthen:
  case Key::Shorten: {
    // Point 0 has no segment before it, so it has no time to change.
    if (m_currentPoint == 0)
      return false;
    // A tenth of the total plus one, so the change is at least 1 even when the total is below 10.
    const std::int64_t delta = shift ? totalTime() / 10 + 1 : 1;
    std::uint32_t& time = m_times[m_currentPoint - 1];
    // The uint32 time is promoted to int64, so time - delta may go below 0 before cappedTime
    // clamps it.
    time = cappedTime(key == Key::Lengthen ? time + delta : time - delta);
    return true;
  }
  }
  return false;
}

EnvelopeModel::FieldTexts EnvelopeModel::fieldTexts() const {
  FieldTexts texts;
  texts.max = formatLevel(m_maxValue);
  texts.step = formatLevel(m_step);
  texts.min = formatLevel(m_minValue);
  for (unsigned k = 0; k < segments(); ++k) {
    // The start of segment k is the same point as the end of segment k - 1, so that level is shown
    // in two rows.
    texts.starts.push_back(formatLevel(level(k)));
    texts.times.push_back(std::to_string(m_times[k]));
    texts.ends.push_back(formatLevel(m_endLevels[k]));
  }
  return texts;
}
