/*
 * Holds a long with no range: min and max are both zero, a float set truncates through
 * truncateToLong before storing, and the float view converts the stored long.
 */
#include "UserVariable.h"

UserVariable::UserVariable(std::string name_, long value_)
    : AbstractVariable(std::move(name_), 0, false, KIND_USER), value(value_) {}

float UserVariable::min() const { return 0.0f; }
float UserVariable::max() const { return 0.0f; }
void UserVariable::set(float x) { set(truncateToLong(x)); }
void UserVariable::set(long v) { value = v; }
UserVariable::operator float() const { return static_cast<float>(value); }
UserVariable::operator long() const { return value; }

std::unique_ptr<AbstractVariable> UserVariable::clone() const {
  return std::make_unique<UserVariable>(*this);
}
