/*
 * A variable that stands for a whole vector: it holds only a size of at least one, reports the
 * range 0 to size, reads as zero and throws on every direct set.
 */
#include "RootVariable.h"

#include <stdexcept>

RootVariable::RootVariable(std::string name_, long size_)
    : AbstractVariable(std::move(name_), 0, false, KIND_ROOT), size(size_) {
  if (size < 1)
    throw std::runtime_error("invalid vector size");
}

float RootVariable::min() const { return 0.0f; }
float RootVariable::max() const { return static_cast<float>(size); }

void RootVariable::set(float) {
  throw std::runtime_error("variable '" + name + "' must be indexed");
}

// Goes through the float overload, so it throws the same error asking for an index.
void RootVariable::set(long v) { set(static_cast<float>(v)); }
RootVariable::operator float() const { return 0.0f; }
RootVariable::operator long() const { return 0; }

std::unique_ptr<AbstractVariable> RootVariable::clone() const {
  return std::make_unique<RootVariable>(*this);
}
