/*
 * Runs prepared statements as a small stack machine. Each ASTWalker entry point checks that its
 * node exists, gets or builds the machine's StatementCode for that node and entry kind, and hands
 * it to a short-lived Run. Run walks the instruction array and resolves variable slots by name on
 * first use, caching the variables and vector elements it finds. Assignments go through store,
 * which checks the target's bounds and, unless the run is silent, sends the changed variable over
 * the socket. All loops of one run draw from a shared LoopBudget, so callers that pass one budget
 * to several exec calls cap their combined passes.
 */
#include "ASTWalker.h"

#include "AbstractVariable.h"
#include "IntegerNumber.h"
#include "RealNumber.h"
#include "SocketIPC.h"
#include "StatementCode.h"
#include "VirtualMachine.h"

#include <antlr/ANTLRException.hpp>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Op = StatementCode::Op;
using Instruction = StatementCode::Instruction;
using Slot = StatementCode::Slot;

const std::string& text(const MyAST* node) { return node->getTextRef(); }

// Errors tied to a node are ANTLR exceptions that carry the node's line; unknown names use
// std::runtime_error instead.
[[noreturn]] void fail(const MyAST* node, const std::string& message) {
  throw antlr::ANTLRException("line " + std::to_string(node->getLine()) + ": " + message);
}

[[noreturn]] void notFound(const std::string& name) {
  throw std::runtime_error("identifier '" + name + "' not found");
}

// Turns a FAIL instruction into the error recorded for it; STATEMENT_EXPECTED, and any other
// value, reaches the final 'statement expected'.
[[noreturn]] void raise(const Instruction& instruction) {
  const MyAST* node = instruction.site;
  switch (instruction.failure) {
  case StatementCode::Failure::UNKNOWN_TOKEN:
    fail(node, "unknown token '" + text(node) + "'");
  case StatementCode::Failure::INVALID_OPERATOR:
    fail(node, "invalid operator " + text(node));
  case StatementCode::Failure::STATEMENT_EXPECTED:
    break;
  }
  fail(node, "statement expected");
}

[[noreturn]] void outOfRange(const Instruction& instruction) {
  fail(instruction.site, "value out of range " + text(instruction.site));
}

// Truncates an index toward zero; false when it is not within 0 to size - 1.
bool inBounds(float index, float size, long& i) {
  if (std::isnan(index))
    return false;
  // Truncation is toward zero, so for a vector of size 3 an index of 2.9 gives 2 and an index of
  // -0.5 gives 0, and both are accepted; NaN must be turned away before this cast.
  i = truncateToLong(index);
  return i >= 0 && i < truncateToLong(size);
}

// A comparison's result: 1 or 0 on the stack, or a jump when it does not hold.
void compared(bool holds, const Instruction*& ip, const Instruction* code, float*& top) {
  // Without a branch the comparison is a value written over the left operand. With a branch the
  // left operand is popped, and a failed test jumps in the same way as JUMP.
  if (!ip->branch)
    top[-1] = holds ? 1.0f : 0.0f;
  else if (--top, !holds)
    ip = code + ip->jump - 1;
}

// typeid compares exact dynamic types, so only RealNumber and IntegerNumber themselves get direct
// field access; their subclasses, like every other variable, use the virtual interface.
StatementCode::Access accessOf(const AbstractVariable& variable) {
  if (typeid(variable) == typeid(RealNumber))
    return StatementCode::Access::REAL;
  if (typeid(variable) == typeid(IntegerNumber))
    return StatementCode::Access::INTEGER;
  return StatementCode::Access::VIRTUAL;
}

// An assignment's target and how to reach it.
struct Target {
  AbstractVariable* variable = nullptr;
  StatementCode::Access access = StatementCode::Access::VIRTUAL;
};

// One run of a prepared statement against a machine, sending or silent.
class Run {
public:
  // Holds only references, so the machine, socket and budget must outlive the Run; ASTWalker::run
  // makes one for each call.
  Run(VirtualMachine& machine, SocketIPC& socket, bool silent, ASTWalker::LoopBudget& budget)
      : m_machine(machine), m_socket(socket), m_silent(silent), m_budget(budget) {}

