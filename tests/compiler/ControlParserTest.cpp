// The parser that reads its lookahead straight from the lexer against the
// generated parser over the runtime's token buffer: the same trees, the same
// statements kept before an error, the same messages.
#include "ControlParser.h"
#include "CompileDocument.h"
#include "ControlLexer.h"
#include "CycleAST.h"
#include "RealNumber.h"
#include "RootVariable.h"
#include "TextInputBuffer.h"
#include "VirtualMachine.h"
#include "VorlaControlParser.hpp"

#include <antlr/ANTLRException.hpp>
#include <antlr/ASTFactory.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Every node of the chain from node: text, type and line, children in
// braces, a loop's or conditional's body in brackets.
void write(const MyAST* node, std::string& out) {
  for (; node != nullptr; node = node->nextSibling()) {
    out += node->getTextRef() + "/" + std::to_string(node->getType()) + "@" +
           std::to_string(node->getLine());
    // A loop's or conditional's statements hang off the cycle node rather than its children, so
    // they are written separately in brackets, before any children.
    if (const auto* cycle = dynamic_cast<const CycleAST*>(node)) {
      out += " [";
      for (const RefMyAST& statement : cycle->getBody())
        write(statement.get(), out += " ");
      out += " ]";
    }
    if (node->firstChild() != nullptr) {
      out += " {";
      write(node->firstChild(), out += " ");
      out += " }";
    }
    out += " ";
  }
}

class ControlParserTest : public testing::Test {
protected:
  // Declares a, b and x as reals within ±1000 and v as a four-element array. Any other name a text
  // uses, such as y or q, is undeclared.
  ControlParserTest() {
    for (const char* name : {"a", "b", "x"})
      machine.addVar(name, std::make_unique<RealNumber>(name, -1, -1e3f, 1e3f, 0.0f));
    machine.addVar("v", std::make_unique<RootVariable>("v", 4));
  }

  // The statements of text compiled as a control's block, then the error.
  template <class Parser> std::string compiled(const std::string& text) {
    // Both parsers take their tokens from the same hand-written lexer, so only the parsers differ.
    // statements keeps what callback accepted even when it throws.
    TextInputBuffer input(text);
    ControlLexer lexer(input);
    antlr::ASTFactory factory("MyAST", &MyAST::factory);
    Parser parser(lexer);
    prepareParser(parser, factory);
    StatementList statements;
    std::string result;
    try {
      // After the block's statements, the closing brace and end of input must follow, so trailing
      // tokens such as "extra" are reported as well.
      parser.callback(statements, &machine);
      parser.match(VorlaControlParserTokenTypes::RCURLY);
      parser.match(antlr::Token::EOF_TYPE);
    } catch (const antlr::ANTLRException& error) {
      result = "error " + error.toString() + ": ";
    }
    for (const RefMyAST& statement : statements)
      write(statement.get(), result += "\n");
    return result;
  }

  void expectSame(const std::string& text) {
    EXPECT_EQ(compiled<ControlParser>(text), compiled<VorlaControlParser>(text)) << text;
  }

  VirtualMachine machine{"parser.tmc", nullptr};
};

TEST_F(ControlParserTest, AgreesWithTheTokenBufferOnHandPickedTexts) {
  for (const char* text : {
           "}",
           "x = a * 0.75 + b; }",
           "v[a + 1] = 2.5 * sin(x) - cos(x / 2);\n}",
           "while (a < 8) {\n  v[a] = v[a] * 0.5;\n  a = a + 1;\n}\nif (b >= 0.125) { x = -3; }\n}",
           "x = 1; y = 2; }",
           "x = 1; a = # }",
           "x = 1 a = 2; }",
           "x = (a; }",
           "x = a; } extra",
           "x = a;",
           "if (a) { while (b != 1) { x = 1; } ",
           "v = 1; }",
           "x = 99999999999; }",
       })
    expectSame(text);
}

TEST_F(ControlParserTest, LooksFurtherAheadThanItsRingHolds) {
  const std::string text = "x = a + b * (a - 1); }";
  TextInputBuffer input(text);
  ControlLexer lexer(input);
  antlr::ASTFactory factory("MyAST", &MyAST::factory);
  ControlParser parser(lexer);
  prepareParser(parser, factory);
  using Types = VorlaControlParserTokenTypes;
  // Counting the text's tokens, x is 1, - is 9 and ) is 11. Peeking that far must consume nothing:
  // LA(1) is still the identifier afterwards and the full parse still matches the generated
  // parser.
  EXPECT_EQ(parser.LA(11), Types::RPAREN);
  EXPECT_EQ(parser.LT(9)->getText(), "-");
  EXPECT_EQ(parser.LA(1), Types::ID);
  StatementList statements;
  parser.callback(statements, &machine);
  parser.match(Types::RCURLY);
  parser.match(antlr::Token::EOF_TYPE);
  std::string result;
  for (const RefMyAST& statement : statements)
    write(statement.get(), result += "\n");
  EXPECT_EQ(result, compiled<VorlaControlParser>(text));
}

TEST_F(ControlParserTest, AgreesWithTheTokenBufferOnRandomTexts) {
  // Pieces of statements, misplaced as often as not.
  const std::vector<std::string> pieces = {
      "x",   "a",   "v",  "[",     "]", "=", "==", "+",  "-", "*", "/",  "(", ")",     ";", "1",
      "2.5", "sin", "if", "while", "{", "}", "<",  ">=", "#", "q", "\n", " ", "\"s\"", ".", "!="};
  // The fixed seed makes the 5000 texts the same on every run, and ASSERT_EQ stops at the first
  // text on which the parsers differ.
  std::mt19937 random(22);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 30);
  for (int round = 0; round < 5000; ++round) {
    std::string text;
    for (int count = length(random); count > 0; --count)
      text += pieces[pick(random)] + " ";
    const std::string expected = compiled<VorlaControlParser>(text);
    ASSERT_EQ(compiled<ControlParser>(text), expected) << text;
  }
}

} // namespace
