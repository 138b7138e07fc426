/*
 * Maps an EnvelopeModel onto pixel positions in a width x height area. Grid lines sit at equal
 * integer fractions of the size, and labels read the model's level range. Points are placed by
 * their running time and their level. It keeps a reference to the model, so the model must outlive
 * it, and each call sees the model's current values.
 */
#include "EnvelopeGeometry.h"

#include "EnvelopeModel.h"

#include <cstdint>

EnvelopeGeometry::EnvelopeGeometry(const EnvelopeModel& model, int width, int height)
    : m_model(model), m_width(width), m_height(height) {}

std::vector<int> EnvelopeGeometry::levelLines() const {
  std::vector<int> rows;
  for (int line = 0; line < kLevelLines; ++line)
    rows.push_back(line * m_height / kLevelLines);
  return rows;
}

std::vector<int> EnvelopeGeometry::timeLines() const {
  std::vector<int> columns;
  for (int line = 0; line < kTimeLines; ++line)
    columns.push_back(line * m_width / kTimeLines);
  return columns;
}

std::string EnvelopeGeometry::levelLabel(int line) const {
  const int row = (kLevelLines - line) * m_height / kLevelLines;
  const double fraction = m_height > 0 ? static_cast<double>(row) / m_height : 0.0;
  const double value = m_model.minValue() + fraction * (m_model.maxValue() - m_model.minValue());
  return EnvelopeModel::formatLevel(value);
}

EnvelopeGeometry::Pixel EnvelopeGeometry::point(unsigned point) const {
  const std::int64_t total = m_model.totalTime();
  const std::int64_t x =
      total > 0 ? (static_cast<std::int64_t>(m_width) - 1) * m_model.pointTime(point) / total : 0;
  const double range = m_model.maxValue() - m_model.minValue();
  const double fraction = range > 0.0 ? (m_model.level(point) - m_model.minValue()) / range : 0.5;
  // Rows grow downward, so the maximum level lands on row 0 and the minimum on row height - 1.
  const double y = (m_height - 1) * (1.0 - fraction);
  return Pixel{static_cast<int>(x), static_cast<int>(y)};
}
