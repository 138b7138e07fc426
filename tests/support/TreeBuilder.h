#pragma once

#include "CycleAST.h"
#include "MyAST.h"

#include <string>

// Writes and reads trees in a compact text form: node texts separated by
// blanks, a node's children in braces after it, "@N" after a text sets its
// line. "= { v { [ i + { 1 } } 2 . 5 * { x } }" is v[i + 1] = 2.5 * x.
namespace tree {

// The first node of the chain described by spec; nodes without "@N" get line.
RefMyAST parse(const std::string& spec, int line = 1);

// A CycleAST around a "while" or "if" tree, with its body statements.
RefMyAST cycle(const RefMyAST& wrapped, StatementList body);

// The statement of spec in the shape the compiler builds: every "while" or
// "if" tree becomes a CycleAST whose body holds the statement roots among its
// children.
RefMyAST statement(const std::string& spec);

// The chain starting at node, in the form parse reads (without lines).
std::string toString(const antlr::RefAST& node);

} // namespace tree
