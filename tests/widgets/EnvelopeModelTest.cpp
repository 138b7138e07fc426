/*
 * Exercises EnvelopeModel, the editing state behind the envelope widget, with no window involved.
 * The tests cover field texts, text edits by field and segment, key presses on the current point
 * and bulk value setting. Most edits run through one table: each row starts from twoSegments,
 * walks to a chosen point with NextPoint and applies a field text or a key. It then checks whether
 * a refresh is due, where the current point ended and one probed value. The other tests cover the
 * segment and sustain limits, zero segments, flat ranges, out-of-range inputs and a comma locale.
 */
#include "EnvelopeModel.h"
#include "EnvelopeSamples.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Field = EnvelopeModel::Field;
using Key = EnvelopeModel::Key;
using Outcome = EnvelopeModel::EditOutcome;

TEST(EnvelopeModel, ShowsTheDocumentsValuesInItsFields) {
  const EnvelopeModel model = twoSegments();
  // Start texts are levels 0 to n-1 and end texts are levels 1 to n, so the shared level 1.00
  // appears in both rows.
  const EnvelopeModel::FieldTexts texts = model.fieldTexts();
  EXPECT_EQ(texts.starts, (std::vector<std::string>{"0.00", "1.00"}));
  EXPECT_EQ(texts.times, (std::vector<std::string>{"100", "200"}));
  EXPECT_EQ(texts.ends, (std::vector<std::string>{"1.00", "0.50"}));
  EXPECT_EQ(texts.max, "1.00");
  EXPECT_EQ(texts.min, "0.00");
  // The derived step is a hundredth of the level range, here 1.00 - 0.00.
  EXPECT_EQ(texts.step, "0.01");
  EXPECT_EQ(model.totalTime(), 300);
  EXPECT_EQ(model.sustain(), 1u);
  EXPECT_EQ(model.currentPoint(), 0u);
}

// What is checked after an edit.
enum class Probe { Level, Time, Max, Min, Step };

// One table case; field() and key() fill the members that the other kind of edit leaves unused.
struct EditRow {
  const char* name;
  unsigned fromPoint; // current point before the edit
  bool isKey;
  Field field;
  unsigned segment;
  const char* text;
  Key key;
  bool shift;
  bool posted; // whether the refresh event is due
  unsigned currentPoint;
  Probe probe;
  unsigned index; // point or segment probed
  double expected;
};

EditRow field(const char* name, Field which, unsigned segment, const char* text, bool posted,
              unsigned currentPoint, Probe probe, unsigned index, double expected) {
  return EditRow{name,  0,      false,        which, segment, text,    Key::Raise,
                 false, posted, currentPoint, probe, index,   expected};
}

EditRow key(const char* name, unsigned fromPoint, Key which, bool shift, bool posted,
            unsigned currentPoint, Probe probe, unsigned index, double expected) {
  return EditRow{name,  fromPoint, true,         Field::Max, 0,     "",      which,
                 shift, posted,    currentPoint, probe,      index, expected};
}

// Reads the value a row checks: a point index for Level and a segment index for Time.
double probe(const EnvelopeModel& model, Probe what, unsigned index) {
  switch (what) {
  case Probe::Level:
    return model.level(index);
  case Probe::Time:
    return model.time(index);
  case Probe::Max:
    return model.maxValue();
  case Probe::Min:
    return model.minValue();
  case Probe::Step:
    return model.step();
  }
  // Reached only for a Probe outside its enumerators.
  return 0.0;
}

class EnvelopeEdit : public testing::TestWithParam<EditRow> {};

TEST_P(EnvelopeEdit, ChangesTheEnvelopeAndTellsWhetherToRefresh) {
  const EditRow row = GetParam();
  EnvelopeModel model = twoSegments();
  // Moving between points never asks for a refresh, so each step must return false.
  for (unsigned point = 0; point < row.fromPoint; ++point)
    ASSERT_FALSE(model.pressKey(Key::NextPoint, false));
  ASSERT_EQ(model.currentPoint(), row.fromPoint);
  bool posted = false;
  if (row.isKey)
    posted = model.pressKey(row.key, row.shift);
  else
    posted = model.editField(row.field, row.segment, row.text) == Outcome::Committed;
  EXPECT_EQ(posted, row.posted);
  EXPECT_EQ(model.currentPoint(), row.currentPoint);
  EXPECT_DOUBLE_EQ(probe(model, row.probe, row.index), row.expected);
}

// The cap on any time, which the huge-time row expects in place of its 11-digit text.
constexpr double kMaxTime = EnvelopeModel::kMaxTime;

