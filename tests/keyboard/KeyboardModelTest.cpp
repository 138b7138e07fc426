/*
 * Tests KeyboardModel on its own, without windows. They cover how its constructor limits the key
 * count and first note, corrects and writes back the caller's breakpoint arrays, adds breakpoints
 * at both end keys, interpolates between breakpoints and derives a step. Further tests cover how
 * the model responds to range changes with the lock on or off, and how it maps between pixel
 * positions and key/value pairs. Breakpoints holds the parallel arrays that makeModel hands over
 * by pointer, so a test can read back what the model wrote into them. Two parameterized tables
 * cover key counts and range changes.
 */
#include "KeyboardModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The two vectors must be the same length; the count is taken from keys alone.
struct Breakpoints {
  std::vector<unsigned char> keys;
  std::vector<float> values;
  std::size_t count() const { return keys.size(); }
};

// bp is taken by non-const reference because the model may overwrite the arrays it is given.
KeyboardModel makeModel(int keys, int firstNote, double minimum, double maximum, Breakpoints& bp) {
  return KeyboardModel(keys, firstNote, minimum, maximum, bp.count(), bp.keys.data(),
                       bp.values.data());
}

// A requested key count and first MIDI note, together with the key count and the names of the
// first and last keys the model is expected to end up with.
struct SizeRow {
  int keys;
  int firstNote;
  int expectedKeys;
  const char* firstName;
  const char* lastName;
};

class KeyboardSizes : public testing::TestWithParam<SizeRow> {};

TEST_P(KeyboardSizes, LimitsFirstNoteAndKeyCount) {
  const SizeRow& row = GetParam();
  const KeyboardModel model(row.keys, row.firstNote, 0, 1, 0, nullptr, nullptr);
  EXPECT_EQ(model.numKeys(), row.expectedKeys);
  EXPECT_EQ(model.MidiToNote(0), row.firstName);
  EXPECT_EQ(model.MidiToNote(model.numKeys() - 1), row.lastName);
}

// For example, 100 keys are cut to 88, ending at C 8. 50 keys from C 4 (60) become 49, since 60 +
// 48 = 108 is C 8. 5 keys are raised to 12. A first note of 10 becomes A 0.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyboardSizes,
    testing::Values(SizeRow{24, 10, 24, "A 0", "G#2"}, SizeRow{24, 70, 24, "C 4", "B 5"},
                    SizeRow{5, 21, 12, "A 0", "G#1"}, SizeRow{100, 21, 88, "A 0", "C 8"},
                    SizeRow{88, 21, 88, "A 0", "C 8"}, SizeRow{50, 60, 49, "C 4", "C 8"},
                    SizeRow{12, 60, 12, "C 4", "B 4"}, SizeRow{13, 36, 13, "C 2", "C 3"}));

TEST(KeyboardModel, NamesEveryNoteOfAnOctave) {
  // Each name is the letter followed by a space or '#', then the octave; MIDI 60 is "C 4".
  const KeyboardModel model(12, 60, 0, 1, 0, nullptr, nullptr);
  const char* const names[12] = {"C 4", "C#4", "D 4", "D#4", "E 4", "F 4",
                                 "F#4", "G 4", "G#4", "A 4", "A#4", "B 4"};
  for (int k = 0; k < 12; ++k)
    EXPECT_EQ(model.MidiToNote(k), names[k]) << k;
}

TEST(KeyboardModel, CorrectsBreakpointsAndWritesThemBack) {
  Breakpoints bp{{3, 3, 200, 5}, {0.5f, 0.9f, 2.0f, -1.0f}};
  // The breakpoints used are keys 0, 3, 5 and 23, so the duplicate entry for key 3 is counted
  // once. Key 5's value of −1 is raised to the minimum 0 and written back. Key 0 is added at the
  // minimum.
  const KeyboardModel model = makeModel(24, 21, 0, 1, bp);
  EXPECT_DOUBLE_EQ(model.keyValue(3), 0.5);  // the first occurrence of key 3 wins
  EXPECT_DOUBLE_EQ(model.keyValue(23), 1.0); // key 200 became the last key, clamped
  EXPECT_DOUBLE_EQ(model.keyValue(5), 0.0);  // clamped up to the minimum
  EXPECT_DOUBLE_EQ(model.keyValue(0), 0.0);
  EXPECT_TRUE(model.isBreakpoint(0));
  EXPECT_EQ(model.numBreakpoints(), 4);
  EXPECT_EQ(bp.keys, (std::vector<unsigned char>{3, 3, 23, 5}));
  EXPECT_EQ(bp.values, (std::vector<float>{0.5f, 0.9f, 1.0f, 0.0f}));
}

