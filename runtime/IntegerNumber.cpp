/*
 * Keeps a declared integer within bounds fixed at construction, refusing any value set outside
 * them. Floats are first limited to the 32-bit range, then go through the same check as longs, and
 * are read back as float or long.
 */
#include "IntegerNumber.h"

#include <cmath>
#include <stdexcept>

namespace {
const char* const OUT_OF_RANGE = "invalid integer (out of range)";
}

IntegerNumber::IntegerNumber(std::string name_, long channel_, long min_, long max_,
                             long defaultValue)
    : AbstractVariable(std::move(name_), channel_, true, KIND_INTEGER), minValue(min_),
      maxValue(max_), value(defaultValue) {
  // Bounds are checked before the default, so an empty range fails as a bad max.
  if (maxValue < minValue)
    throw std::runtime_error("invalid max integer");
  if (defaultValue < minValue || defaultValue > maxValue)
    throw std::runtime_error("invalid default integer");
}

float IntegerNumber::min() const { return static_cast<float>(minValue); }
float IntegerNumber::max() const { return static_cast<float>(maxValue); }

// A float inside the range is converted by truncateToLong and then checked against the bounds by
// set(long).
void IntegerNumber::set(float x) {
  // NaN and values beyond the 32-bit range are never in range.
  if (!(std::fabs(x) < 2147483648.0f))
    throw std::runtime_error(OUT_OF_RANGE);
  set(truncateToLong(x));
}

void IntegerNumber::set(long v) {
  if (v < minValue || v > maxValue)
    throw std::runtime_error(OUT_OF_RANGE);
  value = v;
}

IntegerNumber::operator float() const { return static_cast<float>(value); }
IntegerNumber::operator long() const { return value; }

std::unique_ptr<AbstractVariable> IntegerNumber::clone() const {
  // The copy carries the bounds along with the value.
  return std::make_unique<IntegerNumber>(*this);
}
