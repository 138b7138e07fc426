/*
 * Records one data-table declaration as the parser reads it, checks it, then turns it into
 * variables of the machine. real and integer store the name, kind, range and default, all as
 * doubles. check refuses bad ranges, defaults, dimensions and channels with a compile error at the
 * name. create then adds either a scalar or a vector's root followed by its elements. The
 * dimension limit that check enforces bounds how many elements create makes.
 */
#include "VariableDeclaration.h"

#include "CompileError.h"
#include "DataTable.h"
#include "IntegerNumber.h"
#include "NumberText.h"
#include "RealNumber.h"
#include "RootVariable.h"

#include <antlr/Token.hpp>

#include <cstdint>

void VariableDeclaration::real(const antlr::RefToken& declaredName, std::pair<float, float> range,
                               float initial) {
  name = declaredName;
  isReal = true;
  lower = range.first;
  upper = range.second;
  initialValue = initial;
}

void VariableDeclaration::integer(const antlr::RefToken& declaredName, std::pair<long, long> range,
                                  long initial) {
  name = declaredName;
  isReal = false;
  lower = static_cast<double>(range.first);
  upper = static_cast<double>(range.second);
  initialValue = static_cast<double>(initial);
}

std::string VariableDeclaration::text(double value) const {
  // Integer declarations print without decimals: a value of 5.0 becomes "5" through the cast to
  // long long.
  return isReal ? numtext::general(value) : numtext::integer(static_cast<long long>(value));
}

void VariableDeclaration::check() const {
  // The tests run in this order, so when several hold, the first one decides which error is
  // reported.
  if (upper < lower)
    throw CompileError(name, "invalid range specified [" + text(lower) + " : " + text(upper) + "]");
  if (initialValue < lower || initialValue > upper)
    throw CompileError(name, "invalid default value (out of range) " + text(initialValue));
  if (vector && (dimension < 1 || dimension > MAX_DIMENSION))
    throw CompileError(name, "invalid dimension specified" + numtext::integer(dimension));
  // The wire carries a channel in 32 bits; below the limits above the last
  // element's channel cannot overflow a long.
  if (vector && channel >= 0 && channel + (dimension - 1) * step > INT32_MAX)
    throw CompileError(name, "invalid channel value");
}

std::unique_ptr<AbstractVariable> VariableDeclaration::variable(const std::string& variableName,
                                                                long variableChannel) const {
  // The bounds and default were stored from floats, so narrowing them back gives the declared
  // values.
  if (isReal)
    return std::make_unique<RealNumber>(variableName, variableChannel, static_cast<float>(lower),
                                        static_cast<float>(upper),
                                        static_cast<float>(initialValue));
  return std::make_unique<IntegerNumber>(variableName, variableChannel, static_cast<long>(lower),
                                         static_cast<long>(upper), static_cast<long>(initialValue));
}

void VariableDeclaration::create(VirtualMachine& machine,
                                 const std::function<void(long)>& bindChannel) const {
  const std::string declared = name->getText();
  if (!vector) {
    dataTable::addVariable(machine, name, variable(declared, channel));
    return;
  }
  // The root, holding the dimension, is added before any element, under the same name token.
  dataTable::addVariable(machine, name, std::make_unique<RootVariable>(declared, dimension));
  // Element channels advance by step only while they are 0 or more. For example, channel 10, step
  // 2 and dimension 3 give name_0 on 10, name_1 on 12 and name_2 on 14. Channel -1 leaves every
  // element unsent and unbound.
  long elementChannel = channel;
  for (long index = 0; index < dimension; ++index) {
    if (elementChannel >= 0)
      bindChannel(elementChannel);
    dataTable::addVariable(machine, name,
                           variable(declared + "_" + std::to_string(index), elementChannel));
    if (elementChannel >= 0)
      elementChannel += step;
  }
}