TEST(KeyboardModel, MakesTheEndsBreakpointsAtTheMinimum) {
  Breakpoints bp{{6}, {0.5f}};
  // Both end keys are added as breakpoints at the minimum, −1, which gives three breakpoints
  // together with key 6.
  const KeyboardModel model = makeModel(13, 21, -1, 1, bp);
  EXPECT_EQ(model.numBreakpoints(), 3);
  EXPECT_TRUE(model.isBreakpoint(0));
  EXPECT_TRUE(model.isBreakpoint(12));
  EXPECT_DOUBLE_EQ(model.keyValue(0), -1.0);
  EXPECT_DOUBLE_EQ(model.keyValue(12), -1.0);
}

TEST(KeyboardModel, InterpolatesBetweenBreakpoints) {
  Breakpoints bp{{0, 4, 12}, {0.0f, 1.0f, 0.5f}};
  // Key 5 lies one eighth of the way from key 4 (1) to key 12 (0.5): 1 − 0.5 / 8 = 0.9375.
  const KeyboardModel model = makeModel(13, 21, 0, 1, bp);
  const double expected[13] = {0,      0.25, 0.5,    0.75,  1,      0.9375, 0.875,
                               0.8125, 0.75, 0.6875, 0.625, 0.5625, 0.5};
  for (int k = 0; k < 13; ++k)
    EXPECT_DOUBLE_EQ(model.keyValue(k), expected[k]) << k;
  EXPECT_FLOAT_EQ(model.GetValue(6), 0.875f);
}

TEST(KeyboardModel, WithoutBreakpointsEveryKeyHoldsTheMinimum) {
  float values[1] = {0.7f};
  // A count of one with a null keys array contributes no breakpoint, the same as no arrays at all.
  for (const KeyboardModel& model : {KeyboardModel(24, 21, 0.25, 1, 0, nullptr, nullptr),
                                     KeyboardModel(24, 21, 0.25, 1, 1, nullptr, values)}) {
    EXPECT_EQ(model.numBreakpoints(), 2);
    EXPECT_TRUE(model.isBreakpoint(0));
    EXPECT_TRUE(model.isBreakpoint(23));
    for (double v : model.keyValues())
      EXPECT_DOUBLE_EQ(v, 0.25);
  }
}

TEST(KeyboardModel, StartsWithAThousandthOfTheRangeAsStep) {
  // The step is a thousandth of the range, 1 / 1000 = 0.001. For a range of 1e-6 that would be
  // 1e-9, so the step is raised to STEP_MIN instead.
  EXPECT_DOUBLE_EQ(KeyboardModel(24, 21, 0, 1, 0, nullptr, nullptr).step(), 0.001);
  EXPECT_DOUBLE_EQ(KeyboardModel(24, 21, 0, 1e-6, 0, nullptr, nullptr).step(),
                   KeyboardModel::STEP_MIN);
}

TEST(KeyboardModel, ReversedRangeNeverEndsBelowTheMinimum) {
  // A maximum below the minimum is replaced. For minimum 2 the result is 4, and with negative
  // bounds the maximum is still at least the minimum.
  EXPECT_DOUBLE_EQ(KeyboardModel(24, 21, 2, 1, 0, nullptr, nullptr).maxValue(), 4.0);
  const KeyboardModel negative(24, 21, -1, -2, 0, nullptr, nullptr);
  EXPECT_GE(negative.maxValue(), negative.minValue());
}

