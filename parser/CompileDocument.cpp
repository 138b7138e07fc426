#include "CompileDocument.h"

#include "MyAST.h"
#include "VorlaControlLexer.hpp"
#include "VorlaControlParser.hpp"

#include <antlr/ASTFactory.hpp>

#include <fstream>

void prepareParser(VorlaControlParser& parser, antlr::ASTFactory& factory) {
  parser.initializeASTFactory(factory);
  parser.setASTFactory(&factory);
  parser.sliderId = 1;
  parser.buttonId = 20001;
  parser.comboId = 30001;
  parser.keyboardId = 40001;
  parser.envelopeId = 60001;
  parser.textId = 70001;
  parser.masterGui = false;
}

void compileDocument(const std::string& path, BaseDialog* dialog, VirtualMachine* machine) {
  std::ifstream input(path, std::ios::in | std::ios::binary);
  compileStream(input, dialog, machine);
}

void compileStream(std::istream& input, BaseDialog* dialog, VirtualMachine* machine) {
  VorlaControlLexer lexer(input);
  antlr::ASTFactory factory("MyAST", &MyAST::factory);
  VorlaControlParser parser(lexer);
  prepareParser(parser, factory);
  parser.program(dialog, machine);
}
