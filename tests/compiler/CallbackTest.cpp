/*
 * Compiles callback statement text with TextCompiler::block against a VirtualMachine, then checks
 * the tree shapes, the CycleAST bodies of while and if, source lines, and exact error messages.
 * The fixture fills the machine with every name the statements use. These are reals, a
 * RootVariable v with reals v_0 to v_3, a StatusValue knob, a UserVariable signatureID and an
 * integer n. Trees are compared through tree::toString, where "{ ... }" lists a node's children
 * after its text and any following siblings come after that. Each text ends with the "}" that
 * closes the block.
 */
#include "TextCompiler.h"

#include "CycleAST.h"
#include "IntegerNumber.h"
#include "RealNumber.h"
#include "RootVariable.h"
#include "StatusValue.h"
#include "TreeBuilder.h"
#include "UserVariable.h"
#include "VirtualMachine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A machine with the names the statements below use.
class Callback : public testing::Test {
protected:
  Callback() {
    for (const char* name : {"a", "b", "d", "i", "x", "y"})
      real(name);
    real("Gain");
    machine.addVar("v", std::make_unique<RootVariable>("v", 4));
    for (int element = 0; element < 4; ++element)
      real("v_" + std::to_string(element));
    // v, knob and signatureID may be read and indexed, but the errors below show that assigning to
    // them is refused.
    machine.addVar("knob", std::make_unique<StatusValue>("knob", 0.0f, SUBTYPE_SLIDER, 1u));
    machine.addVar("signatureID", std::make_unique<UserVariable>("signatureID", 7));
    machine.addVar("n", std::make_unique<IntegerNumber>("n", -1, 0, 10, 0));
  }

  void real(const std::string& name) {
    // Every real has range -1000 to 1000 and starts at 0, so the names exist for the compiler.
    machine.addVar(name, std::make_unique<RealNumber>(name, -1, -1000.0f, 1000.0f, 0.0f));
  }

  StatementList compile(const std::string& text) {
    TextCompiler compiler(text);
    return compiler.block(&machine);
  }

  // Returns the compile's error message through compileError.
  std::string errorOf(const std::string& text) {
    TextCompiler compiler(text);
    return compileError([&] { compiler.block(&machine); });
  }

  VirtualMachine machine{"callback.tmc", nullptr};
};

struct ShapeCase {
  const char* text;
  const char* tree;
};

class StatementShapes : public Callback, public testing::WithParamInterface<ShapeCase> {};

TEST_P(StatementShapes, AreTheInterpreterTrees) {
  const StatementList statements = compile(GetParam().text);
  ASSERT_EQ(statements.size(), 1u);
  EXPECT_EQ(tree::toString(antlr::RefAST(statements[0])), GetParam().tree);
}

// The rows show these tree shapes. "a - b + d" nests "b + d" under the minus, and "a / b / d"
// nests the same way, while "(a - b) + d" puts the plus after the minus's children. Numbers split
// at the decimal point, as in "2 . 5". A unary minus wraps the number that follows it. Calls and
// indexes get "(" and "[" children.
INSTANTIATE_TEST_SUITE_P(
    Statements, StatementShapes,
    testing::Values(ShapeCase{"x = a - b + d; }", "= { x a - { b + { d } } }"},
                    ShapeCase{"x = (a - b) + d; }", "= { x a - { b } + { d } }"},
                    ShapeCase{"x = a - -1; }", "= { x a - { - { 1 } } }"},
                    ShapeCase{"v[i + 1] = 2.5 * x; }", "= { v { [ i + { 1 } } 2 . 5 * { x } }"},
                    ShapeCase{"y = sin(x) * 2; }", "= { y sin { ( x } * { 2 } }"},
                    ShapeCase{"x = a / b / d; }", "= { x a / { b / { d } } }"},
                    ShapeCase{"x = a / b * d; }", "= { x a / { b * { d } } }"},
                    ShapeCase{"x = a * b + d; }", "= { x a * { b } + { d } }"},
                    ShapeCase{"x = a + b * d; }", "= { x a + { b * { d } } }"},
                    ShapeCase{"x = a + 1 < b * 2; }", "= { x a + { 1 } < { b * { 2 } } }"},
                    ShapeCase{"x = a < b; }", "= { x a < { b } }"},
                    ShapeCase{"x = (a < b) < d; }", "= { x a < { b } < { d } }"},
                    ShapeCase{"x = 2 * -3; }", "= { x 2 * { - { 3 } } }"},
                    ShapeCase{"x = -2.50; }", "= { x - { 2 . 50 } }"},
                    ShapeCase{"x = v[a] + sqrt(cos(tan(b))); }",
                              "= { x v { [ a } + { sqrt { ( cos { ( tan { ( b } } } } }"},
                    ShapeCase{"v[1] = 1; }", "= { v { [ 1 } 1 }"},
                    ShapeCase{"knob[0] = knob; }", "= { knob { [ 0 } knob }"},
                    ShapeCase{"v_1 = signatureID; }", "= { v_1 signatureID }"}));

