/*
 * Tests the parser rules that read values by calling each rule directly on a short text. The rules
 * covered are signed integers and reals with their range limits, the tree real builds, ranges,
 * step and channel clauses with their channel bookkeeping, sizer position words, segment and
 * breakpoint lists, and the static quote trim. Most cases check the result and then the next
 * lookahead token, so a rule that reads too much or too little fails. Errors are compared as the
 * full compileError text with line and column.
 */
#include "TestEnvironment.h"
#include "TextCompiler.h"
#include "TreeBuilder.h"

#include <gtest/gtest.h>

#include <wx/defs.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The lookahead expected once a rule has read the whole text.
constexpr int END = antlr::Token::EOF_TYPE;

struct IntegerCase {
  const char* text;
  long value;
};

class IntegerRule : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerRule, ReadsTheSignedNumber) {
  TextCompiler compiler(GetParam().text);
  EXPECT_EQ(compiler.parser().integer(), GetParam().value);
  EXPECT_EQ(compiler.parser().LA(1), END);
}

// Sign and digits are separate tokens, so "- 3" reads as -3. Leading zeros are dropped, and
// 2147483647 is accepted with either sign.
INSTANTIATE_TEST_SUITE_P(Texts, IntegerRule,
                         testing::Values(IntegerCase{"-0", 0}, IntegerCase{"007", 7},
                                         IntegerCase{"- 3", -3}, IntegerCase{"42", 42},
                                         IntegerCase{"2147483647", 2147483647},
                                         IntegerCase{"-2147483647", -2147483647}));

struct RealCase {
  const char* text;
  float value;
};

class RealRule : public testing::TestWithParam<RealCase> {};

// The result is compared exactly with the float the literal rounds to. "3000000000", past the int
// range, still reads as 3e9f, and a tiny value reads as 1e-42f.
TEST_P(RealRule, ReadsTheNumberAsAFloat) {
  TextCompiler compiler(GetParam().text);
  EXPECT_EQ(compiler.parser().real(), GetParam().value);
  EXPECT_EQ(compiler.parser().LA(1), END);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RealRule,
    testing::Values(RealCase{"2", 2.0f}, RealCase{"1.05", 1.05f}, RealCase{"007.50", 7.5f},
                    RealCase{"1 . 5", 1.5f}, RealCase{"-2.25", -2.25f},
                    RealCase{"3.14159265", 3.14159265f}, RealCase{"3000000000", 3e9f},
                    RealCase{"0.000000000000000000000000000000000000000001", 1e-42f}));

// -0.0f equals 0.0f under ==, so signbit checks that the sign was applied.
TEST(RealRule, MinusZeroIsANegativeZero) {
  TextCompiler compiler("-0");
  const float value = compiler.parser().real();
  EXPECT_EQ(value, 0.0f);
  EXPECT_TRUE(std::signbit(value));
}

// While comma lives, the point must still be read as the decimal separator. The colon between the
// numbers is matched by hand.
TEST(RealRule, ReadsDigitsTheSameUnderACommaLocale) {
  const CommaLocale comma;
  TextCompiler compiler("1.05 : 2.5");
  EXPECT_EQ(compiler.parser().real(), 1.05f);
  compiler.parser().match(VorlaControlParserTokenTypes::COLON);
  EXPECT_EQ(compiler.parser().real(), 2.5f);
}

struct TreeCase {
  const char* text;
  const char* tree;
};

class RealTree : public testing::TestWithParam<TreeCase> {};

// The tree keeps the digit texts as written, "007 . 50" rather than 7.5, and a minus becomes a
// parent with the number beneath it.
TEST_P(RealTree, KeepsTheDigitsAsWritten) {
  TextCompiler compiler(GetParam().text);
  compiler.parser().real();
  EXPECT_EQ(tree::toString(compiler.parser().getAST()), GetParam().tree);
}

INSTANTIATE_TEST_SUITE_P(Texts, RealTree,
                         testing::Values(TreeCase{"-1.5", "- { 1 . 5 }"}, TreeCase{"1.5", "1 . 5"},
                                         TreeCase{"2", "2"}, TreeCase{"007.50", "007 . 50"}));

struct ErrorCase {
  const char* name;
  const char* text;
  const char* error;
};

class IntegerErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(IntegerErrors, AreCompileErrors) {
  TextCompiler compiler(GetParam().text);
  EXPECT_EQ(compileError([&] { compiler.parser().integer(); }), GetParam().error);
}

