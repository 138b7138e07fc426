// The bank writer's float text agrees with the plain rule (six significant
// digits, then seven and eight, until the text reads back as the same float;
// else nine) over a large sample of floats of every magnitude.
#include "NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

std::string generalText(float value, int precision) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                    std::chars_format::general, precision);
  return std::string(buffer, result.ptr);
}

std::string plainRule(float value) {
  for (int precision = 6; precision < 9; ++precision) {
    const std::string text = generalText(value, precision);
    float back = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
    if (result.ec == std::errc() && back == value)
      return text;
  }
  return generalText(value, 9);
}

float fromBits(uint32_t bits) {
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

TEST(ExactFloat, AgreesWithThePlainRuleOnRandomFloats) {
  uint64_t state = 0x9E3779B97F4A7C15ULL;
  int compared = 0;
  for (int n = 0; n < 1000000; ++n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const float value = fromBits(static_cast<uint32_t>(state >> 32));
    if (!std::isfinite(value))
      continue;
    ASSERT_EQ(numtext::exactFloat(value), plainRule(value)) << "bits " << (state >> 32);
    ++compared;
  }
  EXPECT_GT(compared, 990000);
}

TEST(ExactFloat, AgreesWithThePlainRuleAtTheEdges) {
  const float edges[] = {0.0f,         -0.0f, FLT_MIN,    -FLT_MIN,    FLT_MAX,  -FLT_MAX,
                         FLT_TRUE_MIN, 1e-5f, 1e-4f,      0.0001f,     99999.9f, 999999.0f,
                         999999.5f,    1e6f,  1234567.0f, 16777216.0f, 0.1f,     1.0f / 3.0f};
  for (const float edge : edges) {
    float value = edge;
    // Each edge and its neighbours on both sides.
    for (int step = 0; step < 3; ++step)
      value = std::nextafter(value, -INFINITY);
    for (int step = 0; step < 7; ++step, value = std::nextafter(value, INFINITY))
      EXPECT_EQ(numtext::exactFloat(value), plainRule(value)) << value;
  }
  // Every power of ten a float holds, and its neighbours.
  for (int exponent = -45; exponent <= 38; ++exponent) {
    const float power = std::pow(10.0f, static_cast<float>(exponent));
    for (const float value :
         {power, std::nextafter(power, 0.0f), std::nextafter(power, INFINITY), -power})
      EXPECT_EQ(numtext::exactFloat(value), plainRule(value)) << value;
  }
}

} // namespace
