#include "MyAST.h"

#include <antlr/Token.hpp>

#include <array>
#include <cstddef>
#include <typeinfo>
#include <vector>

namespace {

// True when handle holds the last reference to its node.
bool lastReference(const antlr::RefAST& handle) {
  antlr::ASTRef* ref = antlr::ASTRef::getRef(handle.get());
  const bool last = ref->count == 2; // handle and the reference just taken
  ref->decrement();
  return last;
}

// Nodes waiting to be released: a few in place, more on the heap only for
// trees that branch deeply.
class DyingNodes {
public:
  // Takes the node out of link.
  void take(antlr::RefBaseAST& link) {
    if (!link)
      return;
    if (count < near.size())
      near[count++] = link;
    else
      far.emplace_back(link);
    link = antlr::RefBaseAST();
  }
  bool empty() const { return count == 0 && far.empty(); }
  antlr::RefAST pop() {
    antlr::RefAST node;
    if (!far.empty()) {
      node = far.back();
      far.pop_back();
    } else {
      node = near[--count];
      near[count] = antlr::RefAST();
    }
    return node;
  }

private:
  std::array<antlr::RefAST, 16> near;
  std::size_t count = 0; // nodes in near
  std::vector<antlr::RefAST> far;
};

} // namespace

MyAST::~MyAST() {
  // The links of every node that dies with this one are cut before that node
  // goes, so a long sibling chain or a deep tree is released in a loop and
  // not by one nested destructor per node.
  if (!down && !right)
    return;
  DyingNodes dying;
  dying.take(right);
  dying.take(down);
  while (!dying.empty()) {
    const antlr::RefAST node = dying.pop();
    if (!lastReference(node))
      continue;
    // Nearly every node is a plain MyAST: spare those the cast.
    auto* const mine = typeid(*node) == typeid(MyAST) ? static_cast<MyAST*>(node.get())
                                                      : dynamic_cast<MyAST*>(node.get());
    if (mine != nullptr) {
      // A node's children go before its later siblings, so only one
      // waiting sibling per level of the tree is held.
      dying.take(mine->right);
      dying.take(mine->down);
    }
  }
}

void MyAST::initialize(antlr::RefToken t) {
  CommonAST::initialize(t);
  line = t->getLine();
}

void MyAST::initialize(int t, const std::string& txt) { CommonAST::initialize(t, txt); }

int MyAST::getLine() const {
  if (line != 0)
    return line;
  const RefMyAST child(getFirstChild());
  return child ? child->getLine() : 0;
}

antlr::RefAST MyAST::factory() { return antlr::RefAST(new MyAST); }
