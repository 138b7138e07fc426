#include "AbstractVariable.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

AbstractVariable::AbstractVariable(std::string name_, long channel_, bool assignable_, int kind_)
    : name(std::move(name_)), channel(channel_), assignable(assignable_), kind(kind_) {
  // The wire carries a channel as a signed 32-bit word.
  if (channel < -1 || channel > std::numeric_limits<int32_t>::max())
    throw std::runtime_error("invalid channel value");
}

bool AbstractVariable::isSendable() const {
  return (kind == KIND_INTEGER || kind == KIND_REAL) && channel >= 0;
}

long truncateToLong(float x) {
  if (std::isnan(x))
    return 0;
  const float t = std::trunc(x);
  constexpr auto lo = std::numeric_limits<int32_t>::min();
  constexpr auto hi = std::numeric_limits<int32_t>::max();
  if (t <= static_cast<float>(lo))
    return lo;
  if (t >= static_cast<float>(hi))
    return hi;
  return static_cast<long>(t);
}
