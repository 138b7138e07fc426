// The lexer that reads common tokens straight from the text against the
// generated rules alone: the same tokens, positions and lexical errors.
#include "ControlLexer.h"
#include "TextInputBuffer.h"
#include "VorlaControlLexer.hpp"

#include <antlr/ANTLRException.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// One token as the parser sees it, or the lexical error that ended the text.
struct Lexeme {
  int type;
  std::string text;
  int line;
  int column;
  bool operator==(const Lexeme& other) const {
    return type == other.type && text == other.text && line == other.line && column == other.column;
  }
};

std::ostream& operator<<(std::ostream& out, const Lexeme& lexeme) {
  return out << lexeme.type << " '" << lexeme.text << "' " << lexeme.line << ":" << lexeme.column;
}

// Every token of the lexer up to the end of input or the first error, which
// ends the list as a token of type 0 holding the message.
std::vector<Lexeme> lexemes(antlr::TokenStream& lexer) {
  std::vector<Lexeme> result;
  try {
    for (;;) {
      const antlr::RefToken token = lexer.nextToken();
      result.push_back({token->getType(), token->getText(), token->getLine(), token->getColumn()});
      if (token->getType() == antlr::Token::EOF_TYPE)
        return result;
    }
  } catch (const antlr::ANTLRException& error) {
    result.push_back({0, error.toString(), 0, 0});
  }
  return result;
}

std::vector<Lexeme> generatedLexemes(const std::string& text) {
  TextInputBuffer input(text);
  VorlaControlLexer lexer(input);
  return lexemes(lexer);
}

std::vector<Lexeme> controlLexemes(const std::string& text) {
  TextInputBuffer input(text);
  ControlLexer lexer(input);
  return lexemes(lexer);
}

TEST(ControlLexer, AgreesWithTheGeneratedRulesOnHandPickedTexts) {
  for (const char* text : {
           "",
           "x",
           "\t\tx\r\n  y\n\n",
           "gain = level * 0.75 + offset;\n",
           "v[i+1]=2.5*sin(p)-cos(p/2);",
           "if (a>=b) { c = a<b; d = a<=b; e = a>b; f = a==b; g = a!=b; }",
           "while user1 user10 _x X9 mastergui datatable",
           "a // comment\nb/c //\n",
           "a /",
           "a / / b",
           "x = 1 ! 2",
           "x = !",
           "\"str\\\"ing\" 'c' '\\n' \"a\nb\" 'x",
           "{}[]():;,.+-*%@<>=",
           "x = # y",
           "caf\xc3\xa9 = 1;",
           "12ab 007 3.14 -5",
           "\"unterminated",
           "x\x01y",
           "a\tb\t\tc        \td",
       })
    EXPECT_EQ(controlLexemes(text), generatedLexemes(text)) << text;
}

TEST(ControlLexer, AgreesWithTheGeneratedRulesOnTheSampleDocuments) {
  int documents = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(VORLA_SAMPLE_DOCUMENTS_DIR)) {
    if (entry.path().extension() != ".tmc")
      continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(controlLexemes(text), generatedLexemes(text)) << entry.path();
    ++documents;
  }
  EXPECT_GE(documents, 4);
}

TEST(ControlLexer, AgreesWithTheGeneratedRulesOnRandomTexts) {
  // Pieces that meet at every boundary the lexer decides on.
  const std::vector<std::string> pieces = {
      " ",  "\t", "\r", "\n", "a", "Z",    "_",    "q9",   "if",   "while", "user1", "sin",   "0",
      "42", "{",  "}",  "[",  "]", "(",    ")",    ";",    ":",    ",",     ".",     "+",     "-",
      "*",  "/",  "//", "%",  "@", "=",    "==",   "<",    ">",    "<=",    ">=",    "!",     "!=",
      "\"", "'",  "\\", "#",  "$", "\x7f", "\x80", "\xff", "\x01", "\"s\"", "'c'",   "// c\n"};
  std::mt19937 random(22);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 24);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (int count = length(random); count > 0; --count)
      text += pieces[pick(random)];
    const std::vector<Lexeme> expected = generatedLexemes(text);
    ASSERT_EQ(controlLexemes(text), expected) << text;
  }
}

} // namespace
