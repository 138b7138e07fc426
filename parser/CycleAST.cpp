/*
 * Forwards every tree and text query to the wrapped node, so a CycleAST reads as its while or if
 * node while also carrying its body statements.
 */
#include "CycleAST.h"

CycleAST::CycleAST(RefMyAST wrapped_, StatementList body_)
    : wrapped(std::move(wrapped_)), body(std::move(body_)) {}

CycleAST::~CycleAST() = default;

// Children come from the wrapped node, not from body; the body is reached only through getBody().
antlr::RefAST CycleAST::getFirstChild() const { return wrapped->getFirstChild(); }
antlr::RefAST CycleAST::getNextSibling() const { return wrapped->getNextSibling(); }
std::string CycleAST::getText() const { return wrapped->getText(); }
int CycleAST::getLine() const { return wrapped->getLine(); }
const std::string& CycleAST::getTextRef() const { return wrapped->getTextRef(); }
const MyAST* CycleAST::firstChild() const { return wrapped->firstChild(); }
const MyAST* CycleAST::nextSibling() const { return wrapped->nextSibling(); }
