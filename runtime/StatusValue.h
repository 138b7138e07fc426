#pragma once

#include "AbstractVariable.h"

// The control kind a status variable belongs to.
enum subType : int {
  SUBTYPE_SLIDER = 0,
  SUBTYPE_COMBO = 1,
  SUBTYPE_KEYBOARD = 2,
  SUBTYPE_ENVELOPE = 3,
  SUBTYPE_TEXT = 4,
};

// State of one panel control; never sent, never range-checked (its min and max
// are its own value).
class StatusValue : public AbstractVariable {
public:
  StatusValue(std::string name, float value, enum subType type, unsigned controlId);

  float min() const override;
  float max() const override;
  void set(float x) override;
  void set(long v) override;
  explicit operator float() const override;
  explicit operator long() const override;
  std::unique_ptr<AbstractVariable> clone() const override;

  float value;
  const enum subType subType; // the control kind
  const unsigned controlId;
  bool marked = false; // a keyboard breakpoint key
};
