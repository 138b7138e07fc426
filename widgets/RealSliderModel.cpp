/*
 * Converts between float values and slider positions in long double, so that scaling by 65536
 * keeps precision that float arithmetic would lose.
 */
#include "RealSliderModel.h"

#include <stdexcept>

RealSliderModel::RealSliderModel(float min, float max) : m_min(min), m_max(max) {
  if (!(max > min))
    throw std::runtime_error("(wxRealSlider) invalid range specified");
}

int RealSliderModel::positionOf(float x) const {
  if (!(m_min <= x && x <= m_max))
    throw std::runtime_error("(wxRealSlider) invalid value specified");
  const long double span = static_cast<long double>(m_max) - m_min;
  const long double position = (static_cast<long double>(x) - m_min) * kPositions / span;
  // The cast truncates: with range 0..1, x = 0.3 gives 19660.8, so position 19660.
  return static_cast<int>(position);
}

float RealSliderModel::valueAt(int position) const {
  const long double span = static_cast<long double>(m_max) - m_min;
  return static_cast<float>(m_min + span * position / kPositions);
}
