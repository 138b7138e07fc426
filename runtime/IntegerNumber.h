/*
 * Declares integer data whose bounds and current value are public fields, and whose float and long
 * setters and readers the AbstractVariable interface calls.
 */
#pragma once

#include "AbstractVariable.h"

// Declared integer data: a 32-bit signed value within [minValue, maxValue].
class IntegerNumber : public AbstractVariable {
public:
  IntegerNumber(std::string name, long channel, long min, long max, long defaultValue);

  float min() const override;
  float max() const override;
  void set(float x) override;
  void set(long v) override;
  explicit operator float() const override;
  explicit operator long() const override;
  std::unique_ptr<AbstractVariable> clone() const override;

  long minValue;
  long maxValue;
  long value;
};
