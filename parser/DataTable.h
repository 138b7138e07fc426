#pragma once

#include <antlr/TokenRefCount.hpp>

#include <memory>

class AbstractVariable;
class VirtualMachine;

// The machine-side actions of the data table.
namespace dataTable {

// Adds var to the machine; a name already taken stops the compile with the
// machine's own "identifier 'name' already used" at the token at.
void addVariable(VirtualMachine& machine, const antlr::RefToken& at,
                 std::unique_ptr<AbstractVariable> var);

// A modifier: user 0 sets the data signature, 1 to 3 the user numbers (at most
// 256: "invalid userN specified V" at the number). Each also adds its variable,
// "signatureID" or "userNID", holding the value.
void modifier(VirtualMachine& machine, int user, const antlr::RefToken& number);

} // namespace dataTable