// A while is a CycleAST wrapping the "while" token. Its body statements also appear in the tree
// after the condition. The nested if's body holds one assignment, and the second body statement is
// a plain node.
TEST_F(Callback, WhileWithNestedIfIsACycleWithItsBody) {
  const StatementList statements =
      compile("while (a < 5) { if (b > 0) { a = a + 1; } a = a + 1; } }");
  ASSERT_EQ(statements.size(), 1u);
  const auto* loop = dynamic_cast<const CycleAST*>(statements[0].get());
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->getWrapped()->getText(), "while");
  EXPECT_EQ(tree::toString(antlr::RefAST(statements[0])),
            "while { a < { 5 } if { b > { 0 } = { a a + { 1 } } } = { a a + { 1 } } }");

  const StatementList& body = loop->getBody();
  ASSERT_EQ(body.size(), 2u);
  const auto* conditional = dynamic_cast<const CycleAST*>(body[0].get());
  ASSERT_NE(conditional, nullptr);
  // The if node runs on into the next statement of the loop body.
  EXPECT_EQ(tree::toString(antlr::RefAST(body[0])),
            "if { b > { 0 } = { a a + { 1 } } } = { a a + { 1 } }");
  ASSERT_EQ(conditional->getBody().size(), 1u);
  EXPECT_EQ(tree::toString(antlr::RefAST(conditional->getBody()[0])), "= { a a + { 1 } }");
  EXPECT_EQ(dynamic_cast<const CycleAST*>(body[1].get()), nullptr);
  EXPECT_EQ(tree::toString(antlr::RefAST(body[1])), "= { a a + { 1 } }");
}

TEST_F(Callback, WhileBodyStartingWithAWhileFollowsTheCondition) {
  const StatementList statements = compile("while (a) { while (b) { } } }");
  ASSERT_EQ(statements.size(), 1u);
  // A while that opens the body follows the outer condition as its sibling.
  EXPECT_EQ(tree::toString(antlr::RefAST(statements[0])), "while { a while { b } }");
}

// An empty body leaves the cycle's body list empty, with the condition as its only child.
TEST_F(Callback, EmptyBodiesKeepOnlyTheCondition) {
  const StatementList statements = compile("if (a) { } while (a) { } }");
  ASSERT_EQ(statements.size(), 2u);
  for (const RefMyAST& statement : statements) {
    const auto* cycle = dynamic_cast<const CycleAST*>(statement.get());
    ASSERT_NE(cycle, nullptr);
    EXPECT_TRUE(cycle->getBody().empty());
    EXPECT_EQ(tree::toString(cycle->getFirstChild()), "a");
  }
}

TEST_F(Callback, StatementsOfABlockAreSiblings) {
  const StatementList statements = compile("x = 1; if (a) { } y = 2; }");
  ASSERT_EQ(statements.size(), 3u);
  // Printing the first statement shows all three, because statements of a block are linked as
  // siblings; the last prints alone.
  EXPECT_EQ(tree::toString(antlr::RefAST(statements[0])), "= { x 1 } if { a } = { y 2 }");
  EXPECT_EQ(tree::toString(antlr::RefAST(statements[2])), "= { y 2 }");
}

TEST_F(Callback, EmptyBlockGivesNoStatements) { EXPECT_TRUE(compile("}").empty()); }

TEST_F(Callback, NodesCarryTheirSourceLines) {
  const StatementList statements = compile("x = 1;\nwhile (a)\n{\n  y =\n 2;\n}\n}");
  ASSERT_EQ(statements.size(), 2u);
  EXPECT_EQ(statements[0]->getLine(), 1);
  EXPECT_EQ(statements[1]->getLine(), 2);
  const auto* loop = dynamic_cast<const CycleAST*>(statements[1].get());
  ASSERT_NE(loop, nullptr);
  const RefMyAST assignment = loop->getBody().at(0);
  EXPECT_EQ(assignment->getLine(), 4);
  EXPECT_EQ(RefMyAST(assignment->getFirstChild()->getNextSibling())->getLine(), 5);
}

struct ErrorCase {
  const char* text;
  const char* error;
};

