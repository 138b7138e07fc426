#include "MyAST.h"

#include <antlr/Token.hpp>

#include <vector>

namespace {

// True when handle holds the last reference to its node.
bool lastReference(const antlr::RefAST& handle) {
  antlr::ASTRef* ref = antlr::ASTRef::getRef(handle.get());
  const bool last = ref->count == 2; // handle and the reference just taken
  ref->decrement();
  return last;
}

} // namespace

MyAST::~MyAST() {
  // The links of every node that dies with this one are cut before that node
  // goes, so a long sibling chain or a deep tree is released in a loop and
  // not by one nested destructor per node.
  std::vector<antlr::RefAST> dying;
  const auto cut = [&dying](antlr::RefBaseAST& link) {
    if (link) {
      dying.emplace_back(link);
      link = antlr::RefBaseAST();
    }
  };
  cut(down);
  cut(right);
  while (!dying.empty()) {
    const antlr::RefAST node = dying.back();
    dying.pop_back();
    if (!lastReference(node))
      continue;
    if (auto* mine = dynamic_cast<MyAST*>(node.get())) {
      cut(mine->down);
      cut(mine->right);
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
