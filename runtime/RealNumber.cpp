/*
 * Keeps a declared real within float bounds fixed at construction. Negated comparisons refuse NaN
 * for the bounds, the default and each setting, and a long is turned into a float before the same
 * check.
 */
#include "RealNumber.h"

#include <stdexcept>

RealNumber::RealNumber(std::string name_, long channel_, float min_, float max_, float defaultValue)
    : AbstractVariable(std::move(name_), channel_, true, KIND_REAL), minValue(min_), maxValue(max_),
      value(defaultValue) {
  if (!(minValue <= maxValue))
    throw std::runtime_error("invalid max real");
  if (!(defaultValue >= minValue && defaultValue <= maxValue))
    throw std::runtime_error("invalid default real");
}

float RealNumber::min() const { return minValue; }
float RealNumber::max() const { return maxValue; }

void RealNumber::set(float x) {
  // Written so that NaN is refused too.
  if (!(x >= minValue && x <= maxValue))
    throw std::runtime_error("invalid real (out of range)");
  value = x;
}

// The conversion can round first: 16777217 becomes 16777216 before the range check.
void RealNumber::set(long v) { set(static_cast<float>(v)); }

RealNumber::operator float() const { return value; }
RealNumber::operator long() const { return truncateToLong(value); }

std::unique_ptr<AbstractVariable> RealNumber::clone() const {
  return std::make_unique<RealNumber>(*this);
}
