#include "MyAST.h"

#include <antlr/Token.hpp>

MyAST::~MyAST() = default;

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
