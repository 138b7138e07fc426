#pragma once

#include <antlr/TokenRefCount.hpp>

class VirtualMachine;

// The name checks of callback code against the machine being filled.
namespace nameCheck {

// Refuses a name the machine does not hold: "undefined identifier 'name'".
void defined(const VirtualMachine* machine, const antlr::RefToken& name);

// As defined, and refuses a variable other than an integer or real one:
// "can't assign to control identifier 'name'".
void assignable(const VirtualMachine* machine, const antlr::RefToken& name);

} // namespace nameCheck
