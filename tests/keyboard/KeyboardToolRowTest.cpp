/*
 * Checks how KeyboardToolRow turns text typed into the keyboard tool row's fields into changes of
 * the KeyboardModel passed to it, and into a KeyboardToolUpdate that says which field texts to
 * rewrite and how to refresh. Each test builds a model and wraps it in a short-lived
 * KeyboardToolRow. It calls one handler, then reads both the returned texts and the model itself,
 * so a handler that reports one value and stores another fails. Table-driven suites cover the step
 * field and both ends of the range. The last test checks KeyboardText's number formatting and
 * parsing, which the texts rely on.
 */
#include "KeyboardToolRow.h"
#include "KeyboardText.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 13 keys over 0..1 with breakpoints 0 = 0, 4 = 0.5, 12 = 0.25; the breakpoint
// at key 4 is selected.
KeyboardModel makeModel(double minimum = 0, double maximum = 1) {
  // Breakpoint keys ascend and their values sit inside 0..1; makeModel(-2, 2) reuses the same
  // values on a wider range.
  unsigned char keys[3] = {0, 4, 12};
  float values[3] = {0.0f, 0.5f, 0.25f};
  KeyboardModel model(13, 21, minimum, maximum, 3, keys, values);
  // Index 1 selects the breakpoint at key 4, the one OnValChanged edits; the current key stays 0,
  // the key whose value valueText reports in EndFields.
  model.SetCurrentBreakpoint(1);
  return model;
}

// No breakpoints are passed, yet the tool is expected to show the first of two, and a 0..1 range
// starts with step 0.001; LockLabel is static and needs no model.
TEST(KeyboardToolRow, ShowsEveryFieldOfANewKeyboard) {
  KeyboardModel model(24, 21, 0, 1, 0, nullptr, nullptr);
  const KeyboardToolUpdate texts = KeyboardToolRow(model).AllTexts();
  EXPECT_EQ(texts.minText, "0.0000000");
  EXPECT_EQ(texts.maxText, "1.0000000");
  EXPECT_EQ(texts.stepText, "0.0010000");
  EXPECT_EQ(texts.valueText, "0.0000000");
  EXPECT_EQ(texts.noteText, "A 0");
  EXPECT_EQ(texts.breakText, "1 / 2");
  EXPECT_EQ(KeyboardToolRow::LockLabel(true), "ON");
  EXPECT_EQ(KeyboardToolRow::LockLabel(false), "OFF");
}

// One case of the table: the range maximum (the minimum is 0), the text typed into the step field,
// and the fixed7 text expected both in the update and from the stored step.
struct StepRow {
  const char* name;
  double maximum;
  const char* text;
  const char* shown;
};

class StepField : public testing::TestWithParam<StepRow> {};

