/*
 * Checks numtext's three text forms for numbers. general keeps six significant digits. exactFloat
 * tries six, seven and eight digits and keeps the first text that reads back as the same float,
 * else nine. integer writes every digit. Each form must give the same text while a CommaLocale is
 * in scope.
 */
#include "NumberText.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace {

struct General {
  double value;
  const char* text;
};

class GeneralText : public testing::TestWithParam<General> {};

TEST_P(GeneralText, SixSignificantDigits) {
  EXPECT_EQ(numtext::general(GetParam().value), GetParam().text);
}

TEST_P(GeneralText, SameUnderCommaLocale) {
  const CommaLocale comma;
  EXPECT_EQ(numtext::general(GetParam().value), GetParam().text);
}

// 1234567 becomes "1.23457e+06" because only six digits are kept, and 1e6 switches to exponent
// form. 0.0001 stays fixed while 1e-5 becomes "1e-05". The float nearest 0.1 still prints "0.1"
// because six digits hide its error.
INSTANTIATE_TEST_SUITE_P(Values, GeneralText,
                         testing::Values(General{0.5, "0.5"}, General{1, "1"},
                                         General{-2.25, "-2.25"}, General{100000, "100000"},
                                         General{1e6, "1e+06"}, General{1234567, "1.23457e+06"},
                                         General{1e-5, "1e-05"}, General{0.0001, "0.0001"},
                                         General{0, "0"}, General{16, "16"},
                                         General{0.1234561, "0.123456"},
                                         General{static_cast<float>(0.1), "0.1"}));

struct Exact {
  float value;
  const char* text;
};

class ExactFloatText : public testing::TestWithParam<Exact> {};

// Besides the text itself, the text is read back with from_chars and must give the same float.
TEST_P(ExactFloatText, ShortestTextThatReadsBack) {
  const std::string text = numtext::exactFloat(GetParam().value);
  EXPECT_EQ(text, GetParam().text);
  float back = 0;
  std::from_chars(text.data(), text.data() + text.size(), back);
  EXPECT_EQ(back, GetParam().value);
}

TEST_P(ExactFloatText, SameUnderCommaLocale) {
  const CommaLocale comma;
  EXPECT_EQ(numtext::exactFloat(GetParam().value), GetParam().text);
}

// 1234567 keeps all seven digits because "1.23457e+06" would read back as another float. 1e6f
// reads back from six digits, so it stays "1e+06". The smallest denormal needs only "1.4013e-45".
INSTANTIATE_TEST_SUITE_P(
    Values, ExactFloatText,
    testing::Values(Exact{0.5f, "0.5"}, Exact{0.25f, "0.25"}, Exact{1.0f, "1"}, Exact{0.1f, "0.1"},
                    Exact{100000.0f, "100000"}, Exact{1e6f, "1e+06"}, Exact{1234567.0f, "1234567"},
                    Exact{0.1234567f, "0.1234567"}, Exact{16777216.0f, "16777216"},
                    Exact{3.14159274f, "3.1415927"}, Exact{-2.5e-7f, "-2.5e-07"},
                    Exact{std::numeric_limits<float>::max(), "3.4028235e+38"},
                    Exact{std::numeric_limits<float>::denorm_min(), "1.4013e-45"}));

// Unlike general, integer never switches to exponent form: 1000000 stays "1000000".
TEST(NumberText, IntegersExactly) {
  EXPECT_EQ(numtext::integer(0), "0");
  EXPECT_EQ(numtext::integer(-1), "-1");
  EXPECT_EQ(numtext::integer(1234567), "1234567");
  EXPECT_EQ(numtext::integer(UINT32_MAX), "4294967295");
  const CommaLocale comma;
  EXPECT_EQ(numtext::integer(INT32_MIN), "-2147483648");
  EXPECT_EQ(numtext::integer(1000000), "1000000");
}

} // namespace
