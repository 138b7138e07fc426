/*
 * Tests that the compiler accepts nesting up to a depth of 1000 and stops one level past it, for
 * parentheses, function calls, operator chains and statement bodies. It reports "nesting too deep"
 * at the column of the first piece past the limit. It also tests that very deep trees and very
 * long statement lists are released without failing. The fixture declares a real x and compiles
 * each text as a callback block, which must end with "}".
 */
#include "TextCompiler.h"

#include "CycleAST.h"
#include "RealNumber.h"
#include "TreeBuilder.h"
#include "VirtualMachine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The column just after the first count pieces of an assignment's value.
int columnAfter(const std::string& head, const std::string& piece, int count) {
  // Gives the 1-based column just past the pieces: head "x = " and 1000 "(" give 1005, where the
  // 1001st parenthesis stands.
  return static_cast<int>(head.size() + piece.size() * static_cast<size_t>(count)) + 1;
}

class Nesting : public testing::Test {
protected:
  // x exists so that the assignments and conditions below name a declared variable.
  Nesting() { machine.addVar("x", std::make_unique<RealNumber>("x", -1, -1e9f, 1e9f, 0.0f)); }

  std::string errorOf(const std::string& text) {
    TextCompiler compiler(text);
    return compileError([&] { compiler.block(&machine); });
  }

  VirtualMachine machine{"nesting.tmc", nullptr};
};

TEST_F(Nesting, ThousandParenthesesCompile) {
  const std::string text = "x = " + repeat("(", 1000) + "1" + repeat(")", 1000) + "; }";
  EXPECT_EQ(errorOf(text), "");
}

TEST_F(Nesting, ParenthesisPastTheLimitStopsTheCompile) {
  const std::string text = "x = " + repeat("(", 1001) + "1" + repeat(")", 1001) + "; }";
  EXPECT_EQ(errorOf(text),
            "line 1:" + std::to_string(columnAfter("x = ", "(", 1000)) + ": nesting too deep");
}

// 600 calls and 401 parentheses make 1001 levels. The error lands on the 401st parenthesis, so
// calls count toward the same limit.
TEST_F(Nesting, FunctionsAndIndexesCountLikeParentheses) {
  const std::string text = "x = " + repeat("sin(", 600) + repeat("(", 401) + "1" +
                           repeat(")", 401) + repeat(")", 600) + "; }";
  EXPECT_EQ(errorOf(text),
            "line 1:" + std::to_string(columnAfter("x = " + repeat("sin(", 600), "(", 400)) +
                ": nesting too deep");
}

TEST_F(Nesting, ThousandOperatorsInAChainCompile) {
  EXPECT_EQ(errorOf("x = 1" + repeat(" + 1", 1000) + "; }"), "");
  EXPECT_EQ(errorOf("x = 1" + repeat(" * 1", 1000) + "; }"), "");
}

// Each " - 1" takes four columns, and the error is at the minus of the 1001st piece: 5 + 4000 + 1,
// plus 1, gives 4007.
TEST_F(Nesting, OperatorPastTheLimitStopsTheCompile) {
  const std::string text = "x = 1" + repeat(" - 1", 1001) + "; }";
  EXPECT_EQ(errorOf(text), "line 1:" + std::to_string(columnAfter("x = 1", " - 1", 1000) + 1) +
                               ": nesting too deep");
}

// 500 while bodies and 500 if bodies reach exactly 1000; the last "}" closes the block itself.
TEST_F(Nesting, ThousandNestedBodiesCompile) {
  const std::string text =
      repeat("while (x) {", 500) + repeat("if (x) {", 500) + "x = 1;" + repeat("}", 1000) + "}";
  EXPECT_EQ(errorOf(text), "");
}

// Each "if (x) {" takes eight columns, so the error is at the brace of the 1001st, column 8008.
TEST_F(Nesting, BodyPastTheLimitStopsTheCompile) {
  const std::string text = repeat("if (x) {", 1001) + repeat("}", 1001) + "}";
  EXPECT_EQ(errorOf(text), "line 1:" + std::to_string(columnAfter("", "if (x) {", 1001) - 1) +
                               ": nesting too deep");
}

// The compiler is gone before the statements are cleared, so the trees are released on their own.
// The two statements are the long assignment and the outermost while.
TEST_F(Nesting, DeepTreesAreReleased) {
  const std::string text =
      "x = 1" + repeat(" + 1", 1000) + ";" + repeat("while (x) {", 1000) + repeat("}", 1000) + "}";
  StatementList statements;
  {
    TextCompiler compiler(text);
    statements = compiler.block(&machine);
  }
  ASSERT_EQ(statements.size(), 2u);
  statements.clear();
}

TEST_F(Nesting, VeryManyStatementsAreReleased) {
  const int count = 200000;
  StatementList statements;
  {
    TextCompiler compiler(repeat("x = 1;\n", count) + "}");
    statements = compiler.block(&machine);
  }
  ASSERT_EQ(statements.size(), static_cast<size_t>(count));
  EXPECT_EQ(statements.back()->getLine(), count);
  statements.clear();
}

// A chain of count nodes, each the next sibling (or the first child) of the
// one before.
RefMyAST chain(int count, bool siblings) {
  RefMyAST first(new MyAST);
  RefMyAST last = first;
  for (int i = 1; i < count; ++i) {
    RefMyAST node(new MyAST);
    if (siblings)
      last->setNextSibling(antlr::RefAST(node));
    else
      last->setFirstChild(antlr::RefAST(node));
    last = node;
  }
  return first;
}

TEST(TreeRelease, LongSiblingChainsAndDeepTreesGoWithoutRecursion) {
  // Each returned million-node chain is released as soon as its temporary ends.
  chain(1000000, true);
  chain(1000000, false);
}

// Releasing the parsed root must leave a node that is held elsewhere with its siblings and
// children, so kept still prints "a - { b }".
TEST(TreeRelease, NodesHeldElsewhereKeepTheirLinks) {
  RefMyAST kept;
  {
    const RefMyAST root = tree::parse("= { v { [ i } a - { b } } y");
    kept = RefMyAST(root->getFirstChild()->getNextSibling());
  }
  EXPECT_EQ(tree::toString(antlr::RefAST(kept)), "a - { b }");
}

// The loop keeps the wrapped node and its own body list. After both outside handles are gone it
// still prints whole, and its body still holds the statement.
TEST(TreeRelease, CycleKeepsItsWrappedNodeAndBody) {
  StatementList body;
  body.push_back(tree::parse("= { a 1 }"));
  RefMyAST loop;
  {
    const RefMyAST wrapped = tree::parse("while { a = { a 1 } } = { b 2 }");
    loop = tree::cycle(wrapped, body);
  }
  EXPECT_EQ(tree::toString(antlr::RefAST(loop)), "while { a = { a 1 } } = { b 2 }");
  body.clear();
  EXPECT_EQ(tree::toString(antlr::RefAST(dynamic_cast<CycleAST*>(loop.get())->getBody()[0])),
            "= { a 1 }");
}

} // namespace
