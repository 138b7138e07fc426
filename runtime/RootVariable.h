#pragma once

#include "AbstractVariable.h"

// Stands for a whole vector; its elements are separate variables named
// name + "_" + index.
class RootVariable : public AbstractVariable {
public:
  RootVariable(std::string name, long size);

  float min() const override;
  float max() const override;
  void set(float x) override;
  void set(long v) override;
  explicit operator float() const override;
  explicit operator long() const override;
  std::unique_ptr<AbstractVariable> clone() const override;

  const long size;
};