// Time and End fields of segment s select point s + 1, and Start selects point s, even for refused
// text. Non-integer time text and nan, inf or unparsable level text are refused; negative times
// become 0 and levels clamp to the range. Max and Min widen the range and raise the step (5 gives
// 0.05) but stop at a level. Step edits never post. Page keys move without posting and stop at the
// ends. W and Z move one step, or ten with Shift. D and A change the segment ending at the current
// point by 1, or by 300 / 10 + 1 = 31 with Shift.
INSTANTIATE_TEST_SUITE_P(
    Table, EnvelopeEdit,
    testing::Values(
        field("LettersInATimeField", Field::Time, 0, "abc", false, 1, Probe::Time, 0, 100),
        field("FractionInATimeField", Field::Time, 0, "1.5", false, 1, Probe::Time, 0, 100),
        field("EmptyTimeField", Field::Time, 1, "", false, 2, Probe::Time, 1, 200),
        field("NegativeTime", Field::Time, 1, "-20", true, 2, Probe::Time, 1, 0),
        field("NewTime", Field::Time, 0, "250", true, 1, Probe::Time, 0, 250),
        field("HugeTimeIsCapped", Field::Time, 0, "99999999999", true, 1, Probe::Time, 0, kMaxTime),
        field("EndLevelAboveTheMax", Field::End, 1, "2", true, 2, Probe::Level, 2, 1.0),
        field("StartLevelBelowTheMin", Field::Start, 0, "-3", true, 0, Probe::Level, 0, 0.0),
        field("StartLevelOfSecondSegment", Field::Start, 1, "0.25", true, 1, Probe::Level, 1, 0.25),
        field("LevelWithPlusSign", Field::End, 0, "+0.75", true, 1, Probe::Level, 1, 0.75),
        field("LettersInALevelField", Field::End, 0, "high", false, 1, Probe::Level, 1, 1.0),
        field("NotANumberLevel", Field::End, 0, "nan", false, 1, Probe::Level, 1, 1.0),
        field("InfiniteLevel", Field::End, 0, "inf", false, 1, Probe::Level, 1, 1.0),
        field("OutOfRangeLevel", Field::End, 0, "1e400", false, 1, Probe::Level, 1, 1.0),
        field("WideningTheMax", Field::Max, 0, "5", true, 0, Probe::Max, 0, 5.0),
        field("WideningTheMaxRaisesTheStep", Field::Max, 0, "5", true, 0, Probe::Step, 0, 0.05),
        field("MaxBelowAPointStopsAtIt", Field::Max, 0, "0.5", true, 0, Probe::Max, 0, 1.0),
        field("WideningTheMin", Field::Min, 0, "-1", true, 0, Probe::Min, 0, -1.0),
        field("WideningTheMinRaisesTheStep", Field::Min, 0, "-1", true, 0, Probe::Step, 0, 0.02),
        field("MinAboveAPointStopsAtIt", Field::Min, 0, "0.7", true, 0, Probe::Min, 0, 0.0),
        field("LettersInTheMaxField", Field::Max, 0, "x", false, 0, Probe::Max, 0, 1.0),
        field("StepBelowTheLowerLimit", Field::Step, 0, "0.001", false, 0, Probe::Step, 0, 0.01),
        field("StepAboveTheUpperLimit", Field::Step, 0, "0.9", false, 0, Probe::Step, 0, 0.5),
        field("StepWithinTheLimits", Field::Step, 0, "0.1", false, 0, Probe::Step, 0, 0.1),
        field("LettersInTheStepField", Field::Step, 0, "x", false, 0, Probe::Step, 0, 0.01),
        key("PageUpAtTheFirstPoint", 0, Key::PreviousPoint, false, false, 0, Probe::Level, 0, 0),
        key("PageUp", 2, Key::PreviousPoint, false, false, 1, Probe::Level, 1, 1.0),
        key("PageDownAtTheLastPoint", 2, Key::NextPoint, false, false, 2, Probe::Level, 2, 0.5),
        key("PageDown", 0, Key::NextPoint, false, false, 1, Probe::Level, 0, 0.0),
        key("W", 0, Key::Raise, false, true, 0, Probe::Level, 0, 0.01),
        key("ShiftW", 0, Key::Raise, true, true, 0, Probe::Level, 0, 0.1),
        key("WAtTheMax", 1, Key::Raise, false, true, 1, Probe::Level, 1, 1.0),
        key("Z", 2, Key::Lower, false, true, 2, Probe::Level, 2, 0.49),
        key("ShiftZ", 2, Key::Lower, true, true, 2, Probe::Level, 2, 0.4),
        key("ZAtTheMin", 0, Key::Lower, false, true, 0, Probe::Level, 0, 0.0),
        key("DAtTheFirstPoint", 0, Key::Lengthen, false, false, 0, Probe::Time, 0, 100),
        key("AAtTheFirstPoint", 0, Key::Shorten, true, false, 0, Probe::Time, 0, 100),
        key("D", 1, Key::Lengthen, false, true, 1, Probe::Time, 0, 101),
        key("ShiftD", 2, Key::Lengthen, true, true, 2, Probe::Time, 1, 231),
        key("A", 1, Key::Shorten, false, true, 1, Probe::Time, 0, 99),
        key("ShiftA", 1, Key::Shorten, true, true, 1, Probe::Time, 0, 69)),
    [](const testing::TestParamInfo<EditRow>& row) { return std::string(row.param.name); });

