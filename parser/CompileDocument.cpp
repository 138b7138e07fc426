/*
 * Compiles control-language source into a machine and its hidden panel dialog: the text is read
 * whole into memory, lexed by ControlLexer and parsed by ControlParser, whose program rule builds
 * both. prepareParser must run before program, so that tree nodes come from the MyAST factory and
 * the control-id counters start at their blocks.
 */
#include "CompileDocument.h"

#include "ControlLexer.h"
#include "ControlParser.h"
#include "MyAST.h"
#include "TextInputBuffer.h"

#include <antlr/ASTFactory.hpp>

#include <fstream>
#include <iterator>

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
  // A file that fails to open yields no bytes, so the parse sees an empty text.
  compileDocument(input, dialog, machine);
}

void compileDocument(std::istream& stream, BaseDialog* dialog, VirtualMachine* machine) {
  TextInputBuffer input{
      std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>())};
  ControlLexer lexer(input);
  // The factory lives on this frame and is used by the parser only for the length of the program
  // call.
  antlr::ASTFactory factory("MyAST", &MyAST::factory);
  ControlParser parser(lexer);
  prepareParser(parser, factory);
  parser.program(dialog, machine);
}