// A list longer than 255 entries is taken whole: the count cannot wrap.
TEST(KeyboardModel, TakesBreakpointListsLongerThanAByte) {
  // All 300 entries are read. Key 5 takes its first value, 0.25, over the later 0.75s, and key 7
  // at index 299 is still found. The breakpoints are keys 0, 5, 7 and 23.
  Breakpoints bp;
  bp.keys.assign(300, 5);
  bp.values.assign(300, 0.75f);
  bp.values[0] = 0.25f;
  bp.keys[299] = 7;
  bp.values[299] = 0.5f;
  const KeyboardModel model = makeModel(24, 21, 0, 1, bp);
  EXPECT_DOUBLE_EQ(model.keyValue(5), 0.25);
  EXPECT_TRUE(model.isBreakpoint(7));
  EXPECT_DOUBLE_EQ(model.keyValue(7), 0.5);
  EXPECT_EQ(model.numBreakpoints(), 4);

  Breakpoints exactly256;
  // 256 entries of key 30 all become key 23, which is already an end breakpoint, so only two
  // breakpoints result and key 23 holds 0.5.
  exactly256.keys.assign(256, 30);
  exactly256.values.assign(256, 0.5f);
  const KeyboardModel other = makeModel(24, 21, 0, 1, exactly256);
  EXPECT_EQ(other.numBreakpoints(), 2);
  EXPECT_DOUBLE_EQ(other.keyValue(23), 0.5);
  EXPECT_EQ(exactly256.keys[255], 23);
}

TEST(KeyboardModel, SetValuesWidensTheRangeAndBoundsTheStep) {
  KeyboardModel model(24, 21, 0, 1, 0, nullptr, nullptr);
  model.SetCurrentKey(4);
  model.SetCurrentBreakpoint(1);
  Breakpoints bp{{3, 30}, {5.0f, 0.5f}};
  // SetValues resets the current key and breakpoint to 0 and widens the maximum to the largest
  // value, 5. Key 30 is written back as 23. The step stays between range / 100000 and half the
  // range.
  model.SetValues(bp.count(), bp.keys.data(), bp.values.data());
  EXPECT_DOUBLE_EQ(model.maxValue(), 5.0);
  EXPECT_DOUBLE_EQ(model.minValue(), 0.0);
  EXPECT_GE(model.step(), 5.0 / 100000);
  EXPECT_LE(model.step(), 2.5);
  EXPECT_EQ(model.currentKey(), 0);
  EXPECT_EQ(model.currentBreakpoint(), 0);
  EXPECT_EQ(model.numBreakpoints(), 3);
  EXPECT_DOUBLE_EQ(model.keyValue(3), 5.0);
  EXPECT_DOUBLE_EQ(model.keyValue(23), 0.5);
  EXPECT_EQ(bp.keys[1], 23);

  Breakpoints huge{{2}, {1e6f}};
  // A range of 1e6 raises the step to its lower bound, 1e6 / 100000 = 10.
  model.SetValues(huge.count(), huge.keys.data(), huge.values.data());
  EXPECT_DOUBLE_EQ(model.step(), 10.0);

  // An empty list leaves only the two end breakpoints, both at the minimum.
  model.SetValues(0, nullptr, nullptr);
  EXPECT_EQ(model.numBreakpoints(), 2);
  EXPECT_DOUBLE_EQ(model.keyValue(10), 0.0);
}

struct RangeRow {
  const char* name;
  bool changeMin;
  double to;
  bool lock;
  double expectedMin;
  double expectedMax;
  // The expected values of keys 0, 6 and 12, starting from breakpoint values 0, 1 and 0.5.
  double expected[3]; // keys 0, 6, 12
};

class RangeChanges : public testing::TestWithParam<RangeRow> {};

TEST_P(RangeChanges, ClampOrStretchTheCurve) {
  const RangeRow& row = GetParam();
  Breakpoints bp{{0, 6, 12}, {0.0f, 1.0f, 0.5f}};
  KeyboardModel model = makeModel(13, 21, 0, 1, bp);
  if (row.changeMin)
    model.SetMinChanged(row.to, row.lock);
  else
    model.SetMaxChanged(row.to, row.lock);
  EXPECT_DOUBLE_EQ(model.minValue(), row.expectedMin);
  EXPECT_DOUBLE_EQ(model.maxValue(), row.expectedMax);
  EXPECT_DOUBLE_EQ(model.keyValue(0), row.expected[0]);
  EXPECT_DOUBLE_EQ(model.keyValue(6), row.expected[1]);
  EXPECT_DOUBLE_EQ(model.keyValue(12), row.expected[2]);
}

