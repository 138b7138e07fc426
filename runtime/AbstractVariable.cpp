#include "AbstractVariable.h"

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