  // The value left on the stack (0 when there is none).
  float execute(StatementCode& statement);

private:
  // A slot is resolved once; later reads use the variable and access cached in it and skip the
  // name lookup.
  Slot& resolved(Slot& slot) {
    if (!slot.variable)
      resolve(slot);
    return slot;
  }
  void resolve(Slot& slot);
  float read(Slot& slot);
  float right(const Instruction& instruction, float*& top);
  float& operands(const Instruction& instruction, float*& top, float& r);
  AbstractVariable& element(Slot& slot, float index, const char* boundary,
                            const Instruction& instruction);
  void store(const Target& target, float value, const Instruction& instruction);
  void countPass(const Instruction& instruction);

  VirtualMachine& m_machine;
  SocketIPC& m_socket;
  const bool m_silent;
  ASTWalker::LoopBudget& m_budget; // shared by every loop of the run
};

void Run::resolve(Slot& slot) {
  AbstractVariable* found = m_machine.findVar(text(slot.name));
  if (!found)
    notFound(text(slot.name));
  slot.access = accessOf(*found);
  slot.variable = found;
}

inline float Run::read(Slot& slot) {
  const Slot& known = resolved(slot);
  // REAL and INTEGER read the field directly without a virtual call; VIRTUAL uses the variable's
  // float conversion.
  switch (known.access) {
  case StatementCode::Access::REAL:
    return static_cast<const RealNumber*>(known.variable)->value;
  case StatementCode::Access::INTEGER:
    return static_cast<float>(static_cast<const IntegerNumber*>(known.variable)->value);
  case StatementCode::Access::VIRTUAL:
    break;
  }
  return static_cast<float>(*known.variable);
}

// A binary operator's right operand.
inline float Run::right(const Instruction& instruction, float*& top) {
  // A literal, a named variable, or the top of the stack, which is popped.
  switch (instruction.operand) {
  case StatementCode::Operand::NUMBER:
    return instruction.number;
  case StatementCode::Operand::SLOT:
    return read(*instruction.slot);
  case StatementCode::Operand::STACK:
    break;
  }
  return *--top;
}

// A binary operator's operands: r, and the left one where it stays on the
// stack for the result. A left operand that is a name is read first.
inline float& Run::operands(const Instruction& instruction, float*& top, float& r) {
  // Pushing a named left operand makes the result always land at top[-1]: for a + 2 with a = 3, 3
  // is pushed, r = 2, and ADD writes 5 over the 3.
  if (instruction.leftNamed)
    *top++ = read(*instruction.left);
  r = right(instruction, top);
  return top[-1];
}

// The element name + "_" + index of slot's vector, checked against its size.
AbstractVariable& Run::element(Slot& slot, float index, const char* boundary,
                               const Instruction& instruction) {
  const AbstractVariable& vector = *resolved(slot).variable;
  long i = 0;
  if (!inBounds(index, vector.max(), i))
    fail(instruction.site,
         std::string(boundary) + " boundary error on vector '" + text(slot.name) + "'");
  const auto at = static_cast<size_t>(i);
  // Elements already found are cached per index in the slot; the cache grows when needed, and
  // unfilled entries stay null until they are looked up.
  if (at < slot.elements.size() && slot.elements[at])
    return *slot.elements[at];
  // A vector with a missing element, such as a size-3 vector that has only its element 0, passes
  // the bounds check for index 1 but fails here with 'identifier not found'.
  AbstractVariable* found = m_machine.findElement(text(slot.name), i);
  if (!found)
    notFound(text(slot.name) + "_" + std::to_string(i));
  if (at >= slot.elements.size())
    slot.elements.resize(at + 1);
  slot.elements[at] = found;
  return *found;
}

// Written so that a value that is not a number is out of range too.
bool inRange(float value, float lower, float upper) { return value >= lower && value <= upper; }

