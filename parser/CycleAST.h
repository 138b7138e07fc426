#pragma once

#include "MyAST.h"

// A while or if statement: the wrapped node the parser built, and the body
// statements as separate trees in source order.
class CycleAST : public MyAST {
public:
  CycleAST(RefMyAST wrapped, StatementList body);
  ~CycleAST() override;

  antlr::RefAST getFirstChild() const override;
  antlr::RefAST getNextSibling() const override;
  std::string getText() const override;
  int getLine() const override;
  const std::string& getTextRef() const override;
  const MyAST* firstChild() const override;
  const MyAST* nextSibling() const override;

  const RefMyAST& getWrapped() const { return wrapped; }
  const StatementList& getBody() const { return body; }

private:
  RefMyAST wrapped;   // the "while" or "if" node
  StatementList body; // assignment trees and CycleASTs
};