class CallbackErrors : public Callback, public testing::WithParamInterface<ErrorCase> {};

TEST_P(CallbackErrors, StopTheCompileAtTheirToken) {
  EXPECT_EQ(errorOf(GetParam().text), GetParam().error);
}

// The column points at the first name that is undefined or assigned. Names are case-sensitive, so
// "gain" does not match "Gain". In the last row a tab moves the column from 1 to 9.
INSTANTIATE_TEST_SUITE_P(
    NameChecks, CallbackErrors,
    testing::Values(
        ErrorCase{"x = z; }", "line 1:5: undefined identifier 'z'"},
        ErrorCase{"z = 1; }", "line 1:1: undefined identifier 'z'"},
        ErrorCase{"p = q; }", "line 1:5: undefined identifier 'q'"},
        ErrorCase{"p = 1 + q; }", "line 1:9: undefined identifier 'q'"},
        ErrorCase{"w[j] = 1; }", "line 1:3: undefined identifier 'j'"},
        ErrorCase{"w[1] = 1; }", "line 1:1: undefined identifier 'w'"},
        ErrorCase{"x = 2 * w[1]; }", "line 1:9: undefined identifier 'w'"},
        ErrorCase{"x = v[w]; }", "line 1:7: undefined identifier 'w'"},
        ErrorCase{"x = sin(z); }", "line 1:9: undefined identifier 'z'"},
        ErrorCase{"while (z) { } }", "line 1:8: undefined identifier 'z'"},
        ErrorCase{"gain = 1; }", "line 1:1: undefined identifier 'gain'"},
        ErrorCase{"x = 1;\n  v = 1; }", "line 2:3: can't assign to control identifier 'v'"},
        ErrorCase{"knob = 1; }", "line 1:1: can't assign to control identifier 'knob'"},
        ErrorCase{"signatureID = 1; }",
                  "line 1:1: can't assign to control identifier 'signatureID'"},
        ErrorCase{"if (a) {\n\tv = 1; } }", "line 2:9: can't assign to control identifier 'v'"}));

// Comparisons chain only with parentheses. A unary minus takes only a natural number. log is not
// known. An if body needs braces, and an assignment in a condition is refused. A missing semicolon
// shows up at the token after the expression, and any text after the final brace gives "expecting
// EOF".
INSTANTIATE_TEST_SUITE_P(
    Syntax, CallbackErrors,
    testing::Values(ErrorCase{"x = a < b < d; }", "line 1:11: expecting ';', found '<'"},
                    ErrorCase{"x = -a; }", "line 1:6: expecting natural number, found 'a'"},
                    ErrorCase{"x = - (a); }", "line 1:7: expecting natural number, found '('"},
                    ErrorCase{"x = sin a; }", "line 1:9: expecting '(', found 'a'"},
                    ErrorCase{"x = log(a); }", "line 1:5: unexpected token: log"},
                    ErrorCase{"x = a b; }", "line 1:5: unexpected token: a"},
                    ErrorCase{"x + 1; }", "line 1:1: unexpected token: x"},
                    ErrorCase{"else { } }", "line 1:1: unexpected token: else"},
                    ErrorCase{"x = 2 3; }", "line 1:7: unexpected token: 3"},
                    ErrorCase{"x = 1 }", "line 1:7: unexpected token: }"},
                    ErrorCase{"x = (a) }", "line 1:9: unexpected token: }"},
                    ErrorCase{"x = a }", "line 1:5: unexpected token: a"},
                    ErrorCase{"x = a ] }", "line 1:7: expecting ';', found ']'"},
                    ErrorCase{"x = a", "line 1:6: unexpected end of file"},
                    ErrorCase{"x = a +", "line 1:8: unexpected end of file"},
                    ErrorCase{"if (a) b = 1; }", "line 1:8: expecting '{', found 'b'"},
                    ErrorCase{"while (a = b) { } }", "line 1:8: unexpected token: a"},
                    ErrorCase{"3 = x; }", "line 1:1: expecting '}', found '3'"},
                    ErrorCase{"x = v[1; }", "line 1:8: expecting ']', found ';'"},
                    ErrorCase{"x = (a; }", "line 1:7: expecting ')', found ';'"},
                    ErrorCase{"x = %; }", "line 1:5: unexpected token: %"},
                    ErrorCase{"x = @; }", "line 1:5: unexpected token: @"},
                    ErrorCase{"x = 'c'; }", "line 1:5: unexpected token: 'c'"},
                    ErrorCase{"x = 1; } y", "line 1:10: expecting EOF, found 'y'"}));

} // namespace
