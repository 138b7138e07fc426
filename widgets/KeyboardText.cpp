/*
 * Formats numbers with std::to_chars and parses them with std::from_chars, so neither depends on
 * the process locale. parseWhole and parseLeading share parsePrefix, which handles blanks and one
 * sign itself before from_chars reads the digits.
 */
#include "KeyboardText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace KeyboardText {

namespace {

std::string format(double value, std::chars_format style, int precision) {
  // 400 characters hold any finite double in fixed notation with seven decimals, which needs about
  // 318 at most.
  std::array<char, 400> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, style, precision);
  return std::string(buffer.data(), result.ptr);
}

struct Parsed {
  double value = 0;
  const char* end = nullptr;
  bool ok = false;
};

// Failure returns the default Parsed: ok false and value 0.
Parsed parsePrefix(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  while (first != last && (*first == ' ' || *first == '\t' || *first == '\n' || *first == '\r' ||
                           *first == '\f' || *first == '\v'))
    ++first;
  bool negative = false;
  if (first != last && (*first == '+' || *first == '-')) {
    negative = *first == '-';
    ++first;
  }
  // Signs are taken above so that "+1" reads like "-1" does.
  if (first == last || *first == '+' || *first == '-')
    return {};
  Parsed parsed;
  const auto result = std::from_chars(first, last, parsed.value, std::chars_format::general);
  // Out-of-range text, "inf" and "nan" are refused.
  if (result.ec != std::errc() || !std::isfinite(parsed.value))
    return {};
  if (negative)
    parsed.value = -parsed.value;
  parsed.end = result.ptr;
  parsed.ok = true;
  return parsed;
}

} // namespace

std::string fixed7(double value) { return format(value, std::chars_format::fixed, 7); }

std::string fixed3(double value) { return format(value, std::chars_format::fixed, 3); }

std::string general(double value) { return format(value, std::chars_format::general, 6); }

std::string breakpointLabel(int selected, int count) {
  return std::to_string(selected) + " / " + std::to_string(count);
}

std::optional<double> parseWhole(const std::string& text) {
  const Parsed parsed = parsePrefix(text);
  // " 2.5" gives 2.5, while "2.5x" and "2.5 " give nothing.
  if (!parsed.ok || parsed.end != text.data() + text.size())
    return std::nullopt;
  return parsed.value;
}

// "3abc" gives 3.
double parseLeading(const std::string& text) { return parsePrefix(text).value; }

} // namespace KeyboardText
