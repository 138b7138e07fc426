/*
 * Runs compiled callback statements against a machine of fixed test variables. Each text is parsed
 * as a block, and each of its top-level statements is executed in turn with one shared loop
 * budget. Afterwards, values are read back or the error message is compared. The cases pin down
 * operator grouping and precedence, index truncation, integer storing, run-time error lines, tree
 * depth and the loop limit.
 */
#include "TextCompiler.h"

#include "ASTWalker.h"
#include "IntegerNumber.h"
#include "RealNumber.h"
#include "RootVariable.h"
#include "SocketIPC.h"
#include "VirtualMachine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Compiles callback statements and runs them silently, as a Run does once
// after the compile.
class RoundTrip : public testing::Test {
protected:
  // All real variables range over ±1e9 with channel -1, so their values are never refused. n, an
  // integer over 0 to 10, is the only variable used for the range errors.
  RoundTrip() {
    for (const char* name : {"a", "b", "c", "d", "i", "x", "y"})
      machine.addVar(name, std::make_unique<RealNumber>(name, -1, -1e9f, 1e9f, 0.0f));
    machine.addVar("v", std::make_unique<RootVariable>("v", 4));
    for (int element = 0; element < 4; ++element) {
      const std::string name = "v_" + std::to_string(element);
      machine.addVar(name, std::make_unique<RealNumber>(name, -1, -1e9f, 1e9f, 0.0f));
    }
    machine.addVar("n", std::make_unique<IntegerNumber>("n", -1, 0, 10, 0));
  }

  void run(const std::string& statements) {
    // The appended closing brace ends the block the parser reads.
    TextCompiler compiler(statements + " }");
    // One budget serves all statements of this call, so loops in separate statements draw on the
    // same limit, while each call starts afresh.
    ASTWalker::LoopBudget budget;
    for (const RefMyAST& statement : compiler.block(&machine))
      walker.exec(statement, &machine, true, budget);
  }

  std::string runError(const std::string& statements) {
    return compileError([&] { run(statements); });
  }

  float value(const std::string& name) const { return static_cast<float>(*machine.getVar(name)); }

  VirtualMachine machine{"roundtrip.tmc", nullptr};
  const ASTWalker walker{SocketIPC::instance()};
};

struct ValueCase {
  const char* statements;
  float x;
};

class Evaluation : public RoundTrip, public testing::WithParamInterface<ValueCase> {};

TEST_P(Evaluation, StoresTheValueOfTheTree) {
  run(GetParam().statements);
  EXPECT_EQ(value("x"), GetParam().x);
}

// Operators of one level group from the right: 10 - 4 + 3 is 10 - (4 + 3) = 3, and 12 / 2 * 3 is
// 12 / (2 * 3) = 2. Comparisons bind looser than arithmetic and give 1 or 0. Vector indexes
// truncate toward zero, so v[3.9] reads v_3 and v[-0.5] reads v_0. sqrt(-1) counts as true in a
// condition.
INSTANTIATE_TEST_SUITE_P(
    Statements, Evaluation,
    testing::Values(
        ValueCase{"a = 10; b = 4; d = 3; x = a - b + d;", 3.0f},
        ValueCase{"a = 10; b = 4; d = 3; x = (a - b) + d;", 9.0f},
        ValueCase{"a = 10; b = 4; d = 3; x = a - b - d;", 9.0f},
        ValueCase{"a = 10; b = 4; d = 3; x = (a - b) - d;", 3.0f},
        ValueCase{"a = 10; b = 4; d = 3; x = a * b + d;", 43.0f},
        ValueCase{"a = 10; b = 4; d = 3; x = a + b * d;", 22.0f},
        ValueCase{"a = 12; b = 2; d = 3; x = a / b * d;", 2.0f},
        ValueCase{"a = 12; b = 2; d = 3; x = a / b / d;", 18.0f},
        ValueCase{"a = 10; x = a - -1;", 11.0f}, ValueCase{"x = -2;", -2.0f},
        ValueCase{"x = 3 - -2;", 5.0f}, ValueCase{"x = 1.5 + 1;", 2.5f},
        ValueCase{"x = 007.50;", 7.5f}, ValueCase{"x = 1234567.5;", 1234567.5f},
        ValueCase{"x = 3 < 4;", 1.0f}, ValueCase{"x = 4 < 3;", 0.0f},
        ValueCase{"x = 2 == 2;", 1.0f}, ValueCase{"x = (1 < 2) < 2;", 1.0f},
        ValueCase{"a = 1; x = a + 1 < 1 * 2;", 0.0f}, ValueCase{"v_3 = 7; x = v[3.9];", 7.0f},
        ValueCase{"v_0 = 5; x = v[-0.5];", 5.0f},
        ValueCase{"a = 10; x = 0; while (a < 15) { if (a > 11) { x = x + 1; } a = a + 1; }", 3.0f},
        ValueCase{"x = 0; if (sqrt(-1)) { x = 1; }", 1.0f},
        ValueCase{"x = 0; if (0) { x = 1; } while (0) { x = 2; }", 0.0f}));

