#pragma once

namespace antlr {
class ASTFactory;
}
class BaseDialog;
class VirtualMachine;
struct VariableDeclaration;

// The generated controls of a "mastergui" document.
namespace masterPanel {

// Gives the declaration's variables their pages on dialog: a scalar a page of
// its own, a vector one page per ten elements. Each value gets a vertical
// slider with a value box under it, taking its id from sliderId (advanced by
// one per slider; past 10000: "too many sliders requested; max is 10000" at
// the declared name), a status variable name_mastergui (elements:
// name_i_mastergui) bound to the id, and the callback name = status name made
// by factory. The bounds and default are the declared ones.
void generate(BaseDialog* dialog, VirtualMachine& machine, antlr::ASTFactory& factory,
              int& sliderId, const VariableDeclaration& declared, double lower, double upper,
              double initial);

} // namespace masterPanel
