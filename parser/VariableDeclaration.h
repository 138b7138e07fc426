#pragma once

#include <antlr/TokenRefCount.hpp>

#include <functional>
#include <memory>
#include <string>
#include <utility>

class AbstractVariable;
class VirtualMachine;

// One declaration of the data table as read: a real or integer scalar, or a
// vector of them. Checked and turned into variables once its ";" is read.
struct VariableDeclaration {
  // Largest vector dimension: a larger one is refused before anything is made.
  static constexpr long MAX_DIMENSION = 100000;

  void real(const antlr::RefToken& declaredName, std::pair<float, float> range, float initial);
  void integer(const antlr::RefToken& declaredName, std::pair<long, long> range, long initial);

  // Upper bound below the lower one, default outside the range, then a vector's
  // dimension outside 1 to MAX_DIMENSION, then element channels beyond 32
  // bits: a compile error at the name.
  void check() const;

  // Adds the scalar, or the vector's root and then its elements in index
  // order (name_0, name_1, ...), element i on channel + i * step. Each element
  // channel of 0 or more goes through bindChannel before its element is made.
  void create(VirtualMachine& machine, const std::function<void(long)>& bindChannel) const;

  antlr::RefToken name; // the declared name: where every error is reported
  bool isReal = false;  // real rather than integer values
  bool vector = false;
  long dimension = 0; // element count of a vector
  long channel = -1;  // of the scalar or of element 0; -1: never sent
  long step = 1;      // channel distance of consecutive elements
  bool skip = false;  // "mskip": no control on a master panel

private:
  std::unique_ptr<AbstractVariable> variable(const std::string& variableName,
                                             long variableChannel) const;
  std::string text(double value) const;

  // Integer values are 32-bit and real ones floats: a double holds both exactly.
  double lower = 0.0;
  double upper = 0.0;
  double initialValue = 0.0;
};
