#pragma once

#include "MyAST.h"
#include "PreparedStatement.h"

#include <cstdint>
#include <memory>
#include <vector>

class AbstractVariable;

// One callback statement (or expression chain) turned once into a flat list
// of instructions over a value stack: literals already converted, operators
// as codes, names as slots resolved on first use. Whatever the tree walk
// would raise becomes a Fail at the same place, so errors still come when
// the code runs, in the same order.
class StatementCode : public PreparedStatement {
public:
  // How the statement was entered.
  enum Entry : int {
    ENTRY_STATEMENT, // "=", "while" or "if", by its text
    ENTRY_ASSIGN,    // an assignment, whatever its text
    ENTRY_LOOP,      // a while loop, whatever its text
    ENTRY_IF,        // a conditional, whatever its text
    ENTRY_CHAIN,     // an expression chain; leaves its value
  };

  enum class Op : uint8_t {
    NUMBER,         // push number
    READ,           // push the value of slot
    READ_ELEMENT,   // pop index, push element of slot's vector; site: the name
    CALL_SIN,       // replace the top by its function value
    CALL_COS,       //
    CALL_TAN,       //
    CALL_SQRT,      //
    ADD,            // v op r, the right operand r taken as operand says; v popped, or
                    // read from left first when that is set
    SUBTRACT,       //
    MULTIPLY,       //
    DIVIDE,         // site: the node named by a division by zero
    LESS,           // comparisons push 1 or 0, or with branch pop v and
    GREATER,        // continue at jump when the comparison does not hold
    LESS_EQUAL,     //
    GREATER_EQUAL,  //
    EQUAL,          //
    NOT_EQUAL,      //
    TARGET,         // the assignment's target is slot's variable
    TARGET_ELEMENT, // pop index, the target is an element of slot's vector; site: the target
    STORE,          // pop the value and assign it to the target; site: the value's first node
    JUMP,           // continue at jump
    JUMP_IF_ZERO,   // pop; continue at jump when it equals 0
    LOOP_AGAIN,     // one more pass of a loop, continue at jump; site: the loop statement
    FAIL,           // raise failure's error; site: the node it names
    END,            // the last instruction
  };

  // Where a binary operator finds its right operand.
  enum class Operand : uint8_t {
    STACK,  // popped from the stack
    NUMBER, // number
    SLOT,   // the value of slot, read when the operator runs
  };

  // What a FAIL raises.
  enum class Failure : uint8_t {
    STATEMENT_EXPECTED,
    UNKNOWN_TOKEN,
    INVALID_OPERATOR,
  };

  // How a variable's value is read and stored: through its class's own
  // members when it is exactly a RealNumber or an IntegerNumber.
  enum class Access : uint8_t { VIRTUAL, REAL, INTEGER };

  // A name of the statement and what it has been found to be.
  struct Slot {
    const MyAST* name;                       // the node whose text is the name
    AbstractVariable* variable = nullptr;    // found on first use
    Access access = Access::VIRTUAL;         // of variable
    std::vector<AbstractVariable*> elements; // a vector's elements found so far
  };

  struct Instruction {
    Op op;
    Operand operand = Operand::STACK;              // binary operators only
    Failure failure = Failure::STATEMENT_EXPECTED; // FAIL only
    bool branch = false;                           // comparisons only
    uint32_t index = 0;                            // the slot, for the ops that name one
    float number = 0.0f;                           // NUMBER, and an operand NUMBER
    uint32_t jump = 0;                             // where a jump continues
    const MyAST* site = nullptr;                   // the node an error of this instruction names
    Slot* slot = nullptr;                          // the slot of index, for the ops that name one
    bool leftNamed = false;                        // binary operators: the left operand is a name
    uint32_t leftIndex = 0;                        // its slot
    Slot* left = nullptr;                          // the slot of leftIndex when leftNamed
  };

  StatementCode(const MyAST* node, Entry entry);
  StatementCode(const StatementCode&) = delete;
  StatementCode& operator=(const StatementCode&) = delete;

  std::vector<Instruction> code;
  std::vector<Slot> slots;

private:
  class Builder;
};
