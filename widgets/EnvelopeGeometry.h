#pragma once

#include <string>
#include <vector>

class EnvelopeModel;

// Pixel positions of an envelope's grid and points in a drawing area of
// width x height pixels; whole pixels truncate toward zero.
class EnvelopeGeometry {
public:
  static constexpr int kLevelLines = 8;
  static constexpr int kTimeLines = 10;

  struct Pixel {
    int x;
    int y;
  };

  EnvelopeGeometry(const EnvelopeModel& model, int width, int height);

  // False for an empty area, where nothing is drawn.
  bool drawable() const { return m_width > 0 && m_height > 0; }
  // Rows of the horizontal grid lines, top first.
  std::vector<int> levelLines() const;
  // Columns of the vertical grid lines, left first.
  std::vector<int> timeLines() const;
  // Level shown beside horizontal line line (1..7), "%.2f".
  std::string levelLabel(int line) const;
  // Point positions: with every time 0 all points stand at x = 0; with an
  // empty level range all points stand on the middle row.
  Pixel point(unsigned point) const;

private:
  const EnvelopeModel& m_model;
  int m_width;
  int m_height;
};
