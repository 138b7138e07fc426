// Statements are prepared once per machine and then give the same results,
// errors and lines as on their first run; names are still looked up when a
// statement runs.
#include "ASTWalker.h"

#include "IntegerNumber.h"
#include "RealNumber.h"
#include "RootVariable.h"
#include "SocketIPC.h"
#include "StatementCode.h"
#include "StatusValue.h"
#include "TestNames.h"
#include "TreeBuilder.h"
#include "VirtualMachine.h"

#include <antlr/ANTLRException.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Registers a float variable under the same name in the machine and in the variable itself, with
// channel -1 and a range of -1e9 to 1e9, wide enough that none of the table rows hits a bound.
void addReal(VirtualMachine& machine, const std::string& name, float value) {
  machine.addVar(name, std::make_unique<RealNumber>(name, -1, -1e9f, 1e9f, value));
}

// A machine with reals a, b, x, y, integers i and n, vector v of 4 reals and a
// slider status s.
std::unique_ptr<VirtualMachine> makeMachine() {
  // Every machine from this helper shares the process-wide socket client, so two machines differ
  // only in their own variables and prepared statements.
  auto machine = std::make_unique<VirtualMachine>("doc", SocketIPC::instance());
  for (const char* name : {"a", "b", "x", "y"})
    addReal(*machine, name, 0.0f);
  machine->addVar("i", std::make_unique<IntegerNumber>("i", -1, -100000, 100000, 0));
  machine->addVar("n", std::make_unique<IntegerNumber>("n", -1, 0, 10, 0));
  // Elements are separate variables named v_0 to v_3 holding 0 to 3; the vector rows and the
  // boundary row in LATE_ERRORS depend on those values and on there being exactly four.
  machine->addVar("v", std::make_unique<RootVariable>("v", 4));
  for (int k = 0; k < 4; ++k)
    addReal(*machine, "v_" + std::to_string(k), static_cast<float>(k));
  // The status holds 2.5, so sqrt(s * 10) in the "functions and status" row is sqrt(25) = 5 on
  // every run.
  machine->addVar("s", std::make_unique<StatusValue>("s", 2.5f, SUBTYPE_SLIDER, 1u));
  return machine;
}

// getVar throws for an unknown name, so a wrong result name fails the test with an exception
// rather than returning a value.
float value(const VirtualMachine& machine, const std::string& name) {
  return static_cast<float>(*machine.getVar(name));
}

// A program, the variable it computes and that variable's value after one
// run and after a second run of the same statements.
struct Program {
  const char* what;
  std::vector<const char*> statements;
  const char* result;
  // Equals afterOne when the first statements reset every variable that feeds the result, and
  // differs when the result builds on its own earlier value.
  float afterOne;
  float afterTwo;
};

