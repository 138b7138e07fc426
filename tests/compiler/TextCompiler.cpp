/*
 * Builds a lexer and parser over a text with the MyAST factory installed, and adds the shared
 * helpers. block parses a callback body that must end with "}" and end of input, compileError
 * turns an ANTLR exception into its text, and repeat joins copies of a piece.
 */
#include "TextCompiler.h"

#include "CompileDocument.h"

#include <antlr/ANTLRException.hpp>

TextCompiler::TextCompiler(const std::string& text)
    : input(text), lexerImpl(input), factory("MyAST", &MyAST::factory), parserImpl(lexerImpl) {
  prepareParser(parserImpl, factory);
}

StatementList TextCompiler::block(VirtualMachine* machine) {
  StatementList statements;
  parserImpl.callback(statements, machine);
  parserImpl.match(VorlaControlParserTokenTypes::RCURLY);
  parserImpl.match(antlr::Token::EOF_TYPE);
  return statements;
}

std::string compileError(const std::function<void()>& step) {
  try {
    step();
  } catch (const antlr::ANTLRException& error) {
    return error.toString();
  }
  return std::string();
}

std::string repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i)
    text += piece;
  return text;
}
