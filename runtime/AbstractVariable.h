#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

// Kind tags, as written in the bank file.
enum VariableKind : int {
  KIND_INTEGER = 0,
  KIND_REAL = 1,
  KIND_STATUS = 2,
  KIND_ROOT = 3,
  KIND_USER = 4,
};

// Base of every variable of a running document. Values cross this interface
// as a 32-bit float or a 32-bit signed long; floats become longs by
// truncation toward zero.
class AbstractVariable {
public:
  AbstractVariable(std::string name, long channel, bool assignable, int kind);
  virtual ~AbstractVariable() = default;

  virtual float min() const = 0;
  virtual float max() const = 0;
  virtual void set(float x) = 0;
  virtual void set(long v) = 0;
  virtual explicit operator float() const = 0;
  virtual explicit operator long() const = 0;
  virtual std::unique_ptr<AbstractVariable> clone() const = 0;

  // Sent when kind is integer or real and the channel is 0 or more.
  bool isSendable() const;

  const std::string name;
  const long channel;    // -1: never sent
  const bool assignable; // integer and real variables only
  const int kind;        // VariableKind

protected:
  AbstractVariable(const AbstractVariable&) = default;
  AbstractVariable& operator=(const AbstractVariable&) = delete;
};

// Truncates toward zero into the 32-bit long range (saturating; NaN gives 0).
inline long truncateToLong(float x) {
  if (std::isnan(x))
    return 0;
  constexpr auto lo = std::numeric_limits<int32_t>::min();
  constexpr auto hi = std::numeric_limits<int32_t>::max();
  if (x <= static_cast<float>(lo))
    return lo;
  if (x >= static_cast<float>(hi))
    return hi;
  return static_cast<long>(x); // the conversion truncates toward zero
}