// Worked rows: the counting loop adds 0+2+...+18 = 90, and the second run restarts i but not x,
// giving 180; "x + 1 < 2" groups as (x+1)<2, so 1<2 gives 1, then 2<2 gives 0; 16777216 + 1 is not
// a float32 value and rounds back to 16777216, so minus 1 leaves 16777215; in the last row x
// becomes 2, then 4, stays 4, and loses (4/6)*3 = 2, ending at 2, and the second run gives 4, 8,
// 8, 6.
const Program PROGRAMS[] = {
    {"counting loop",
     {"= { i 0 }", "while { i < { 10 } = { x x + { i * { 2 } } } = { i i + { 1 } } }"},
     "x",
     90,
     180},
    {"right grouping",
     {"= { x 10 - { 4 - { 3 } } }", "= { x x / { 2 * { 3 } } }"},
     "x",
     1.5f,
     1.5f},
    {"left operand in parentheses", {"= { a 10 }", "= { x a - { 4 } - { 3 } }"}, "x", 3, 3},
    {"comparison as a value", {"= { x x + { 3 < { 4 } } }"}, "x", 1, 2},
    {"comparison of a running sum", {"= { x x + { 1 } < { 2 } }"}, "x", 1, 0},
    {"nested loops",
     {"= { a 0 }", "= { i 0 }",
      "while { i < { 3 } = { n 0 } while { n < { 4 } = { a a + { 1 } } = { n n + { 1 } } } "
      "= { i i + { 1 } } }"},
     "a",
     12,
     12},
    {"if inside a loop",
     {"= { i 0 }", "while { i < { 6 } if { i > { 2 } = { y y + { i } } } "
                   "= { i i + { 1 } } }"},
     "y",
     12,
     24},
    {"not a number runs an if", {"if { sqrt { ( - { 1 } } = { y y + { 1 } } }"}, "y", 1, 2},
    {"vector elements",
     {"= { v { [ 1 } v { [ 3 } * { 2 } }", "= { x v { [ 1 } + { v { [ 2 } } }"},
     "x",
     8,
     8},
    {"index changes between runs", {"= { x v { [ n } }", "= { n n + { 1 } }"}, "x", 0, 1},
    {"functions and status", {"= { y y + { sqrt { ( s * { 10 } } } }"}, "y", 5, 10},
    {"integer truncation", {"= { i i + { 2 . 75 } }"}, "i", 2, 4},
    {"float32 rounding",
     {"= { x 16777216 }", "= { x x + { 1 } - { 1 } }"},
     "x",
     16777215,
     16777215},
    {"negative literals", {"= { x x - { - { 2 . 5 } } }"}, "x", 2.5f, 5},
    {"names on both sides of operators",
     {"= { a 6 }", "= { b 4 }", "= { x x + { a - { b } } }", "if { a > { b } = { x x * { 2 } } }",
      "= { x x + { a < { b } } }", "= { x x - { b / { a } * { 3 } } }"},
     "x",
     2,
     6},
};

class Programs : public testing::TestWithParam<Program> {};

// Trees are built once and run twice on one machine, then on a second machine, so anything a
// machine keeps from preparing a tree must not carry values or bindings into the other.
TEST_P(Programs, GiveTheSameResultsOnEveryRun) {
  const Program& program = GetParam();
  const ASTWalker walker(SocketIPC::instance());
  std::vector<RefMyAST> statements;
  for (const char* spec : program.statements)
    statements.push_back(tree::statement(spec));
  const auto machine = makeMachine();
  for (const RefMyAST& statement : statements)
    walker.exec(statement, machine.get(), true);
  EXPECT_EQ(value(*machine, program.result), program.afterOne);
  for (const RefMyAST& statement : statements)
    walker.exec(statement, machine.get(), true);
  EXPECT_EQ(value(*machine, program.result), program.afterTwo);

  // A second machine prepares the same trees for its own variables.
  const auto other = makeMachine();
  for (const RefMyAST& statement : statements)
    walker.exec(statement, other.get(), true);
  EXPECT_EQ(value(*other, program.result), program.afterOne);
  // The second machine's run must leave the first machine's result where its own second run put
  // it.
  EXPECT_EQ(value(*machine, program.result), program.afterTwo);
}

INSTANTIATE_TEST_SUITE_P(Table, Programs, testing::ValuesIn(PROGRAMS),
                         [](const testing::TestParamInfo<Program>& row) {
                           return testName(row.param.what);
                         });

