#include "BankField.h"

#include "BasicParser.h"

#include <cfloat>
#include <cmath>
#include <stdexcept>

namespace bankfield {

namespace {

double checkedWhole(const PolyType& value, int line, double lowest, double highest) {
  const double whole = std::trunc(static_cast<double>(value));
  if (!(whole >= lowest && whole <= highest))
    throw std::runtime_error("invalid number at line " + std::to_string(line));
  return whole;
}

} // namespace

int32_t toInt32(const PolyType& value, int line) {
  return static_cast<int32_t>(checkedWhole(value, line, INT32_MIN, INT32_MAX));
}

uint32_t toWord32(const PolyType& value, int line) {
  const double whole = checkedWhole(value, line, INT32_MIN, UINT32_MAX);
  return whole < 0 ? static_cast<uint32_t>(static_cast<int32_t>(whole))
                   : static_cast<uint32_t>(whole);
}

float toFloat(const PolyType& value, int line) {
  const double number = static_cast<double>(value);
  if (!(std::fabs(number) <= FLT_MAX))
    throw std::runtime_error("invalid number at line " + std::to_string(line));
  return static_cast<float>(number);
}

int32_t readInt32(const BasicParser& parser, const std::string& section, const std::string& key) {
  return toInt32(parser.val(section, key), parser.position(section, key));
}

uint32_t readWord32(const BasicParser& parser, const std::string& section, const std::string& key) {
  return toWord32(parser.val(section, key), parser.position(section, key));
}

} // namespace bankfield
