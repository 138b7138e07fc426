#pragma once

#include "SlotPool.h"

#include <antlr/CommonAST.hpp>

#include <vector>

class MyAST;
typedef antlr::ASTRefCount<MyAST> RefMyAST;

// A tree node that remembers the source line of the token it was made from.
// Nodes live in a pool: a document makes hundreds of thousands of them.
class MyAST : public antlr::CommonAST, public PooledObject<MyAST> {
public:
  MyAST() = default;
  ~MyAST() override;

  void initialize(antlr::RefToken t) override;
  void initialize(int t, const std::string& txt) override;

  // Its own line, else its first child's line (searching down), else 0.
  virtual int getLine() const;
  // What getText(), getFirstChild() and getNextSibling() return, without a
  // copy and without touching reference counts.
  virtual const std::string& getTextRef() const { return text; }
  virtual const MyAST* firstChild() const { return static_cast<const MyAST*>(down.get()); }
  virtual const MyAST* nextSibling() const { return static_cast<const MyAST*>(right.get()); }
  void setLine(int sourceLine) { line = sourceLine; }

  // The node factory registered as "MyAST".
  static antlr::RefAST factory();

private:
  int line = 0; // 0 when the node was not made from a token
};

// The statements of one callback, a loop body or a conditional body.
typedef std::vector<RefMyAST> StatementList;