// findPrepared is looked up by tree node and entry kind; it is null before the first run, and the
// same pointer after the second run shows that the statement was not prepared again.
TEST(PreparedStatements, AreMadeOnceAndKeptByTheMachine) {
  const ASTWalker walker(SocketIPC::instance());
  const RefMyAST loop = tree::statement("while { i < { 3 } = { i i + { 1 } } }");
  const auto machine = makeMachine();
  EXPECT_EQ(machine->findPrepared(loop.get(), StatementCode::ENTRY_STATEMENT), nullptr);
  walker.exec(loop, machine.get(), true);
  const PreparedStatement* first =
      machine->findPrepared(loop.get(), StatementCode::ENTRY_STATEMENT);
  ASSERT_NE(first, nullptr);
  // Resets i so that the second run goes through the loop body again and ends at 3 rather than
  // skipping the loop.
  machine->getVar("i")->set(0.0f);
  walker.exec(loop, machine.get(), true);
  EXPECT_EQ(machine->findPrepared(loop.get(), StatementCode::ENTRY_STATEMENT), first);
  EXPECT_EQ(value(*machine, "i"), 3.0f);

  // Entered as a loop, the same tree has a prepared form of its own.
  walker.cycle(loop, machine.get(), true);
  EXPECT_NE(machine->findPrepared(loop.get(), StatementCode::ENTRY_LOOP), nullptr);
  EXPECT_EQ(machine->findPrepared(loop.get(), StatementCode::ENTRY_STATEMENT), first);

  // Prepared forms belong to the machine that made them, so a fresh machine has none for the same
  // tree.
  const auto other = makeMachine();
  EXPECT_EQ(other->findPrepared(loop.get(), StatementCode::ENTRY_STATEMENT), nullptr);
}

TEST(PreparedStatements, KeepTheirTreeAlive) {
  const ASTWalker walker(SocketIPC::instance());
  const auto machine = makeMachine();
  const MyAST* address = nullptr;
  {
    const RefMyAST statement = tree::statement("= { x 7 }");
    address = statement.get();
    walker.exec(statement, machine.get(), true);
  }
  // The tree outlives its last handle, so no other tree can take its address.
  const PreparedStatement* kept = machine->findPrepared(address, StatementCode::ENTRY_STATEMENT);
  ASSERT_NE(kept, nullptr);
  // Reading the text through the raw address relies on the prepared form holding a reference to
  // the tree after the last handle in the test went out of scope.
  EXPECT_EQ(address->getTextRef(), "=");
}

// Turns the outcome of one run into a string whose prefix tells which exception type was thrown,
// so the tests can compare both the kind and the exact text, or "none" when the run finishes.
std::string errorOf(const ASTWalker& walker, const RefMyAST& statement, VirtualMachine& machine) {
  try {
    walker.exec(statement, &machine, true);
  } catch (const antlr::ANTLRException& e) {
    return "interpreter: " + e.toString();
  } catch (const std::runtime_error& e) {
    return std::string("standard: ") + e.what();
  }
  return "none";
}

// a starts at 0, so the if body is never reached and the unknown zz raises nothing; only after a
// is set to 1 does the look-up run and fail.
TEST(PreparedStatements, MissingNamesFailOnlyWhenReached) {
  const ASTWalker walker(SocketIPC::instance());
  const auto machine = makeMachine();
  const RefMyAST statement = tree::statement("if { a = { zz 1 } } ");
  EXPECT_EQ(errorOf(walker, statement, *machine), "none");
  machine->getVar("a")->set(1.0f);
  // The same text on the repeated run shows that the failure comes from the look-up at run time,
  // not from a state kept after the first failure.
  EXPECT_EQ(errorOf(walker, statement, *machine), "standard: identifier 'zz' not found");
  EXPECT_EQ(errorOf(walker, statement, *machine), "standard: identifier 'zz' not found");
  // A name added later is found: a failed look-up is not kept.
  addReal(*machine, "zz", 0.0f);
  EXPECT_EQ(errorOf(walker, statement, *machine), "none");
  EXPECT_EQ(value(*machine, "zz"), 1.0f);
}

// The target zz is looked up before the value yy + 1, so the yy error only shows once zz exists.
TEST(PreparedStatements, AMissingTargetFailsBeforeItsValue) {
  const ASTWalker walker(SocketIPC::instance());
  const auto machine = makeMachine();
  const RefMyAST statement = tree::statement("= { zz yy + { 1 } }");
  EXPECT_EQ(errorOf(walker, statement, *machine), "standard: identifier 'zz' not found");
  addReal(*machine, "zz", 0.0f);
  EXPECT_EQ(errorOf(walker, statement, *machine), "standard: identifier 'yy' not found");
}

