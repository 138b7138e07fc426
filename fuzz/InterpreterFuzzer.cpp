// Callback code compiled against a machine of every variable kind, then run
// the way a snapshot apply runs it: silently, all loops of the run sharing
// one budget of passes.
#include "ASTWalker.h"
#include "CompileDocument.h"
#include "ControlLexer.h"
#include "ControlParser.h"
#include "IntegerNumber.h"
#include "MyAST.h"
#include "RealNumber.h"
#include "RootVariable.h"
#include "SocketIPC.h"
#include "StatusValue.h"
#include "TextInputBuffer.h"
#include "UserVariable.h"
#include "VirtualMachine.h"

#include <antlr/ANTLRException.hpp>
#include <antlr/ASTFactory.hpp>
#include <wx/init.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Fewer passes than a panel allows: a loop that reaches the limit is found
// as well, at a thousandth of the cost.
constexpr long FUZZ_LOOP_PASSES = ASTWalker::LOOP_LIMIT / 10000;

void addReal(VirtualMachine& machine, const std::string& name, long channel, float lo, float hi) {
  machine.addVar(name, std::make_unique<RealNumber>(name, channel, lo, hi, 0.0f));
}

std::unique_ptr<VirtualMachine> newMachine() {
  auto machine = std::make_unique<VirtualMachine>("fuzz.tmc", nullptr);
  for (const char* name : {"a", "b", "c", "x"})
    addReal(*machine, name, -1, -1e9f, 1e9f);
  addReal(*machine, "g", 3, 0.0f, 1.0f);
  machine->addVar("n", std::make_unique<IntegerNumber>("n", 4, 0, 10, 0));
  machine->addVar("k", std::make_unique<IntegerNumber>("k", -1, -2147483647L - 1, 2147483647L, 0));
  machine->addVar("v", std::make_unique<RootVariable>("v", 4));
  for (int i = 0; i < 4; ++i)
    addReal(*machine, "v_" + std::to_string(i), -1, -100.0f, 100.0f);
  // A vector one of whose elements is missing.
  machine->addVar("w", std::make_unique<RootVariable>("w", 3));
  addReal(*machine, "w_0", -1, 0.0f, 1.0f);
  machine->addVar("s", std::make_unique<StatusValue>("s", 0.5f, SUBTYPE_SLIDER, 1u));
  machine->addVar("u", std::make_unique<UserVariable>("u", 7));
  return machine;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The socket client needs the toolkit's base; a silent run never uses it.
  static wxInitializer initializer;
  return initializer.IsOk() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::unique_ptr<VirtualMachine> machine = newMachine();
  TextInputBuffer input(std::string(reinterpret_cast<const char*>(data), size));
  StatementList statements;
  try {
    ControlLexer lexer(input);
    antlr::ASTFactory factory("MyAST", &MyAST::factory);
    ControlParser parser(lexer);
    prepareParser(parser, factory);
    parser.callback(statements, machine.get());
  } catch (const antlr::ANTLRException&) {
    // Run what compiled before the error.
  } catch (const std::runtime_error&) {
  }
  const ASTWalker walker(SocketIPC::instance());
  ASTWalker::LoopBudget budget;
  budget.left = FUZZ_LOOP_PASSES;
  for (const RefMyAST& statement : statements) {
    try {
      walker.exec(statement, machine.get(), true, budget);
    } catch (const antlr::ANTLRException&) {
    } catch (const std::runtime_error&) {
    }
  }
  return 0;
}