// 2147483648 is one past the largest accepted value. For a negative number, the column and the
// quoted text point at the digits, not the sign. The lambda turns each case name into the test
// name.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntegerErrors,
    testing::Values(ErrorCase{"AboveThirtyTwoBits", "2147483648",
                              "line 1:1: number out of range 2147483648"},
                    ErrorCase{"NegativeAboveThirtyTwoBits", "- 99999999999",
                              "line 1:3: number out of range 99999999999"},
                    ErrorCase{"Name", "x", "line 1:1: unexpected token: x"},
                    ErrorCase{"SignAlone", "-;", "line 1:2: expecting natural number, found ';'"},
                    ErrorCase{"Empty", "", "line 1:1: unexpected end of file"}),
    [](const testing::TestParamInfo<ErrorCase>& item) { return item.param.name; });

class RealErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(RealErrors, AreCompileErrors) {
  TextCompiler compiler(GetParam().text);
  EXPECT_EQ(compileError([&] { compiler.parser().real(); }), GetParam().error);
}

// A point needs digits on both sides, and the rule reads one number only. A value too large for a
// finite float is out of range, reported at its digits even when it is negative.
INSTANTIATE_TEST_SUITE_P(
    Texts, RealErrors,
    testing::Values(
        ErrorCase{"NoDigitsBeforePoint", ".5", "line 1:1: unexpected token: ."},
        ErrorCase{"NoDigitsAfterPoint", "1.;", "line 1:3: expecting natural number, found ';'"},
        ErrorCase{"SecondNumber", "2 3", "line 1:3: unexpected token: 3"},
        ErrorCase{"NameAfterNumber", "1 x", "line 1:3: unexpected token: x"},
        ErrorCase{"NotFiniteAsFloat", "340282366920938463463374607431768211456.5",
                  "line 1:1: number out of range 340282366920938463463374607431768211456.5"},
        ErrorCase{"NegativeNotFiniteAsFloat", "-400000000000000000000000000000000000000",
                  "line 1:2: number out of range 400000000000000000000000000000000000000"}),
    [](const testing::TestParamInfo<ErrorCase>& item) { return item.param.name; });

// The rule stops after its number and leaves the name as lookahead.
TEST(ValueRules, IntegerDoesNotLookPastItsNumber) {
  TextCompiler compiler("5 x");
  EXPECT_EQ(compiler.parser().integer(), 5);
  EXPECT_EQ(compiler.parser().LA(1), VorlaControlParserTokenTypes::ID);
}

// Bounds keep their written order, 5 then -2, with no swap.
TEST(ValueRules, RangesKeepTheOrderAsWritten) {
  TextCompiler compiler("[ 5 : -2 ] [0.5:-1.25]");
  EXPECT_EQ(compiler.parser().intRange(), (std::pair<long, long>(5, -2)));
  EXPECT_EQ(compiler.parser().range(), (std::pair<float, float>(0.5f, -1.25f)));
  EXPECT_EQ(compiler.parser().LA(1), END);
}

// A zero step fails at the 0, column 6.
TEST(ValueRules, StepMustBePositive) {
  TextCompiler one("step 1");
  EXPECT_EQ(one.parser().stepCh(), 1);
  TextCompiler zero("step 0");
  EXPECT_EQ(compileError([&] { zero.parser().stepCh(); }), "line 1:6: invalid step specified0");
}

// Each channel read is recorded in usedChannels, so the second "channel 5" fails at its number,
// column 29.
TEST(ValueRules, ScalarChannelIsBoundOncePerDocument) {
  TextCompiler compiler("channel 0 channel 5 channel 5");
  VorlaControlParser& parser = compiler.parser();
  EXPECT_EQ(parser.scalarChannel(), 0);
  EXPECT_EQ(parser.scalarChannel(), 5);
  EXPECT_EQ(parser.usedChannels, (std::vector<long>{0, 5}));
  EXPECT_EQ(compileError([&] { parser.scalarChannel(); }), "line 1:29: channel already used 5");
}

// The step is written only when a "step" clause follows, and vectorial channels are not recorded
// in usedChannels. A ';' or "mskip" after the clause is left for the caller. A second "channel"
// after "channel 7" fails at column 45.
TEST(ValueRules, VectorialChannelWritesTheStepOnlyWhenGiven) {
  TextCompiler compiler("channel 3; channel 4 step 2 mskip channel 7 channel");
  VorlaControlParser& parser = compiler.parser();
  long step = 1;
  EXPECT_EQ(parser.vectorialChannel(step), 3);
  EXPECT_EQ(step, 1);
  parser.match(VorlaControlParserTokenTypes::SEMI);
  EXPECT_EQ(parser.vectorialChannel(step), 4);
  EXPECT_EQ(step, 2);
  EXPECT_TRUE(parser.usedChannels.empty());
  parser.match(VorlaControlParserTokenTypes::LITERAL_mskip);
  EXPECT_EQ(compileError([&] { parser.vectorialChannel(step); }),
            "line 1:45: unexpected token: channel");
}

