/*
 * Tests RealSliderModel's mapping between floats in [min, max] and integer positions. One table
 * gives values with expected positions, and the maximum maps to 65536. Each mapped position must
 * read back a value at or below the input, less than one step below it, so positions round down. A
 * second table checks that bad values and bad ranges are refused with their exact messages. The
 * last test checks a range spanning the whole float type.
 */
#include "RealSliderModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

struct MappingRow {
  float min;
  float max;
  float value;
  int position;
};

class RealSliderMapping : public testing::TestWithParam<MappingRow> {};

TEST_P(RealSliderMapping, MapsValueToPositionAndBackWithoutExceedingIt) {
  const MappingRow row = GetParam();
  const RealSliderModel model(row.min, row.max);
  // Worked example for -1..1 and 1/3: (1/3 + 1) / 2 * 65536 = 43690.67, which truncates to 43690.
  EXPECT_EQ(model.positionOf(row.value), row.position);
  const float back = model.valueAt(row.position);
  // The width of one position; the value read back must lie within it, below the input.
  const float stepSize = (row.max - row.min) / RealSliderModel::kPositions;
  EXPECT_LE(back, row.value);
  EXPECT_LT(row.value - back, stepSize);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RealSliderMapping,
    testing::Values(MappingRow{0.0f, 1.0f, 0.5f, 32768}, MappingRow{0.0f, 1.0f, 1.0f, 65536},
                    MappingRow{0.0f, 1.0f, 0.0f, 0}, MappingRow{0.0f, 1.0f, 0.25f, 16384},
                    MappingRow{-1.0f, 1.0f, 1.0f / 3.0f, 43690}, MappingRow{-1.0f, 1.0f, -1.0f, 0},
                    MappingRow{0.0f, 10.0f, 10.0f, 65536}, MappingRow{-5.0f, 20.0f, 7.5f, 32768}));

TEST(RealSliderMapping, ReadsExactValuesAtExactPositions) {
  const RealSliderModel model(0.0f, 1.0f);
  EXPECT_EQ(model.valueAt(32768), 0.5f);
  EXPECT_EQ(model.valueAt(65536), 1.0f);
  const RealSliderModel signedRange(-1.0f, 1.0f);
  // Since 43690 was truncated, it reads back just under 1/3.
  EXPECT_LT(signedRange.valueAt(43690), 1.0f / 3.0f);
}

struct RefusalRow {
  float min;
  float max;
  float value;
  std::string message;
};

class RealSliderRefusal : public testing::TestWithParam<RefusalRow> {};

TEST_P(RealSliderRefusal, RefusesWithMessage) {
  const RefusalRow row = GetParam();
  // The refusal may come from the constructor or from positionOf. Either passes, as long as the
  // message matches.
  try {
    const RealSliderModel model(row.min, row.max);
    model.positionOf(row.value);
    FAIL() << "accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(error.what(), row.message);
  }
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const std::string kBadValue = "(wxRealSlider) invalid value specified";
const std::string kBadRange = "(wxRealSlider) invalid range specified";

INSTANTIATE_TEST_SUITE_P(
    Table, RealSliderRefusal,
    testing::Values(RefusalRow{0.0f, 1.0f, std::nextafter(1.0f, 2.0f), kBadValue},
                    RefusalRow{0.0f, 10.0f, 10.0001f, kBadValue},
                    RefusalRow{0.0f, 1.0f, std::nextafter(0.0f, -1.0f), kBadValue},
                    RefusalRow{0.0f, 1.0f, kNaN, kBadValue},
                    RefusalRow{2.0f, 2.0f, 2.0f, kBadRange},
                    RefusalRow{1.0f, 0.0f, 0.5f, kBadRange},
                    RefusalRow{kNaN, 1.0f, 0.5f, kBadRange},
                    RefusalRow{0.0f, kNaN, 0.5f, kBadRange}));

// max - min here is 2 * FLT_MAX, which cannot be held in a float. The mapping must still put 0 at
// the middle and the bound at the last position.
TEST(RealSliderMapping, SpansTheWholeFloatRangeWithoutOverflow) {
  const float big = std::numeric_limits<float>::max();
  const RealSliderModel model(-big, big);
  EXPECT_EQ(model.positionOf(0.0f), 32768);
  EXPECT_EQ(model.positionOf(big), 65536);
  EXPECT_EQ(model.valueAt(65536), big);
}

} // namespace
