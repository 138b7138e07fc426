#pragma once

#include "ControlLexer.h"
#include "ControlParser.h"
#include "MyAST.h"
#include "TextInputBuffer.h"
#include "VorlaControlLexer.hpp"
#include "VorlaControlParser.hpp"

#include <antlr/ASTFactory.hpp>

#include <functional>
#include <string>

class VirtualMachine;

// A lexer and a parser over a text, set up the way a compile sets them up:
// the "MyAST" node factory installed, the id counters at their block starts.
class TextCompiler {
public:
  explicit TextCompiler(const std::string& text);
  TextCompiler(const TextCompiler&) = delete;
  TextCompiler& operator=(const TextCompiler&) = delete;

  VorlaControlLexer& lexer() { return lexerImpl; }
  VorlaControlParser& parser() { return parserImpl; }

  // Compiles the text as the inside of a control's block: the statements,
  // the closing brace and the end of the input.
  StatementList block(VirtualMachine* machine);

private:
  TextInputBuffer input;
  ControlLexer lexerImpl;
  antlr::ASTFactory factory;
  ControlParser parserImpl;
};

// The full text of the compile error that step throws; empty when none.
std::string compileError(const std::function<void()>& step);

// piece written times times.
std::string repeat(const std::string& piece, int times);
