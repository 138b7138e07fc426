/*
 * Checks callback names against the machine, turning any exception from its lookup into an
 * "undefined identifier" compile error at the name.
 */
#include "NameCheck.h"

#include "AbstractVariable.h"
#include "CompileError.h"
#include "VirtualMachine.h"

#include <antlr/Token.hpp>

#include <exception>
#include <string>

namespace nameCheck {
namespace {

const AbstractVariable* lookUp(const VirtualMachine* machine, const antlr::RefToken& name) {
  const std::string text = name->getText();
  try {
    return machine->getVar(text);
  } catch (const std::exception&) {
    throw CompileError(name, "undefined identifier '" + text + "'");
  }
}

} // namespace

void defined(const VirtualMachine* machine, const antlr::RefToken& name) { lookUp(machine, name); }

void assignable(const VirtualMachine* machine, const antlr::RefToken& name) {
  // Lookup runs first, so an unknown name reports as undefined; a known one is then refused when
  // its assignable flag is false.
  if (!lookUp(machine, name)->assignable)
    throw CompileError(name, "can't assign to control identifier '" + name->getText() + "'");
}

} // namespace nameCheck
