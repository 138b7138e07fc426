#pragma once

#include "AbstractVariable.h"

// The data signature or one of the three user numbers; no range.
class UserVariable : public AbstractVariable {
public:
  UserVariable(std::string name, long value);

  float min() const override;
  float max() const override;
  void set(float x) override;
  void set(long v) override;
  explicit operator float() const override;
  explicit operator long() const override;
  std::unique_ptr<AbstractVariable> clone() const override;

  long value;
};