void Run::store(const Target& target, float value, const Instruction& instruction) {
  AbstractVariable& variable = *target.variable;
  switch (target.access) {
  case StatementCode::Access::REAL: {
    auto& real = static_cast<RealNumber&>(variable);
    // An out-of-range value throws before any write, so the variable keeps its old value.
    if (!inRange(value, real.minValue, real.maxValue))
      outOfRange(instruction);
    real.value = value; // what set() stores once the value is within the bounds
    break;
  }
  case StatementCode::Access::INTEGER: {
    auto& integer = static_cast<IntegerNumber&>(variable);
    if (!inRange(value, static_cast<float>(integer.minValue), static_cast<float>(integer.maxValue)))
      outOfRange(instruction);
    // What set() stores when the value converts as it is; else set() itself.
    if (std::fabs(value) < 2147483648.0f) {
      // Below 2^31 in magnitude the cast to long is well defined: 7.9 becomes 7, which is stored
      // directly if it lies within the bounds.
      const auto whole = static_cast<long>(value);
      if (whole >= integer.minValue && whole <= integer.maxValue) {
        integer.value = whole;
        break;
      }
    }
    // The qualified call skips virtual dispatch, so IntegerNumber's own set() handles the values
    // the fast path turned away.
    integer.IntegerNumber::set(value);
    break;
  }
  case StatementCode::Access::VIRTUAL:
    if (!inRange(value, variable.min(), variable.max()))
      outOfRange(instruction);
    variable.set(value);
    break;
  }
  // A silent run stops after the local write; otherwise a missing connection is an error even for
  // a variable that is not sendable, because the connection is checked first.
  if (m_silent)
    return;
  if (!m_socket.isConnected())
    throw std::runtime_error("IPC system non connected");
  if (!variable.isSendable())
    return;
  // A nonzero result from send counts as a failure; every send also costs SEND_WORK from the
  // shared budget, so loops that send run out sooner.
  if (m_socket.send(m_machine.packetFor(variable)))
    throw std::runtime_error("IPC error during data send");
  m_budget.left -= ASTWalker::SEND_WORK;
}

// The loop limit: all loops of one callback run share LOOP_LIMIT units of
// work; the pass that finds none left fails.
void Run::countPass(const Instruction& instruction) {
  // The check comes before the decrement, so with left = 2 two passes go through and the third
  // throws.
  if (m_budget.left <= 0)
    fail(instruction.site, "loop limit exceeded");
  --m_budget.left;
}

float Run::execute(StatementCode& statement) {
  const Instruction* const code = statement.code.data();
  // A stack as deep as the code is long always suffices.
  std::vector<float> stack(statement.code.size());
  float* const bottom = stack.data();
  float* top = bottom; // one past the last value
  Target target;
  for (const Instruction* ip = code;; ++ip) {
    switch (ip->op) {
    case Op::NUMBER:
      *top++ = ip->number;
      break;
    case Op::READ:
      *top++ = read(*ip->slot);
      break;
    case Op::READ_ELEMENT:
      // The index on top of the stack is replaced by the element's value.
      top[-1] = static_cast<float>(element(*ip->slot, top[-1], "right", *ip));
      break;
    case Op::CALL_SIN:
      top[-1] = static_cast<float>(std::sin(static_cast<double>(top[-1])));
      break;
    case Op::CALL_COS:
      top[-1] = static_cast<float>(std::cos(static_cast<double>(top[-1])));
      break;
    case Op::CALL_TAN:
      top[-1] = static_cast<float>(std::tan(static_cast<double>(top[-1])));
      break;
    case Op::CALL_SQRT:
      top[-1] = static_cast<float>(std::sqrt(static_cast<double>(top[-1])));
      break;
    case Op::ADD: {
      float r = 0.0f;
      float& l = operands(*ip, top, r);
      l = l + r;
      break;
    }
    case Op::SUBTRACT: {
      float r = 0.0f;
      float& l = operands(*ip, top, r);
      l = l - r;
      break;
    }
    case Op::MULTIPLY: {
      float r = 0.0f;
      float& l = operands(*ip, top, r);
      l = l * r;
      break;
    }
    case Op::DIVIDE: {
      float r = 0.0f;
      float& l = operands(*ip, top, r);
      // Only an exact zero divisor fails; a NaN divisor passes and gives NaN.
      if (r == 0.0f)
        fail(ip->site, "division by zero ");
      l = l / r;
      break;
    }
    case Op::LESS: {
      float r = 0.0f;
      // With NaN on either side EQUAL and every ordered comparison are false, and NOT_EQUAL is
      // true.
      const float l = operands(*ip, top, r);
      compared(l < r, ip, code, top);
      break;
    }
    case Op::GREATER: {
      float r = 0.0f;
      const float l = operands(*ip, top, r);
      compared(l > r, ip, code, top);
      break;
    }
    case Op::LESS_EQUAL: {
      float r = 0.0f;
      const float l = operands(*ip, top, r);
      compared(l <= r, ip, code, top);
      break;
    }
    case Op::GREATER_EQUAL: {
      float r = 0.0f;
      const float l = operands(*ip, top, r);
      compared(l >= r, ip, code, top);
      break;
    }
    case Op::EQUAL: {
      float r = 0.0f;
      const float l = operands(*ip, top, r);
      compared(l == r, ip, code, top);
      break;
    }
    case Op::NOT_EQUAL: {
      float r = 0.0f;
      const float l = operands(*ip, top, r);
      compared(l != r, ip, code, top);
      break;
    }
    case Op::TARGET: {
      // The target is kept until the next STORE, which pops the value to assign.
      const Slot& slot = resolved(*ip->slot);
      target = Target{slot.variable, slot.access};
      break;
    }
    case Op::TARGET_ELEMENT:
      // The index is popped here; an element target always uses VIRTUAL access, so store goes
      // through min(), max() and set().
      --top;
      target = Target{&element(*ip->slot, *top, "left", *ip), StatementCode::Access::VIRTUAL};
      break;
    case Op::STORE:
      --top;
      store(target, *top, *ip);
      break;
    case Op::JUMP:
      // A jump sets ip one before its target because the loop's ++ip runs next: a jump to 7 sets
      // ip to code + 6.
      ip = code + ip->jump - 1;
      break;
    case Op::JUMP_IF_ZERO:
      // Pops the condition; only 0 or -0 jumps.
      --top;
      if (*top == 0.0f) // not a number counts as true
        ip = code + ip->jump - 1;
      break;
    case Op::LOOP_AGAIN:
      // Each backward jump of a loop costs one unit of the budget before it is taken.
      countPass(*ip);
      ip = code + ip->jump - 1;
      break;
    case Op::FAIL:
      raise(*ip);
    case Op::END:
      // A statement that leaves the stack empty yields 0.
      return top == bottom ? 0.0f : top[-1];
    }
  }
}

