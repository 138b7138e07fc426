/*
 * Checks how EnvelopeGeometry turns an envelope model into pixel positions. Time runs left to
 * right over width minus one steps, and level runs from the maximum on the top row to the minimum
 * on the bottom row. Positions truncate toward zero. The tests also cover a zero total time, a
 * zero level range and an area with no width or height.
 */
#include "EnvelopeGeometry.h"

#include "EnvelopeModel.h"
#include "EnvelopeSamples.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(EnvelopeGeometry, PlacesPointsByTimeAndLevel) {
  const EnvelopeModel model = twoSegments();
  // A 301 by 101 area gives 300 and 100 steps, so point 1 at time 100 of 300 lands on x 100, and
  // level 0.5 lands on row 50.
  const EnvelopeGeometry geometry(model, 301, 101);
  EXPECT_EQ(geometry.point(0).x, 0);
  EXPECT_EQ(geometry.point(0).y, 100); // the minimum is the bottom row
  EXPECT_EQ(geometry.point(1).x, 100);
  EXPECT_EQ(geometry.point(1).y, 0); // the maximum is the top row
  EXPECT_EQ(geometry.point(2).x, 300);
  EXPECT_EQ(geometry.point(2).y, 50);
}

TEST(EnvelopeGeometry, TruncatesPositionsTowardZero) {
  const EnvelopeModel model = twoSegments();
  const EnvelopeGeometry geometry(model, 200, 100);
  EXPECT_EQ(geometry.point(1).x, 66); // 199 * 100 / 300 = 66.33
  EXPECT_EQ(geometry.point(2).y, 49); // 99 * 0.5 = 49.5
}

TEST(EnvelopeGeometry, GridLinesAndLevelLabels) {
  const EnvelopeModel model = twoSegments();
  const EnvelopeGeometry geometry(model, 100, 100);
  // Eight level lines sit at multiples of 100 / 8, truncated, so 12.5 becomes 12; ten time lines
  // sit at each tenth of the width.
  EXPECT_EQ(geometry.levelLines(), (std::vector<int>{0, 12, 25, 37, 50, 62, 75, 87}));
  EXPECT_EQ(geometry.timeLines(), (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
  EXPECT_EQ(geometry.levelLabel(1), "0.87");
  EXPECT_EQ(geometry.levelLabel(4), "0.50");
  EXPECT_EQ(geometry.levelLabel(7), "0.12");
}

TEST(EnvelopeGeometry, AllTimesZeroPutsEveryPointAtTheLeftEdge) {
  const float levels[] = {0.0f, 1.0f, 0.5f};
  const unsigned int times[] = {0, 0};
  const EnvelopeModel model(2, 2, levels, times);
  const EnvelopeGeometry geometry(model, 200, 100);
  for (unsigned point = 0; point <= 2; ++point)
    EXPECT_EQ(geometry.point(point).x, 0);
  EXPECT_EQ(geometry.point(1).y, 0);
}

TEST(EnvelopeGeometry, EmptyLevelRangeUsesTheMiddleRow) {
  const float levels[] = {0.7f, 0.7f};
  const unsigned int times[] = {10};
  const EnvelopeModel model(1, 0, levels, times);
  const EnvelopeGeometry geometry(model, 200, 101);
  // With no level range, every point sits on row (101 - 1) / 2 = 50, and the last point still
  // reaches column 199.
  EXPECT_EQ(geometry.point(0).y, 50);
  EXPECT_EQ(geometry.point(1).y, 50);
  EXPECT_EQ(geometry.point(1).x, 199);
  EXPECT_EQ(geometry.levelLabel(4), "0.70");
}

TEST(EnvelopeGeometry, EmptyAreaIsNotDrawable) {
  const EnvelopeModel model = twoSegments();
  EXPECT_FALSE(EnvelopeGeometry(model, 0, 50).drawable());
  EXPECT_FALSE(EnvelopeGeometry(model, 50, 0).drawable());
  EXPECT_TRUE(EnvelopeGeometry(model, 1, 1).drawable());
  // A label is still produced when the area has no height, and here it reads 0.00.
  EXPECT_EQ(EnvelopeGeometry(model, 50, 0).levelLabel(3), "0.00");
}

} // namespace
