#include "NumberText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace numtext {

namespace {

std::string generalDigits(double value, int precision) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
  return std::string(buffer, result.ptr);
}

// Decides the direction of a decimal number that does not fit a double:
// true when its magnitude is above 1 (overflow), false when below (underflow).
bool isHuge(const char* first, const char* last) {
  long digitsBeforePoint = 0;
  long zerosAfterPoint = 0;
  bool seenDigit = false;
  bool afterPoint = false;
  const char* p = first;
  for (; p != last && (std::isdigit(static_cast<unsigned char>(*p)) || *p == '.'); ++p) {
    if (*p == '.') {
      afterPoint = true;
    } else if (!seenDigit && *p == '0') {
      if (afterPoint)
        ++zerosAfterPoint;
    } else {
      seenDigit = true;
      if (!afterPoint)
        ++digitsBeforePoint;
    }
  }
  long exponent = 0;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* e = p + 1;
    if (e != last && *e == '+')
      ++e;
    long parsed = 0;
    if (std::from_chars(e, last, parsed).ec == std::errc::result_out_of_range)
      return *e != '-';
    // Far beyond any count of digits, and far from overflowing below.
    constexpr long EXPONENT_LIMIT = std::numeric_limits<long>::max() / 4;
    exponent = std::clamp(parsed, -EXPONENT_LIMIT, EXPONENT_LIMIT);
  }
  const long magnitude =
      digitsBeforePoint > 0 ? digitsBeforePoint - 1 + exponent : exponent - zerosAfterPoint - 1;
  return magnitude >= 0;
}

} // namespace

std::string general(double value) { return generalDigits(value, 6); }

std::string exactFloat(float value) {
  for (int precision = 6; precision < 9; ++precision) {
    std::string text = generalDigits(value, precision);
    float back = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
    if (result.ec == std::errc() && back == value)
      return text;
  }
  // Nine significant digits always identify a float.
  return generalDigits(value, 9);
}

std::string integer(long long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

double leadingNumber(const std::string& text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && std::isspace(static_cast<unsigned char>(*p)))
    ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  // from_chars takes no sign of its own; a second sign is no number.
  if (p == end || *p == '+' || *p == '-')
    return 0.0;
  double value = 0.0;
  const auto result = std::from_chars(p, end, value);
  if (result.ec == std::errc::invalid_argument)
    return 0.0;
  if (result.ec == std::errc::result_out_of_range)
    value = isHuge(p, result.ptr) ? std::numeric_limits<double>::infinity() : 0.0;
  return negative ? -value : value;
}

} // namespace numtext