// i + 1 picks v_2, which receives 2.5 * 2 = 5.
TEST_F(RoundTrip, IndexedAssignmentAndFunctionCall) {
  run("i = 1; x = 2; v[i + 1] = 2.5 * x; y = sin(x) * 2;");
  EXPECT_EQ(value("v_2"), 5.0f);
  EXPECT_FLOAT_EQ(value("y"), static_cast<float>(std::sin(2.0)) * 2.0f);
}

// Each pass adds 2 while b > 0, so a runs 0, 2, 4, 6 and stops at 6.
TEST_F(RoundTrip, WhileWithNestedIfRunsUntilItsConditionFails) {
  run("a = 0; b = 1; while (a < 5) { if (b > 0) { a = a + 1; } a = a + 1; }");
  EXPECT_EQ(value("a"), 6.0f);
}

TEST_F(RoundTrip, IntegerTargetTruncates) {
  run("n = 9.9;");
  EXPECT_EQ(value("n"), 9.0f);
}

struct RunErrorCase {
  const char* statements;
  const char* error;
};

class RunErrors : public RoundTrip, public testing::WithParamInterface<RunErrorCase> {};

TEST_P(RunErrors, CarryTheLineOfTheirNode) {
  EXPECT_EQ(runError(GetParam().statements), GetParam().error);
}

// v has elements 0 to 3, so index 4 fails both on reading and on assignment. Each message carries
// the line of the failing statement.
INSTANTIATE_TEST_SUITE_P(
    Statements, RunErrors,
    testing::Values(RunErrorCase{"a = 1;\ny = 1 / (a - a);", "line 2: division by zero "},
                    RunErrorCase{"x = v[4];", "line 1: right boundary error on vector 'v'"},
                    RunErrorCase{"\nv[4] = 1;", "line 2: left boundary error on vector 'v'"},
                    RunErrorCase{"n = 10.5;", "line 1: value out of range 10"},
                    RunErrorCase{"n = 5 + 6;", "line 1: value out of range 5"},
                    RunErrorCase{"n = -5;", "line 1: value out of range -"}));

// Sums, parentheses and nested ifs a thousand deep all evaluate without failing.
TEST_F(RoundTrip, DeepestTreesTheCompilerAcceptsRun) {
  run("x = 1" + repeat(" + 1", 1000) + ";");
  EXPECT_EQ(value("x"), 1001.0f);
  run("x = " + repeat("(", 1000) + "2" + repeat(")", 1000) + " * 3;");
  EXPECT_EQ(value("x"), 6.0f);
  run("x = 0;" + repeat("if (x < 1) {", 1000) + "y = 4;" + repeat("}", 1000));
  EXPECT_EQ(value("y"), 4.0f);
}

// All loops of one run draw on one limit of passes: the run stops at the loop
// that would make pass 10,000,001.
TEST_F(RoundTrip, NestedLoopsShareTheLoopLimit) {
  EXPECT_EQ(runError("while (1) {\n"
                     "  while (a < 999) { a = a + 1;\n"
                     "    while (b < 999) { b = b + 1; }\n"
                     "    b = 0; }\n"
                     "  a = 0; }"),
            "line 3: loop limit exceeded");
  // An outer pass takes 1 + 999 * (1 + 999) = 999001 passes; 10 of them, the
  // 11th, 9 middle passes of 1000 and the 10th leave 988 for the innermost.
  EXPECT_EQ(value("a"), 10.0f);
  EXPECT_EQ(value("b"), 988.0f);
}

TEST_F(RoundTrip, TheStatementsOfOneRunShareTheLoopLimit) {
  EXPECT_EQ(runError("while (a < 6000000) { a = a + 1; }\n"
                     "while (b < 6000000) { b = b + 1; }"),
            "line 2: loop limit exceeded");
  EXPECT_EQ(value("a"), 6000000.0f);
  EXPECT_EQ(value("b"), 4000000.0f);
  // The next run has a limit of its own.
  run("while (b < 6000000) { b = b + 1; }");
  EXPECT_EQ(value("b"), 6000000.0f);
}

} // namespace
