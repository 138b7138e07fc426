/*
 * Declares real data whose bounds and current value are public float fields, set and read as float
 * or long through the AbstractVariable interface.
 */
#pragma once

#include "AbstractVariable.h"

// Declared real data: a 32-bit float within [minValue, maxValue].
class RealNumber : public AbstractVariable {
public:
  RealNumber(std::string name, long channel, float min, float max, float defaultValue);

  float min() const override;
  float max() const override;
  void set(float x) override;
  void set(long v) override;
  explicit operator float() const override;
  explicit operator long() const override;
  std::unique_ptr<AbstractVariable> clone() const override;

  float minValue;
  float maxValue;
  float value;
};
