/*
 * Puts data table values into the virtual machine, turning the machine's runtime_error on a taken
 * name into a compile error at the token that wrote it.
 */
#include "DataTable.h"

#include "AbstractVariable.h"
#include "CompileError.h"
#include "NumberToken.h"
#include "UserVariable.h"
#include "VirtualMachine.h"

#include <antlr/Token.hpp>

#include <stdexcept>
#include <string>

namespace dataTable {

namespace {

constexpr long MAX_USER_NUMBER = 256;

} // namespace

void addVariable(VirtualMachine& machine, const antlr::RefToken& at,
                 std::unique_ptr<AbstractVariable> var) {
  // Copied first, so the name stays readable once var's ownership passes to the machine.
  const std::string name = var->name;
  try {
    machine.addVar(name, std::move(var));
  } catch (const std::runtime_error& error) {
    throw CompileError(at, error.what());
  }
}

void modifier(VirtualMachine& machine, int user, const antlr::RefToken& number) {
  const long value = numberToken::toInteger(number);
  if (user == 0) {
    machine.signature = value;
    addVariable(machine, number, std::make_unique<UserVariable>("signatureID", value));
    return;
  }
  const std::string userName = "user" + std::to_string(user);
  // 256 passes and 257 fails; user N then fills the machine's entry N - 1, so user1 fills entry 0.
  if (value > MAX_USER_NUMBER)
    throw CompileError(number, "invalid " + userName + " specified " + std::to_string(value));
  machine.user(user - 1, value);
  addVariable(machine, number, std::make_unique<UserVariable>(userName + "ID", value));
}

} // namespace dataTable
