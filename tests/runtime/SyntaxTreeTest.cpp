/*
 * Checks MyAST nodes, the CycleAST wrapper and the tree helpers, which parse and print a bracket
 * notation in which @n gives a node's line. Nodes start empty from the factory, take type, text
 * and line from a token, and fall back to a child's line when their own is zero. Chains of 200000
 * nodes are grown and dropped while a middle node is still held. This checks that dropping frees
 * the rest and leaves the held part whole.
 */
#include "CycleAST.h"
#include "MyAST.h"
#include "TreeBuilder.h"

#include <antlr/ASTFactory.hpp>
#include <antlr/CommonToken.hpp>
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

TEST(MyAST, FactoryMakesEmptyNodes) {
  antlr::RefAST node = MyAST::factory();
  RefMyAST my(node);
  ASSERT_TRUE(my);
  EXPECT_EQ(my->getType(), 0);
  EXPECT_EQ(my->getText(), "");
  EXPECT_EQ(my->getLine(), 0);
}

TEST(MyAST, TakesTypeTextAndLineFromItsToken) {
  antlr::ASTFactory factory("MyAST", &MyAST::factory);
  factory.setMaxNodeType(73);
  antlr::RefToken token(new antlr::CommonToken(16, "gain"));
  token->setLine(12);
  RefMyAST node(factory.create(token));
  EXPECT_EQ(node->getType(), 16);
  EXPECT_EQ(node->getText(), "gain");
  EXPECT_EQ(node->getLine(), 12);
}

TEST(MyAST, LineComesFromTheFirstChildrenWhenItsOwnIsZero) {
  RefMyAST top = tree::parse("= { a@0 { b@7 } }", 0);
  EXPECT_EQ(top->getLine(), 7);
  RefMyAST bare = tree::parse("x", 0);
  EXPECT_EQ(bare->getLine(), 0);
}

enum class Shape { SiblingChain, ChildChain, ChildChainWithSiblings };

// Nodes in the tree below and beside top, top included.
size_t countNodes(const antlr::RefAST& top) {
  size_t count = 0;
  // An explicit stack instead of recursion keeps 200000-deep chains off the call stack.
  std::vector<antlr::RefAST> waiting{top};
  while (!waiting.empty()) {
    const antlr::RefAST node = waiting.back();
    waiting.pop_back();
    ++count;
    for (const antlr::RefAST& next : {node->getFirstChild(), node->getNextSibling()})
      if (next)
        waiting.push_back(next);
  }
  return count;
}

// A tree of length nodes along shape (and a leaf beside each for
// ChildChainWithSiblings); kept gets the node at the middle of the chain.
antlr::RefAST grow(Shape shape, int length, antlr::RefAST& kept) {
  const antlr::RefAST top = MyAST::factory();
  antlr::RefAST last = top;
  for (int i = 1; i < length; ++i) {
    const antlr::RefAST next = MyAST::factory();
    if (shape == Shape::SiblingChain) {
      last->setNextSibling(next);
    } else {
      last->setFirstChild(next);
      if (shape == Shape::ChildChainWithSiblings)
        next->setNextSibling(MyAST::factory());
    }
    if (i == length / 2)
      kept = next;
    last = next;
  }
  return top;
}

TEST(MyAST, ReleasesLongChainsAndDeepTreesInALoop) {
  constexpr int length = 200000;
  for (const Shape shape :
       {Shape::SiblingChain, Shape::ChildChain, Shape::ChildChainWithSiblings}) {
    antlr::RefAST kept;
    antlr::RefAST top = grow(shape, length, kept);
    // For length 200000, kept is node 100000, so nodes 100000 to 199999 remain. That is 100000
    // nodes, or twice that when each has a leaf beside it.
    const size_t below = shape == Shape::ChildChainWithSiblings ? 2 * (length / 2) : length / 2;
    EXPECT_EQ(countNodes(kept), below);
    top = antlr::RefAST(); // the whole tree but the kept part goes
    EXPECT_EQ(countNodes(kept), below);
  }
}

TEST(CycleAST, ReportsItsWrappedNode) {
  RefMyAST wrapped = tree::parse("while@4 { a < { 5 } = { a a + { 1 } } }", 4);
  // The third child of while, the = statement, serves as the loop body.
  RefMyAST body = RefMyAST(wrapped->getFirstChild()->getNextSibling()->getNextSibling());
  RefMyAST next = tree::parse("= { b 1 }", 9);
  wrapped->setNextSibling(antlr::RefAST(next));
  RefMyAST loop = tree::cycle(wrapped, {body});
  EXPECT_EQ(loop->getText(), "while");
  EXPECT_EQ(loop->getLine(), 4);
  EXPECT_EQ(loop->getFirstChild(), wrapped->getFirstChild());
  EXPECT_EQ(loop->getNextSibling(), antlr::RefAST(next));
  // The wrapper takes its text, line, children and next sibling from the wrapped node but reports
  // type 0.
  EXPECT_EQ(loop->getType(), 0);
  const auto* cycle = dynamic_cast<const CycleAST*>(loop.get());
  ASSERT_NE(cycle, nullptr);
  ASSERT_EQ(cycle->getBody().size(), 1u);
  EXPECT_EQ(tree::toString(antlr::RefAST(cycle->getBody()[0])), "= { a a + { 1 } }");
}

TEST(TreeBuilder, WritesWhatItReads) {
  const std::string shape = "= { v { [ i + { 1 } } 2 . 5 * { x } }";
  EXPECT_EQ(tree::toString(antlr::RefAST(tree::parse(shape))), shape);
}

} // namespace