struct PositionsCase {
  const char* text;
  int flags;
  int proportion;
};

class PositionWords : public testing::TestWithParam<PositionsCase> {};

// Words before "{" adjust flags and proportion, which start at wxALL and 0. expand adds wxEXPAND,
// and stretch sets proportion 1 however often it appears. left adds nothing, center and right add
// their alignments, and the "{" is left unread.
TEST_P(PositionWords, SetSizerFlagsAndProportion) {
  TextCompiler compiler(GetParam().text);
  int flags = wxALL;
  int proportion = 0;
  compiler.parser().positions(&flags, &proportion);
  EXPECT_EQ(flags, GetParam().flags);
  EXPECT_EQ(proportion, GetParam().proportion);
  EXPECT_EQ(compiler.parser().LA(1), VorlaControlParserTokenTypes::LCURLY);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PositionWords,
    testing::Values(PositionsCase{"{", wxALL, 0},
                    PositionsCase{"expand stretch {", wxALL | wxEXPAND, 1},
                    PositionsCase{"left {", wxALL, 0}, PositionsCase{"stretch stretch {", wxALL, 1},
                    PositionsCase{"center right {",
                                  wxALL | wxALIGN_CENTER_HORIZONTAL | wxALIGN_RIGHT, 0},
                    PositionsCase{"left right {", wxALL | wxALIGN_RIGHT, 0}));

// Values alternate level, time, level, so [0, 100, 1, 20, -0.5] gives three levels and two times.
TEST(ValueRules, SegmentListHoldsLevelsAndTimes) {
  TextCompiler compiler("[0, 100, 1, 20, -0.5]");
  std::vector<float> levels;
  std::vector<long> times;
  compiler.parser().segmentList(levels, times);
  EXPECT_EQ(levels, (std::vector<float>{0.0f, 1.0f, -0.5f}));
  EXPECT_EQ(times, (std::vector<long>{100, 20}));
}

// Each entry is key = value, with a natural-number key and a value that may be signed.
TEST(ValueRules, BreakpointListHoldsKeysAndValues) {
  TextCompiler compiler("[0 = 1.5, 12 = -2]");
  std::vector<long> keys;
  std::vector<float> values;
  compiler.parser().bkpList(keys, values);
  EXPECT_EQ(keys, (std::vector<long>{0, 12}));
  EXPECT_EQ(values, (std::vector<float>{1.5f, -2.0f}));
}

class ListErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(ListErrors, AreCompileErrors) {
  TextCompiler compiler(GetParam().text);
  std::vector<float> floats;
  std::vector<long> longs;
  // The case name's first letter picks the rule: segment cases start with 'S'.
  const bool segments = GetParam().name[0] == 'S';
  EXPECT_EQ(compileError([&] {
              if (segments)
                compiler.parser().segmentList(floats, longs);
              else
                compiler.parser().bkpList(longs, floats);
            }),
            GetParam().error);
}

// A segment list needs a time and an end level after its first level. A breakpoint list needs at
// least one entry, with an unsigned key.
INSTANTIATE_TEST_SUITE_P(
    Texts, ListErrors,
    testing::Values(
        ErrorCase{"SegmentsWithoutSegment", "[0]", "line 1:3: unexpected token: ]"},
        ErrorCase{"SegmentsWithoutEndLevel", "[0, 100]", "line 1:8: expecting ',', found ']'"},
        ErrorCase{"BreakpointsEmpty", "[]", "line 1:2: expecting natural number, found ']'"},
        ErrorCase{"BreakpointsSignedKey", "[-1 = 0]",
                  "line 1:2: expecting natural number, found '-'"}),
    [](const testing::TestParamInfo<ErrorCase>& item) { return item.param.name; });

struct TrimCase {
  const char* text;
  const char* trimmed;
};

class Trim : public testing::TestWithParam<TrimCase> {};

// Quotes at both ends go, however many there are, while inner quotes, spaces and backslashes stay.
// Four quotes give "", and "a"b" keeps its middle quote.
TEST_P(Trim, DropsOuterQuotesOnly) {
  EXPECT_EQ(VorlaControlParser::trim(GetParam().text, "\""), GetParam().trimmed);
}

INSTANTIATE_TEST_SUITE_P(Texts, Trim,
                         testing::Values(TrimCase{"\"Gain\"", "Gain"}, TrimCase{"\"\"", ""},
                                         TrimCase{"\"\"\"\"", ""}, TrimCase{"\"a\"b\"", "a\"b"},
                                         TrimCase{"\"\"x\\n\"\"", "x\\n"}, TrimCase{"\" \"", " "}));

} // namespace
