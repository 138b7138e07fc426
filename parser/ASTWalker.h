#pragma once

#include "MyAST.h"

class SocketIPC;
class VirtualMachine;

// Runs callback statements against a machine's variables: float32
// arithmetic, stores through the variables' own set operations and, unless
// silent, sends each value assigned to a sendable variable at once. Each
// statement is prepared once, on its first run, and kept by the machine.
// Interpreter errors are antlr::ANTLRException with "line N: message";
// failed lookups and sends are std::runtime_error.
class ASTWalker {
public:
  // Work that all while loops of one callback run may do together before
  // the run stops with an error: each pass counts 1 and each message sent
  // counts SEND_WORK, so that a loop that sends at every pass ends within
  // about a second, as a silent one does.
  static constexpr long LOOP_LIMIT = 10000000;
  static constexpr long SEND_WORK = 40;

  // The work left to one callback run; the statements of a run share one
  // budget.
  struct LoopBudget {
    long left = LOOP_LIMIT;
  };

  explicit ASTWalker(SocketIPC* socket);

  // One statement of a list: an assignment, a while or an if statement. The
  // form without a budget gives the statement a run of its own.
  void exec(const RefMyAST& statement, VirtualMachine* machine, bool silent) const;
  void exec(const RefMyAST& statement, VirtualMachine* machine, bool silent,
            LoopBudget& budget) const;
  // "="(target, value chain)
  void assign(const RefMyAST& node, VirtualMachine* machine, bool silent) const;
  // CycleAST around "while"(condition chain, body roots)
  void cycle(const RefMyAST& node, VirtualMachine* machine, bool silent) const;
  // CycleAST around "if"(condition chain, body roots)
  void ifCondition(const RefMyAST& node, VirtualMachine* machine, bool silent) const;
  // The value of the expression chain starting at node.
  float eval(const RefMyAST& node, VirtualMachine* machine) const;

private:
  // Runs node's prepared form (StatementCode::Entry); the value of a chain.
  float run(const RefMyAST& node, int entry, VirtualMachine* machine, bool silent,
            LoopBudget& budget) const;

  SocketIPC* m_socket; // not owned
};
