#pragma once

#include "AbstractVariable.h"
#include "SimpleContainer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class BankText;
class BasicParser;

// The control id of the running master panel's slider whose generated status
// variable has the given name ("x_mastergui"); none when the panel has no such
// slider.
using MasterSliders = std::function<std::optional<unsigned>(const std::string& statusName)>;

// A named copy of every variable of a running document, with its data
// signature and three user numbers. Owns its variables.
class Snapshot : public SimpleContainer<AbstractVariable> {
public:
  explicit Snapshot(std::string name);

  // A deep copy with the same name, signature and user numbers.
  std::unique_ptr<Snapshot> clone() const;

  void signature(int value);
  int signature() const;
  // Index 0 to 2, else "invalid user parameter number".
  void user(int index, long value);
  long user(int index) const;

  // Hash over the name and the integer and real variables, in order.
  int closeHashCode() const;
  // Hash over the name and the sorted names of the integer, real and status
  // variables (the name alone when master is set).
  int hashCode(bool master) const;

  // Writes the parameter sections of the bank file; previous is the snapshot
  // written just before, if any.
  void serialize(BankText& out, const Snapshot* previous) const;
  // Replaces name, signature, user numbers and variables with those of the
  // bank-file section; on failure the snapshot is unchanged. In master mode
  // each integer or real entry is followed by its slider's state, with the
  // control id that sliders gives; an entry without a slider is skipped.
  void deserialize(const BasicParser& parser, const std::string& section, bool master,
                   const MasterSliders& sliders = {});

private:
  int32_t m_signature = 0;
  std::array<int32_t, 3> m_user{};
};