TEST(EnvelopeModel, ShortenedTimeStopsAtZero) {
  EnvelopeModel model = twoSegments();
  model.pressKey(Key::NextPoint, false);
  ASSERT_EQ(model.editField(Field::Time, 0, "20"), Outcome::Committed);
  EXPECT_TRUE(model.pressKey(Key::Shorten, true)); // by 220 / 10 + 1 = 23
  EXPECT_EQ(model.time(0), 0u);
  // A press at time zero still returns true although the time stays 0.
  EXPECT_TRUE(model.pressKey(Key::Shorten, false));
  EXPECT_EQ(model.time(0), 0u);
}

TEST(EnvelopeModel, NineSegmentsAreCutToEight) {
  const float levels[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 99};
  const unsigned int times[] = {1, 2, 3, 4, 5, 6, 7, 8, 900};
  // Segments beyond eight are dropped with their levels and times, and the sustain is limited to
  // the segment count. Level 99 and time 900 vanish, and the total is 1 + ... + 8 = 36.
  const EnvelopeModel model(9, 9, levels, times);
  EXPECT_EQ(model.segments(), 8u);
  EXPECT_EQ(model.sustain(), 8u);
  EXPECT_EQ(model.maxValue(), 8.0);
  EXPECT_EQ(model.totalTime(), 36);
  std::vector<float> gotLevels;
  std::vector<unsigned int> gotTimes;
  model.getValues(gotLevels, gotTimes);
  EXPECT_EQ(gotLevels, (std::vector<float>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(gotTimes, (std::vector<unsigned int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(EnvelopeModel, ZeroSegmentsHaveOnlyTheStartPoint) {
  const float levels[] = {0.3f};
  // No times are read for zero segments, so a null pointer is accepted; sustain 4 falls to 0.
  EnvelopeModel model(0, 4, levels, nullptr);
  EXPECT_EQ(model.segments(), 0u);
  EXPECT_EQ(model.sustain(), 0u);
  // A single level gives a zero range and so a zero step.
  EXPECT_EQ(model.step(), 0.0);
  const EnvelopeModel::FieldTexts texts = model.fieldTexts();
  EXPECT_TRUE(texts.starts.empty());
  EXPECT_TRUE(texts.times.empty());
  EXPECT_TRUE(texts.ends.empty());
  EXPECT_EQ(texts.max, "0.30");
  EXPECT_EQ(texts.step, "0.00");
  EXPECT_EQ(texts.min, "0.30");
  EXPECT_FALSE(model.pressKey(Key::NextPoint, false));
  EXPECT_EQ(model.currentPoint(), 0u);
  EXPECT_FALSE(model.pressKey(Key::Lengthen, true));
  EXPECT_FALSE(model.pressKey(Key::Shorten, false));
  EXPECT_TRUE(model.pressKey(Key::Raise, false)); // range 0: the level stays
  EXPECT_FLOAT_EQ(static_cast<float>(model.level(0)), 0.3f);
  // With no segment there is no time to edit.
  EXPECT_EQ(model.editField(Field::Time, 0, "5"), Outcome::Refused);
  EXPECT_EQ(model.totalTime(), 0);
}

TEST(EnvelopeModel, EqualLevelsMoveOnlyAfterTheRangeWidens) {
  const float levels[] = {0.5f, 0.5f};
  const unsigned int times[] = {10};
  EnvelopeModel model(1, 0, levels, times);
  // Equal levels give a zero range, so even ten steps leave the level at 0.5 until Max is widened
  // to 1.5, which makes the step 0.01.
  EXPECT_TRUE(model.pressKey(Key::Raise, true));
  EXPECT_EQ(model.level(0), 0.5);
  ASSERT_EQ(model.editField(Field::Max, 0, "1.5"), Outcome::Committed);
  EXPECT_DOUBLE_EQ(model.step(), 0.01);
  EXPECT_TRUE(model.pressKey(Key::Raise, false));
  EXPECT_DOUBLE_EQ(model.level(0), 0.51);
}

TEST(EnvelopeModel, SetValuesDerivesTheRangeAndResetsThePoint) {
  EnvelopeModel model = twoSegments();
  model.pressKey(Key::NextPoint, false);
  model.editField(Field::Max, 0, "10");
  // setValues drops the edited max of 10 and derives min -2, max 2 and a step of 4 / 100 from the
  // levels; time 7.9 is truncated to 7.
  model.setValues({-2.0f, 2.0f, 0.0f}, {5.0, 7.9});
  EXPECT_EQ(model.currentPoint(), 0u);
  EXPECT_EQ(model.minValue(), -2.0);
  EXPECT_EQ(model.maxValue(), 2.0);
  EXPECT_DOUBLE_EQ(model.step(), 0.04);
  EXPECT_EQ(model.time(0), 5u);
  EXPECT_EQ(model.time(1), 7u);
}

struct OutsideTimeRow {
  double given;
  std::uint32_t kept;
};

class EnvelopeOutsideTime : public testing::TestWithParam<OutsideTimeRow> {};

TEST_P(EnvelopeOutsideTime, IsTruncatedIntoRange) {
  EnvelopeModel model = twoSegments();
  model.setValues({0.0f, 1.0f, 0.5f}, {GetParam().given, 200.0});
  EXPECT_EQ(model.time(0), GetParam().kept);
}

// Negative and NaN times become 0, fractions truncate, and anything past kMaxTime, infinity
// included, stops at it.
INSTANTIATE_TEST_SUITE_P(
    Table, EnvelopeOutsideTime,
    testing::Values(OutsideTimeRow{-20.0, 0}, OutsideTimeRow{-0.5, 0}, OutsideTimeRow{42.9, 42},
                    OutsideTimeRow{std::numeric_limits<double>::quiet_NaN(), 0},
                    OutsideTimeRow{1e30, EnvelopeModel::kMaxTime},
                    OutsideTimeRow{std::numeric_limits<double>::infinity(),
                                   EnvelopeModel::kMaxTime}));

TEST(EnvelopeModel, OutsideLevelsStayFiniteFloats) {
  EnvelopeModel model = twoSegments();
  const float inf = std::numeric_limits<float>::infinity();
  // NaN becomes 0 and the infinities become the largest finite floats. The step stays finite even
  // though the range, twice the float maximum, would not fit a float. An empty times vector leaves
  // the times alone.
  model.setValues({std::numeric_limits<float>::quiet_NaN(), inf, -inf}, {});
  EXPECT_EQ(model.level(0), 0.0);
  EXPECT_EQ(model.level(1), std::numeric_limits<float>::max());
  EXPECT_EQ(model.level(2), -std::numeric_limits<float>::max());
  EXPECT_TRUE(std::isfinite(model.step()));
  EXPECT_EQ(model.time(0), 100u); // missing entries keep their values
}

TEST(EnvelopeModel, DocumentLevelsStayFiniteFloats) {
  const float levels[] = {std::numeric_limits<float>::infinity(), 0.5f};
  const unsigned int times[] = {10};
  const EnvelopeModel model(1, 1, levels, times);
  // Infinite levels given to the constructor are limited the same way.
  EXPECT_EQ(model.maxValue(), std::numeric_limits<float>::max());
  EXPECT_EQ(model.minValue(), 0.5);
  EXPECT_TRUE(std::isfinite(model.step()));
}

TEST(EnvelopeModel, TotalTimeOfTheLongestTimesDoesNotOverflow) {
  const float levels[9] = {};
  // Each time is the largest unsigned 32-bit value and is capped to kMaxTime, shown as 2147483647.
  // Eight of them sum without overflow as a 64-bit total.
  const unsigned int times[8] = {4294967295u, 4294967295u, 4294967295u, 4294967295u,
                                 4294967295u, 4294967295u, 4294967295u, 4294967295u};
  EnvelopeModel model(8, 0, levels, times);
  EXPECT_EQ(model.time(7), EnvelopeModel::kMaxTime);
  EXPECT_EQ(model.totalTime(), 8 * static_cast<std::int64_t>(EnvelopeModel::kMaxTime));
  EXPECT_EQ(model.fieldTexts().times[0], "2147483647");
  // Eight NextPoint presses reach the last point, whose segment already holds the cap, so Shift+D
  // posts but the time stays there.
  for (int point = 0; point < 8; ++point)
    model.pressKey(Key::NextPoint, false);
  EXPECT_TRUE(model.pressKey(Key::Lengthen, true));
  EXPECT_EQ(model.time(7), EnvelopeModel::kMaxTime);
}

TEST(EnvelopeModel, FieldsUseADecimalPointUnderACommaLocale) {
  // While comma exists, field texts still format and parse with a decimal point, and text with a
  // comma is refused.
  const CommaLocale comma;
  EnvelopeModel model = twoSegments();
  EXPECT_EQ(model.fieldTexts().ends[1], "0.50");
  EXPECT_EQ(model.editField(Field::End, 1, "0.25"), Outcome::Committed);
  EXPECT_EQ(model.level(2), 0.25);
  EXPECT_EQ(model.editField(Field::End, 1, "0,75"), Outcome::Refused);
  EXPECT_EQ(model.level(2), 0.25);
}

} // namespace
