#pragma once

// Maps a real range [min, max] onto the integer positions 0..65536 of a
// slider. Positions truncate toward zero, so a value read back never lies
// above the value set.
class RealSliderModel {
public:
  static constexpr int kPositions = 65536; // position of the upper bound
  static constexpr int kTickFrequency = 16384;

  // Throws std::runtime_error "(wxRealSlider) invalid range specified"
  // unless max > min.
  RealSliderModel(float min, float max);

  // Position of x; throws std::runtime_error "(wxRealSlider) invalid value
  // specified" unless min <= x <= max.
  int positionOf(float x) const;
  float valueAt(int position) const;

  float min() const { return m_min; }
  float max() const { return m_max; }

private:
  float m_min;
  float m_max;
};
