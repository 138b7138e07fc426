#include "NumberText.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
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

// The longest leading decimal number after blanks, correctly rounded to
// Number; 0 when there is none, an infinity beyond its range.
template <typename Number> Number leadingValue(std::string_view text) {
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
    return 0;
  Number value = 0;
  const auto result = std::from_chars(p, end, value);
  if (result.ec == std::errc::invalid_argument)
    return 0;
  if (result.ec == std::errc::result_out_of_range)
    value = isHuge(p, result.ptr) ? std::numeric_limits<Number>::infinity() : 0;
  return negative ? -value : value;
}

// The digits of the shortest text that reads back as value, and the
// decimal exponent of the first one; false for an infinity or not a number.
struct Shortest {
  char digits[16];
  int count = 0;
  int exponent = 0;
  bool negative = false;
};

bool shortest(float value, Shortest& out) {
  if (!std::isfinite(value))
    return false;
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  const char* p = text;
  out.negative = *p == '-';
  if (out.negative)
    ++p;
  for (; p != result.ptr && *p != 'e'; ++p)
    if (*p != '.')
      out.digits[out.count++] = *p;
  std::from_chars(p + 1 + (p[1] == '+'), result.ptr, out.exponent);
  return true;
}

// The value in "%g" form with the given precision from its shortest digits,
// when rounding the value to that many digits gives those digits.
void appendGeneral(std::string& out, const Shortest& s, int precision) {
  if (s.negative)
    out += '-';
  const std::string_view digits(s.digits, static_cast<size_t>(s.count));
  if (s.exponent < -4 || s.exponent >= precision) {
    out += digits[0];
    if (s.count > 1)
      out.append(1, '.').append(digits.substr(1));
    const int magnitude = s.exponent < 0 ? -s.exponent : s.exponent;
    out += s.exponent < 0 ? "e-" : "e+";
    if (magnitude < 10)
      out += '0';
    appendInteger(out, magnitude);
  } else if (s.exponent < 0) {
    out.append("0.").append(static_cast<size_t>(-s.exponent - 1), '0').append(digits);
  } else {
    const auto whole = static_cast<size_t>(s.exponent + 1);
    if (digits.size() <= whole) {
      out.append(digits).append(whole - digits.size(), '0');
    } else {
      out.append(digits.substr(0, whole)).append(1, '.').append(digits.substr(whole));
    }
  }
}

// True when the shortest digits are what rounding to six digits gives, or
// to their own count when that is more: the value is 0 or normal, so that
// its neighbours lie close, and not a power of two, whose neighbour below
// lies closer than the one above.
bool roundsToShortest(float value, const Shortest& s) {
  if (value == 0.0f)
    return true;
  if (!(std::fabs(value) >= FLT_MIN))
    return false;
  if (s.count <= 6)
    return true;
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  constexpr uint32_t FRACTION = (1u << (FLT_MANT_DIG - 1)) - 1;
  return (bits & FRACTION) != 0;
}

} // namespace

std::string general(double value) { return generalDigits(value, 6); }

std::string exactFloat(float value) {
  std::string out;
  Shortest digits;
  const bool finite = shortest(value, digits);
  // Seven or more shortest digits read back and no fewer do: the plain rule
  // stops at their count.
  if (finite && roundsToShortest(value, digits)) {
    appendGeneral(out, digits, std::max(6, digits.count));
    return out;
  }
  // Six digits at least; fewer than the shortest never read back, more may be
  // needed where the rounded digits differ from the shortest ones.
  for (int precision = finite ? std::max(6, digits.count) : 6; precision < 9; ++precision) {
    const std::string text = generalDigits(value, precision);
    float back = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
    if (result.ec == std::errc() && back == value)
      return text;
  }
  // Nine significant digits always identify a float.
  return generalDigits(value, 9);
}

void appendInteger(std::string& out, long long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

std::string integer(long long value) {
  std::string text;
  appendInteger(text, value);
  return text;
}

double leadingNumber(std::string_view text) { return leadingValue<double>(text); }

float leadingFloat(std::string_view text) { return leadingValue<float>(text); }

} // namespace numtext
