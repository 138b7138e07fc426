#include "TextCompiler.h"

#include <antlr/ANTLRException.hpp>

TextCompiler::TextCompiler(const std::string& text)
    : input(text), lexerImpl(input), factory("MyAST", &MyAST::factory), parserImpl(lexerImpl) {
  parserImpl.initializeASTFactory(factory);
  parserImpl.setASTFactory(&factory);
  parserImpl.sliderId = 1;
  parserImpl.buttonId = 20001;
  parserImpl.comboId = 30001;
  parserImpl.keyboardId = 40001;
  parserImpl.envelopeId = 60001;
  parserImpl.textId = 70001;
  parserImpl.masterGui = false;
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