// Unlocked changes rescale the curve into the new range. For example, with minimum −1 each value v
// becomes −1 + 2v, mapping 0, 1, 0.5 to −1, 1, 0. Locked changes only clamp values that fall
// outside the new range. Either bound is held two steps from the other: −3 becomes 0 + 2 × 0.001,
// and 0.999 becomes 1 − 0.002.
INSTANTIATE_TEST_SUITE_P(
    Table, RangeChanges,
    testing::Values(RangeRow{"MaxUnlockedDoubles", false, 2, false, 0, 2, {0, 2, 1}},
                    RangeRow{"MaxLockedKeeps", false, 2, true, 0, 2, {0, 1, 0.5}},
                    RangeRow{"MaxLockedClamps", false, 0.75, true, 0, 0.75, {0, 0.75, 0.5}},
                    RangeRow{"MaxUnlockedShrinks", false, 0.5, false, 0, 0.5, {0, 0.5, 0.25}},
                    RangeRow{"MaxNotBelowTwoSteps", false, -3, true, 0, 0.002, {0, 0.002, 0.002}},
                    RangeRow{"MinLockedNearMax", true, 0.999, true, 0.998, 1, {0.998, 1, 0.998}},
                    RangeRow{"MinLockedClamps", true, 0.6, true, 0.6, 1, {0.6, 1, 0.6}},
                    RangeRow{"MinUnlockedStretches", true, -1, false, -1, 1, {-1, 1, 0}},
                    RangeRow{"MinLockedKeeps", true, -1, true, -1, 1, {0, 1, 0.5}}),
    [](const testing::TestParamInfo<RangeRow>& row) { return row.param.name; });

TEST(KeyboardModel, LockedRangeChangeReinterpolates) {
  Breakpoints bp{{0, 4, 12}, {0.0f, 1.0f, 0.0f}};
  KeyboardModel model = makeModel(13, 21, 0, 1, bp);
  // Key 4 is clamped from 1 to 0.5 and the curve is interpolated again from the clamped
  // breakpoints. Key 2 is halfway between 0 and 0.5, and key 8 is halfway between key 4 (0.5) and
  // key 12 (0).
  model.SetMaxChanged(0.5, true);
  EXPECT_DOUBLE_EQ(model.keyValue(2), 0.25);
  EXPECT_DOUBLE_EQ(model.keyValue(8), 0.25);
}

TEST(KeyboardModel, ZeroRangeKeepsEveryValueFinite) {
  Breakpoints bp{{4}, {3.0f}};
  KeyboardModel model = makeModel(13, 21, 3, 3, bp);
  EXPECT_DOUBLE_EQ(model.step(), KeyboardModel::STEP_MIN);
  int key = -1;
  double value = -1;
  // Across 130 pixels, each of the 13 keys is 10 pixels wide, so x = 45 falls on key 4. With no
  // range, every y maps to the single value 3, and ValToPoint places it on the bottom row.
  const KeyboardView view{130, 101, 0, 0, 130, 101};
  EXPECT_FALSE(model.PointToNote(45, 100, view, key, value));
  EXPECT_EQ(key, 4);
  EXPECT_DOUBLE_EQ(value, 3.0);
  int x = 0, y = 0;
  model.ValToPoint(4, 3.0, 130, 101, x, y);
  EXPECT_EQ(y, 100);

  KeyboardModel unlocked = model;
  // Leaving a zero range, with the lock off, keeps every value at 3.
  unlocked.SetMaxChanged(5, false);
  EXPECT_DOUBLE_EQ(unlocked.maxValue(), 5.0);
  for (double v : unlocked.keyValues())
    EXPECT_DOUBLE_EQ(v, 3.0);
  KeyboardModel lowered = model;
  lowered.SetMinChanged(1, false);
  EXPECT_DOUBLE_EQ(lowered.minValue(), 1.0);
  for (double v : lowered.keyValues())
    EXPECT_DOUBLE_EQ(v, 3.0);
}

