/*
 * Turns a parsed bank field's text into a checked 32-bit integer, word or float, throwing with the
 * field's line when the number does not fit.
 */
#include "BankField.h"

#include "NumberText.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace bankfield {

namespace {

[[noreturn]] void invalid(const BasicParser::Field& field) {
  throw std::runtime_error("invalid number at line " + std::to_string(field.line));
}

double checkedWhole(const BasicParser::Field& field, double lowest, double highest) {
  // leadingNumber gives 0 for a value with no number, so that reads as 0; an infinity or NaN fails
  // the negated test.
  const double whole = std::trunc(numtext::leadingNumber(field.value));
  if (!(whole >= lowest && whole <= highest))
    invalid(field);
  return whole;
}

} // namespace

int32_t toInt32(const BasicParser::Field& field) {
  return static_cast<int32_t>(checkedWhole(field, INT32_MIN, INT32_MAX));
}

uint32_t toWord32(const BasicParser::Field& field) {
  const double whole = checkedWhole(field, INT32_MIN, UINT32_MAX);
  // A negative whole passes through int32_t to keep its two's-complement bits: -1 becomes
  // 4294967295.
  return whole < 0 ? static_cast<uint32_t>(static_cast<int32_t>(whole))
                   : static_cast<uint32_t>(whole);
}

float toFloat(const BasicParser::Field& field) {
  const float number = numtext::leadingFloat(field.value);
  if (!std::isfinite(number))
    invalid(field);
  return number;
}

} // namespace bankfield