// A missing statement or chain has no line to report.
const RefMyAST& present(const RefMyAST& node, const char* message) {
  if (!node)
    throw antlr::ANTLRException(std::string("line 0: ") + message);
  return node;
}

// The machine's prepared form of node, made on its first run.
StatementCode& prepared(VirtualMachine& machine, const RefMyAST& node, StatementCode::Entry entry) {
  // Prepared code is kept per node and entry kind in the machine, so a node is prepared only on
  // its first run; later runs reuse what keepPrepared stored.
  if (PreparedStatement* known = machine.findPrepared(node.get(), entry))
    return static_cast<StatementCode&>(*known);
  return static_cast<StatementCode&>(
      machine.keepPrepared(node, entry, std::make_unique<StatementCode>(node.get(), entry)));
}

} // namespace

ASTWalker::ASTWalker(SocketIPC* socket) : m_socket(socket) {}

float ASTWalker::run(const RefMyAST& node, int entry, VirtualMachine* machine, bool silent,
                     LoopBudget& budget) const {
  const auto how = static_cast<StatementCode::Entry>(entry);
  // The Run exists only for this call, while the prepared code stays with the machine.
  return Run(*machine, *m_socket, silent, budget).execute(prepared(*machine, node, how));
}

// Without a budget argument each call gets a fresh LoopBudget, so its loops are limited on their
// own; the overload below lets callers share one budget across statements.
void ASTWalker::exec(const RefMyAST& statement, VirtualMachine* machine, bool silent) const {
  LoopBudget budget;
  exec(statement, machine, silent, budget);
}

void ASTWalker::exec(const RefMyAST& statement, VirtualMachine* machine, bool silent,
                     LoopBudget& budget) const {
  run(present(statement, "statement expected"), StatementCode::ENTRY_STATEMENT, machine, silent,
      budget);
}

// assign, cycle and ifCondition differ only in the entry kind the node is prepared with.
void ASTWalker::assign(const RefMyAST& node, VirtualMachine* machine, bool silent) const {
  LoopBudget budget;
  run(present(node, "statement expected"), StatementCode::ENTRY_ASSIGN, machine, silent, budget);
}

void ASTWalker::cycle(const RefMyAST& node, VirtualMachine* machine, bool silent) const {
  LoopBudget budget;
  run(present(node, "statement expected"), StatementCode::ENTRY_LOOP, machine, silent, budget);
}

void ASTWalker::ifCondition(const RefMyAST& node, VirtualMachine* machine, bool silent) const {
  LoopBudget budget;
  run(present(node, "statement expected"), StatementCode::ENTRY_IF, machine, silent, budget);
}

// Always silent, so evaluating a chain never sends anything.
float ASTWalker::eval(const RefMyAST& node, VirtualMachine* machine) const {
  LoopBudget budget;
  return run(present(node, "unknown token ''"), StatementCode::ENTRY_CHAIN, machine, true, budget);
}