TEST(KeyboardModel, MapsPointsToKeysAndValues) {
  Breakpoints bp{{12}, {0.5f}};
  const KeyboardModel model = makeModel(24, 21, 0, 1, bp);
  // Each of the 24 keys is 10 pixels wide, so x = 125 is key 12. The value is 1 − y / 100, so y =
  // 50 gives 0.5.
  const KeyboardView view{241, 101, 0, 0, 241, 101};
  int key = -1;
  double value = -1;
  EXPECT_TRUE(model.PointToNote(125, 50, view, key, value));
  EXPECT_EQ(key, 12);
  EXPECT_DOUBLE_EQ(value, 0.5);
  EXPECT_TRUE(model.PointToNote(125, 46, view, key, value));  // 0.54: within 5 % of the range
  EXPECT_FALSE(model.PointToNote(125, 44, view, key, value)); // 0.56: off
  // The call returns false but still reports the key and value under the point.
  EXPECT_FALSE(model.PointToNote(5, 0, view, key, value));    // far above key 0's breakpoint
  EXPECT_EQ(key, 0);
  EXPECT_DOUBLE_EQ(value, 1.0);
  model.PointToNote(240, 100, view, key, value); // the last pixel column
  EXPECT_EQ(key, 23);
  EXPECT_DOUBLE_EQ(value, 0.0);
  model.PointToNote(-30, 900, view, key, value); // outside: first key, clamped value
  EXPECT_EQ(key, 0);
  EXPECT_DOUBLE_EQ(value, 0.0);

  // The same 241 by 101 view, scrolled by (120, 50) over a 481 by 201 area. The point (120, 100)
  // becomes (240, 150), which is key 12 at value 1 − 150 / 200 = 0.25.
  const KeyboardView scrolled{481, 201, 120, 50, 241, 101};
  model.PointToNote(120, 100, scrolled, key, value);
  EXPECT_EQ(key, 12);
  EXPECT_DOUBLE_EQ(value, 0.25);
}

TEST(KeyboardModel, PlacesValuesInTheMiddleOfTheirKey) {
  const KeyboardModel model(24, 21, 0, 1, 0, nullptr, nullptr);
  int x = 0, y = 0;
  // x is the middle of the key: 240 / 24 = 10 pixels per key, so key 0 is at 5 and key 23 is at
  // 235. y is (1 − v) × (height − 1), so 0.25 gives 75.
  model.ValToPoint(0, 1.0, 240, 101, x, y);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 0);
  model.ValToPoint(23, 0.25, 240, 101, x, y);
  EXPECT_EQ(x, 235);
  EXPECT_EQ(y, 75);
  // 100 / 24 ≈ 4.17 pixels per key, so the middle of key 1 is at 6.25, which truncates to 6. (1 −
  // 0.333) × 9 ≈ 6.003 also truncates to 6.
  model.ValToPoint(1, 0.333, 100, 10, x, y); // truncated toward zero
  EXPECT_EQ(x, 6);
  EXPECT_EQ(y, 6);
}

TEST(KeyboardModel, FindsTheSelectedBreakpoint) {
  Breakpoints bp{{5, 9}, {0.5f, 0.5f}};
  KeyboardModel model = makeModel(24, 21, 0, 1, bp);
  // The ordinals 0 to 3 count the breakpoints from the lowest key up, including both end keys. An
  // ordinal past the last one resolves to key 0.
  const int keys[4] = {0, 5, 9, 23};
  for (int ordinal = 0; ordinal < 4; ++ordinal) {
    model.SetCurrentBreakpoint(ordinal);
    EXPECT_EQ(model.ActualBreakToNote(), keys[ordinal]);
    EXPECT_EQ(model.OrdinalOf(keys[ordinal]), ordinal);
  }
  model.SetCurrentBreakpoint(4);
  EXPECT_EQ(model.ActualBreakToNote(), 0);
}

TEST(KeyboardModel, GetValueOfKey255IsTheCurrentKey) {
  Breakpoints bp{{0, 23}, {0.0f, 1.0f}};
  KeyboardModel model = makeModel(24, 21, 0, 1, bp);
  model.SetCurrentKey(23);
  EXPECT_FLOAT_EQ(model.GetValue(KeyboardModel::CURRENT_KEY), 1.0f);
  EXPECT_FLOAT_EQ(model.GetValue(200), 1.0f); // beyond the keys: the last key
}

} // namespace