TEST_P(StepField, KeepsTheStepInsideItsLimits) {
  const StepRow& row = GetParam();
  KeyboardModel model(24, 21, 0, row.maximum, 0, nullptr, nullptr);
  // The rows trace the clamp: on range 1, "0" rises to 0.001 and "0.9" falls to 0.5, half the
  // range; on range 1e-6, "0" floors at 0.0000001. Text that is not wholly a finite number keeps
  // the old 0.001.
  EXPECT_EQ(KeyboardToolRow(model).OnStepChanged(row.text).stepText, row.shown);
  // The stored step must match the reported text, so a clamp that is shown but not stored fails
  // here.
  EXPECT_EQ(KeyboardText::fixed7(model.step()), row.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StepField,
    testing::Values(StepRow{"NotANumberShowsTheOldStep", 1, "abc", "0.0010000"},
                    StepRow{"TrailingLettersAreNoNumber", 1, "0.01x", "0.0010000"},
                    StepRow{"ZeroBecomesAThousandth", 1, "0", "0.0010000"},
                    StepRow{"LargeBecomesHalfTheRange", 1, "0.9", "0.5000000"},
                    StepRow{"InsideIsTaken", 1, "0.0125", "0.0125000"},
                    StepRow{"LeadingBlanks", 1, "  0.02", "0.0200000"},
                    StepRow{"InfinityIsNoNumber", 1, "inf", "0.0010000"},
                    StepRow{"TinyRangeFloorsAtStepMin", 1e-6, "0", "0.0000001"}),
    [](const testing::TestParamInfo<StepRow>& row) { return row.param.name; });

// min picks OnMinChanged or OnMaxChanged, lock is passed through, and key4 is the value of the
// selected breakpoint afterwards.
struct EndRow {
  const char* name;
  bool min;
  const char* text;
  bool lock;
  const char* minShown;
  const char* maxShown;
  const char* stepShown;
  const char* valueShown; // current key (0)
  double key4;
};

class EndFields : public testing::TestWithParam<EndRow> {};

TEST_P(EndFields, MoveOneEndOfTheRange) {
  const EndRow& row = GetParam();
  KeyboardModel model = makeModel();
  // Each call builds its own KeyboardToolRow; the model outlives it and carries the change.
  const KeyboardToolUpdate update = row.min
                                        ? KeyboardToolRow(model).OnMinChanged(row.text, row.lock)
                                        : KeyboardToolRow(model).OnMaxChanged(row.text, row.lock);
  EXPECT_EQ(row.min ? update.minText : update.maxText, row.min ? row.minShown : row.maxShown);
  // Only the end that was typed into gets its text back; the other end's field is left as it is.
  EXPECT_FALSE(row.min ? update.maxText.has_value() : update.minText.has_value());
  EXPECT_EQ(KeyboardText::fixed7(model.minValue()), row.minShown);
  EXPECT_EQ(KeyboardText::fixed7(model.maxValue()), row.maxShown);
  EXPECT_EQ(KeyboardText::fixed7(model.step()), row.stepShown);
  EXPECT_EQ(update.stepText, row.stepShown);
  EXPECT_EQ(update.valueText, row.valueShown);
  EXPECT_DOUBLE_EQ(model.keyValue(4), row.key4);
  EXPECT_TRUE(update.repaint);
  EXPECT_EQ(update.refresh, KeyboardToolUpdate::Refresh::FromControl);
}

// Worked rows: the range stays two steps wide, so a minimum of 0.9999 under max 1 becomes 0.998,
// and a maximum of -5 over min 0 becomes 0.002. Locked, values outside the new range move to its
// end (0.5 becomes 0.3) and the others stay. Unlocked, values stretch in proportion, so 0.5 on
// 0..1 becomes 0.0 on -1..1 and 1.0 on 0..2. A range of 2 doubles the step to 0.002.
INSTANTIATE_TEST_SUITE_P(
    Table, EndFields,
    testing::Values(EndRow{"MinNearMax", true, "0.9999", true, "0.9980000", "1.0000000",
                           "0.0010000", "0.9980000", 0.998},
                    EndRow{"MinLockedRaisesLowValues", true, "0.4", true, "0.4000000", "1.0000000",
                           "0.0010000", "0.4000000", 0.5},
                    EndRow{"MinUnlockedStretches", true, "-1", false, "-1.0000000", "1.0000000",
                           "0.0020000", "-1.0000000", 0.0},
                    EndRow{"MaxLockedKeepsValues", false, "2", true, "0.0000000", "2.0000000",
                           "0.0020000", "0.0000000", 0.5},
                    EndRow{"MaxUnlockedStretches", false, "2", false, "0.0000000", "2.0000000",
                           "0.0020000", "0.0000000", 1.0},
                    EndRow{"MaxLockedLowersHighValues", false, "0.3", true, "0.0000000",
                           "0.3000000", "0.0010000", "0.0000000", 0.3},
                    EndRow{"MaxBelowTwoStepsAboveMin", false, "-5", true, "0.0000000", "0.0020000",
                           "0.0010000", "0.0000000", 0.002}),
    [](const testing::TestParamInfo<EndRow>& row) { return row.param.name; });

// Range ends are read as one whole number, so empty text, a comma decimal and a trailing blank all
// fail; the update then carries no text, no repaint and Refresh::None, and the model keeps 0..1.
TEST(KeyboardToolRow, RangeTextThatIsNoNumberChangesNothing) {
  KeyboardModel model = makeModel();
  for (const char* text : {"abc", "", "1,5", "0.5 "}) {
    const KeyboardToolUpdate min = KeyboardToolRow(model).OnMinChanged(text, true);
    const KeyboardToolUpdate max = KeyboardToolRow(model).OnMaxChanged(text, false);
    EXPECT_FALSE(min.minText || min.valueText || min.stepText || min.repaint) << text;
    EXPECT_FALSE(max.maxText || max.valueText || max.repaint) << text;
    EXPECT_EQ(min.refresh, KeyboardToolUpdate::Refresh::None);
  }
  EXPECT_DOUBLE_EQ(model.minValue(), 0.0);
  EXPECT_DOUBLE_EQ(model.maxValue(), 1.0);
}

// Locked: a value above the maximum raises only the maximum, and with it the step (a range of 2
// gives 0.002); the other breakpoints keep 0 and 0.25.
TEST(KeyboardToolRow, ValueBeyondTheMaximumLockedRaisesOnlyTheRange) {
  KeyboardModel model = makeModel();
  const KeyboardToolUpdate update = KeyboardToolRow(model).OnValChanged("2", true);
  EXPECT_EQ(update.maxText, "2.0000000");
  EXPECT_EQ(update.stepText, "0.0020000");
  EXPECT_EQ(update.valueText, "2.0000000");
  EXPECT_DOUBLE_EQ(model.maxValue(), 2.0);
  EXPECT_DOUBLE_EQ(model.step(), 0.002);
  EXPECT_DOUBLE_EQ(model.keyValue(4), 2.0);
  EXPECT_DOUBLE_EQ(model.keyValue(0), 0.0);
  EXPECT_DOUBLE_EQ(model.keyValue(12), 0.25);
  EXPECT_EQ(update.refresh, KeyboardToolUpdate::Refresh::FromControl);
}

// Unlocked: 0..1 first stretches to 0..2, doubling key 12 from 0.25 to 0.5, and then key 4 is set
// to 2. Key 8, halfway from key 4 to key 12, reads (2 + 0.5) / 2 = 1.25. The value text comes back
// in the short general form "2".
TEST(KeyboardToolRow, ValueBeyondTheMaximumUnlockedStretchesFirst) {
  KeyboardModel model = makeModel();
  const KeyboardToolUpdate update = KeyboardToolRow(model).OnValChanged("2", false);
  EXPECT_EQ(update.maxText, "2.0000000");
  EXPECT_EQ(update.valueText, "2");
  EXPECT_DOUBLE_EQ(model.keyValue(4), 2.0);
  EXPECT_DOUBLE_EQ(model.keyValue(12), 0.5);
  EXPECT_DOUBLE_EQ(model.keyValue(8), 1.25);
}

// Under both lock settings, text slightly above 3 leaves the maximum at 3.0 and the breakpoint
// equal to it.
TEST(KeyboardToolRow, ValueRoundedByItsShortTextStaysInsideTheRange) {
  for (bool lock : {true, false}) {
    KeyboardModel model = makeModel();
    KeyboardToolRow(model).OnValChanged("3.00000049", lock);
    EXPECT_DOUBLE_EQ(model.maxValue(), 3.0);
    EXPECT_DOUBLE_EQ(model.keyValue(4), 3.0) << lock;
  }
}

// Mirror of the maximum cases. Locked, only the minimum moves to -0.5 and key 12 keeps 0.25.
// Unlocked, 0..1 stretches to -1..1, so key 12's 0.25 becomes -1 + 0.25 * 2 = -0.5 and key 0's 0
// becomes -1.
TEST(KeyboardToolRow, ValueBelowTheMinimumMovesTheMinimum) {
  KeyboardModel locked = makeModel();
  const KeyboardToolUpdate update = KeyboardToolRow(locked).OnValChanged("-0.5", true);
  EXPECT_EQ(update.minText, "-0.5000000");
  EXPECT_EQ(update.valueText, "-0.5000000");
  EXPECT_DOUBLE_EQ(locked.keyValue(4), -0.5);
  EXPECT_DOUBLE_EQ(locked.keyValue(12), 0.25);

  KeyboardModel unlocked = makeModel();
  EXPECT_EQ(KeyboardToolRow(unlocked).OnValChanged("-1", false).valueText, "-1");
  EXPECT_DOUBLE_EQ(unlocked.keyValue(0), -1.0);
  EXPECT_DOUBLE_EQ(unlocked.keyValue(12), -0.5);
  EXPECT_DOUBLE_EQ(unlocked.keyValue(4), -1.0);
}

// Inside the range only the breakpoint changes, and keys between breakpoints follow linearly: key
// 2, halfway from 0 to 0.25, reads 0.125, while keys 8 and 10, between two 0.25 breakpoints, read
// 0.25.
TEST(KeyboardToolRow, ValueInsideTheRangeSetsTheSelectedBreakpoint) {
  KeyboardModel model = makeModel();
  model.SetCurrentKey(10); // the key under the pointer plays no part
  const KeyboardToolUpdate update = KeyboardToolRow(model).OnValChanged("0.25", true);
  EXPECT_DOUBLE_EQ(model.keyValue(4), 0.25);
  EXPECT_DOUBLE_EQ(model.keyValue(2), 0.125);
  EXPECT_DOUBLE_EQ(model.keyValue(8), 0.25);
  EXPECT_DOUBLE_EQ(model.keyValue(10), 0.25);
  EXPECT_FALSE(update.valueText.has_value()); // the field keeps the text as typed
  // FromEditor when only a breakpoint changed, against FromControl in the cases where a range end
  // moved.
  EXPECT_EQ(update.refresh, KeyboardToolUpdate::Refresh::FromEditor);
}

// Unlike the step and range fields, the value field uses parseLeading: trailing words are ignored,
// and text with no number reads as 0.
TEST(KeyboardToolRow, ValueTextTakesTheLeadingNumber) {
  KeyboardModel model = makeModel();
  KeyboardToolRow(model).OnValChanged(" 0.75 volts", true);
  EXPECT_DOUBLE_EQ(model.keyValue(4), 0.75);
  const KeyboardToolUpdate letters = KeyboardToolRow(model).OnValChanged("abc", true);
  EXPECT_DOUBLE_EQ(model.keyValue(4), 0.0); // no number reads as 0, the minimum here
  // The value landed on the minimum, and minText is still sent although the range did not change.
  EXPECT_EQ(letters.minText, "0.0000000");
}

// A preset id and the values expected at its first and last breakpoint on a -2..2 range.
struct PresetRow {
  int preset;
  float first;
  float last;
};

class Presets : public testing::TestWithParam<PresetRow> {};

TEST_P(Presets, GiveTwoBreakpoints) {
  const PresetRow& row = GetParam();
  KeyboardModel model = makeModel(-2, 2);
  unsigned char keys[2] = {};
  float values[2] = {};
  // Each preset yields two breakpoints, at key 0 and key 13 (the model's key count), valued at the
  // range ends or the middle, which is 0 for -2..2.
  ASSERT_TRUE(KeyboardToolRow(model).PresetBreakpoints(row.preset, keys, values));
  EXPECT_EQ(keys[0], 0);
  EXPECT_EQ(keys[1], 13);
  EXPECT_FLOAT_EQ(values[0], row.first);
  EXPECT_FLOAT_EQ(values[1], row.last);
}

INSTANTIATE_TEST_SUITE_P(Table, Presets,
                         testing::Values(PresetRow{KeyboardToolRow::MINIMUM, -2, -2},
                                         PresetRow{KeyboardToolRow::MIDDLE, 0, 0},
                                         PresetRow{KeyboardToolRow::MAXIMUM, 2, 2},
                                         PresetRow{KeyboardToolRow::RAMP_IN, -2, 2},
                                         PresetRow{KeyboardToolRow::RAMP_OUT, 2, -2}));

// Ids outside the named presets return false and leave the arrays untouched.
TEST(KeyboardToolRow, UnknownPresetChangesNothing) {
  KeyboardModel model = makeModel();
  unsigned char keys[2] = {7, 7};
  float values[2] = {};
  EXPECT_FALSE(KeyboardToolRow(model).PresetBreakpoints(-1, keys, values));
  EXPECT_FALSE(KeyboardToolRow(model).PresetBreakpoints(5, keys, values));
  EXPECT_EQ(keys[0], 7);
}

// The comma locale lasts the whole test. Output still uses a point, general prints six significant
// digits without trailing zeros, and parseWhole rejects a comma. parseLeading accepts a sign and
// an exponent but reads "nan" and a doubled sign as 0.
TEST(KeyboardText, WritesAndReadsNumbersWithAPointUnderACommaLocale) {
  const CommaLocale comma;
  EXPECT_EQ(KeyboardText::fixed7(0.5), "0.5000000");
  EXPECT_EQ(KeyboardText::fixed3(0.75), "0.750");
  EXPECT_EQ(KeyboardText::general(1234567.0), "1.23457e+06");
  EXPECT_EQ(KeyboardText::general(2.0), "2");
  EXPECT_EQ(KeyboardText::parseWhole("0.25"), 0.25);
  EXPECT_FALSE(KeyboardText::parseWhole("0,25").has_value());
  EXPECT_DOUBLE_EQ(KeyboardText::parseLeading("-1.5e2x"), -150.0);
  EXPECT_DOUBLE_EQ(KeyboardText::parseLeading("+3"), 3.0);
  EXPECT_DOUBLE_EQ(KeyboardText::parseLeading("nan"), 0.0);
  EXPECT_DOUBLE_EQ(KeyboardText::parseLeading("--3"), 0.0);
}

} // namespace