// Both an arithmetic operand and a comparison operand are checked; each text gets a fresh machine
// so that the yy added for the first text cannot hide the error in the second.
TEST(PreparedStatements, ALeftNameFailsBeforeTheRightOne) {
  const ASTWalker walker(SocketIPC::instance());
  for (const char* text : {"= { x yy - { zz } }", "if { yy >= { zz } = { x 1 } }"}) {
    const auto machine = makeMachine();
    const RefMyAST statement = tree::statement(text);
    EXPECT_EQ(errorOf(walker, statement, *machine), "standard: identifier 'yy' not found") << text;
    addReal(*machine, "yy", 0.0f);
    EXPECT_EQ(errorOf(walker, statement, *machine), "standard: identifier 'zz' not found") << text;
  }
}

// Statements whose errors come after earlier effects of the same run.
struct LateError {
  const char* what;
  const char* statement;
  const char* error;
  const char* variable;
  float valueAfter;
};

// The number after @ on a token is the line the error reports. Worked rows: in the division row, n
// = 1 gives 1/(2-1), and n = 2 makes the divisor 0, so the run stops with n at 2; in the boundary
// row, n = 1 to 3 reads v_1 to v_3, leaving x at 3 before n = 4 falls outside; n ranges over 0 to
// 10, so 4 + n gives 4, then 8, then 12 fails and n stays 8.
const LateError LATE_ERRORS[] = {
    {"invalid operator after an assignment", "if { 1 = { x 4 } = { y 1 %@7 { 2 } } }",
     "interpreter: line 7: invalid operator %", "x", 4},
    {"unknown token inside a loop's third pass",
     "while@2 { i < { 5 } = { i i + { 1 } } if { i == { 3 } = { y #@9 } } }",
     "interpreter: line 9: unknown token '#'", "i", 3},
    {"division by zero once the divisor reaches 0",
     "while { 1 = { n n + { 1 } } = { x 1@4 / { 2 - { n } } } }",
     "interpreter: line 4: division by zero ", "n", 2},
    {"division of two names by zero", "if { 1 = { n 2 } = { x a@4 / { b } } }",
     "interpreter: line 4: division by zero ", "n", 2},
    {"right boundary once the index leaves the vector",
     "while { 1 = { n n + { 1 } } = { x v@6 { [ n } } }",
     "interpreter: line 6: right boundary error on vector 'v'", "x", 3},
    {"value out of range once the sum passes the bound", "while { 1 = { n 4@3 + { n } } }",
     "interpreter: line 3: value out of range 4", "n", 8},
    {"unknown function after an assignment", "if { 1 = { x 2 } = { y foo@5 { ( 1 } } }",
     "interpreter: line 5: unknown token 'foo'", "x", 2},
};

class LateErrors : public testing::TestWithParam<LateError> {};

// Each run uses a fresh machine with the same tree, so both the error text and the effects made
// before it must be the same whether a machine is the first or the second to prepare that tree.
TEST_P(LateErrors, ComeWhenTheStatementRunsThere) {
  const LateError& row = GetParam();
  const ASTWalker walker(SocketIPC::instance());
  const RefMyAST statement = tree::statement(row.statement);
  for (int run = 0; run < 2; ++run) {
    const auto machine = makeMachine();
    EXPECT_EQ(errorOf(walker, statement, *machine), row.error) << "run " << run;
    EXPECT_EQ(value(*machine, row.variable), row.valueAfter) << "run " << run;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LateErrors, testing::ValuesIn(LATE_ERRORS),
                         [](const testing::TestParamInfo<LateError>& row) {
                           return testName(row.param.what);
                         });

} // namespace
