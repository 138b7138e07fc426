/*
 * Stores one panel control's state as a float; min and max both return that float, so any range
 * check passes, and the long view truncates it through truncateToLong.
 */
#include "StatusValue.h"

StatusValue::StatusValue(std::string name_, float value_, enum subType type_, unsigned controlId_)
    : AbstractVariable(std::move(name_), 0, false, KIND_STATUS), value(value_), subType(type_),
      controlId(controlId_) {}

float StatusValue::min() const { return value; }
float StatusValue::max() const { return value; }
void StatusValue::set(float x) { value = x; }
void StatusValue::set(long v) { set(static_cast<float>(v)); }
StatusValue::operator float() const { return value; }
StatusValue::operator long() const { return truncateToLong(value); }

std::unique_ptr<AbstractVariable> StatusValue::clone() const {
  return std::make_unique<StatusValue>(*this);
}
