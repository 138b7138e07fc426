/*
 * Converts number token text with std::from_chars, which ignores the locale; text that fails or is
 * not read to its end is reported as out of range.
 */
#include "NumberToken.h"

#include "CompileError.h"

#include <antlr/Token.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

namespace numberToken {
namespace {

CompileError outOfRange(const antlr::RefToken& at, const std::string& text) {
  return CompileError(at, "number out of range " + text);
}

} // namespace

long toInteger(const antlr::RefToken& digits) {
  const std::string text = digits->getText();
  // Parsing into int32_t makes 2147483648 a range error rather than a wrapped value.
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    throw outOfRange(digits, text);
  return value;
}

float toReal(const antlr::RefToken& whole, const antlr::RefToken& fraction) {
  std::string text = whole->getText();
  if (fraction)
    text += "." + fraction->getText();
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Narrowed before the finiteness test: a 40-digit whole number fits a double but becomes
  // infinity as a float, and is refused.
  const auto narrowed = static_cast<float>(value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(narrowed))
    throw outOfRange(whole, text);
  return narrowed;
}

} // namespace numberToken
