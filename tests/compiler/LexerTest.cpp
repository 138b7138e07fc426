/*
 * Checks the lexer that TextCompiler provides, driven token by token through nextToken. The tests
 * cover token types and texts, line and column positions, whether words next to a keyword stay
 * identifiers, and the messages of lexical errors. Keywords are read from the parser's token-name
 * table, so adding or removing one changes the expected count.
 */
#include "TextCompiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

using T = VorlaControlParserTokenTypes;
constexpr int END = antlr::Token::EOF_TYPE;

// Equality and the printer below let EXPECT_EQ compare token lists and show the type number and
// text of a mismatch.
struct Lexeme {
  int type;
  std::string text;
  bool operator==(const Lexeme& other) const { return type == other.type && text == other.text; }
};

std::ostream& operator<<(std::ostream& out, const Lexeme& lexeme) {
  return out << lexeme.type << " '" << lexeme.text << "'";
}

// Every token of text up to and without the end of input.
std::vector<Lexeme> lex(const std::string& text) {
  TextCompiler compiler(text);
  std::vector<Lexeme> tokens;
  // The EOF token ends the loop without being stored, so empty or comment-only text gives an empty
  // list.
  for (antlr::RefToken token = compiler.lexer().nextToken(); token->getType() != END;
       token = compiler.lexer().nextToken())
    tokens.push_back({token->getType(), token->getText()});
  return tokens;
}

struct LexCase {
  const char* text;
  std::vector<Lexeme> tokens;
};

class Lexing : public testing::TestWithParam<LexCase> {};

TEST_P(Lexing, GivesTheTokensOfTheText) { EXPECT_EQ(lex(GetParam().text), GetParam().tokens); }

// The lexer takes the longest operator, so <= is one token but < = is two, and === is == then =.
// Numbers are naturals only: 1.5 comes out as natural, period, natural, and 007 keeps its zeros in
// the text. Keywords match only in lower case and as whole words. String and character literals
// keep their quotes and escapes unchanged in the text, and comments run to the line feed.
INSTANTIATE_TEST_SUITE_P(
    Texts, Lexing,
    testing::Values(
        LexCase{"a<=b", {{T::ID, "a"}, {T::LESSEQUALTHAN, "<="}, {T::ID, "b"}}},
        LexCase{"a< =b", {{T::ID, "a"}, {T::LESSTHAN, "<"}, {T::ASSIGN, "="}, {T::ID, "b"}}},
        LexCase{"===", {{T::EQUALTO, "=="}, {T::ASSIGN, "="}}},
        LexCase{"a==b", {{T::ID, "a"}, {T::EQUALTO, "=="}, {T::ID, "b"}}},
        LexCase{"=<", {{T::ASSIGN, "="}, {T::LESSTHAN, "<"}}},
        LexCase{"<>", {{T::LESSTHAN, "<"}, {T::GREATERTHAN, ">"}}},
        LexCase{">= >", {{T::GREATEREQUALTHAN, ">="}, {T::GREATERTHAN, ">"}}},
        LexCase{"x != y", {{T::ID, "x"}, {T::DIFFERENTTO, "!="}, {T::ID, "y"}}},
        LexCase{"x=-1", {{T::ID, "x"}, {T::ASSIGN, "="}, {T::MINUS, "-"}, {T::NATURAL, "1"}}},
        LexCase{"12ab", {{T::NATURAL, "12"}, {T::ID, "ab"}}}, LexCase{"007", {{T::NATURAL, "007"}}},
        LexCase{"1.5", {{T::NATURAL, "1"}, {T::PERIOD, "."}, {T::NATURAL, "5"}}},
        LexCase{"If WHILE user4", {{T::ID, "If"}, {T::ID, "WHILE"}, {T::ID, "user4"}}},
        LexCase{"Sin sine ifx user10 user1ID Window _x",
                {{T::ID, "Sin"},
                 {T::ID, "sine"},
                 {T::ID, "ifx"},
                 {T::ID, "user10"},
                 {T::ID, "user1ID"},
                 {T::ID, "Window"},
                 {T::ID, "_x"}}},
        LexCase{"if while sin user1",
                {{T::LITERAL_if, "if"},
                 {T::LITERAL_while, "while"},
                 {T::LITERAL_sin, "sin"},
                 {T::LITERAL_user1, "user1"}}},
        LexCase{"\"a\\\"b\"", {{T::STRING_LITERAL, "\"a\\\"b\""}}},
        LexCase{"\"window\" \"\"",
                {{T::STRING_LITERAL, "\"window\""}, {T::STRING_LITERAL, "\"\""}}},
        LexCase{"\"\\n\\t\\\\\\'\\012\\7x\"", {{T::STRING_LITERAL, "\"\\n\\t\\\\\\'\\012\\7x\""}}},
        LexCase{"%", {{T::MODULUS, "%"}}}, LexCase{"@", {{T::AT_CHAR, "@"}}},
        LexCase{"'x' '\\n'", {{T::CHAR_LITERAL, "'x'"}, {T::CHAR_LITERAL, "'\\n'"}}},
        LexCase{"/ /", {{T::DIVIDE, "/"}, {T::DIVIDE, "/"}}},
        LexCase{"a // comment \t\r with = signs\nb", {{T::ID, "a"}, {T::ID, "b"}}},
        LexCase{"{}[]():;,.+*",
                {{T::LCURLY, "{"},
                 {T::RCURLY, "}"},
                 {T::LSQUARE, "["},
                 {T::RSQUARE, "]"},
                 {T::LPAREN, "("},
                 {T::RPAREN, ")"},
                 {T::COLON, ":"},
                 {T::SEMI, ";"},
                 {T::COMMA, ","},
                 {T::PERIOD, "."},
                 {T::PLUS, "+"},
                 {T::TIMES, "*"}}},
        LexCase{"", {}}, LexCase{" \t\r\n// only a comment\n", {}}));

struct Position {
  int line;
  int column;
  bool operator==(const Position& other) const {
    return line == other.line && column == other.column;
  }
};

std::ostream& operator<<(std::ostream& out, const Position& position) {
  return out << position.line << ":" << position.column;
}

// The positions of every token of text, the end of input included.
std::vector<Position> positions(const std::string& text) {
  TextCompiler compiler(text);
  std::vector<Position> result;
  // Unlike lex, this records the EOF token too, so every result ends with the end-of-input
  // position.
  for (;;) {
    const antlr::RefToken token = compiler.lexer().nextToken();
    result.push_back({token->getLine(), token->getColumn()});
    if (token->getType() == END)
      return result;
  }
}

struct PositionCase {
  const char* name;
  const char* text;
  std::vector<Position> positions;
};

class TokenPositions : public testing::TestWithParam<PositionCase> {};

TEST_P(TokenPositions, CountLinesAndColumnsFromOne) {
  EXPECT_EQ(positions(GetParam().text), GetParam().positions);
}

// A tab moves to the next column of the form 8k + 1: from column 1 to 9, from 9 to 17, and from 3
// to 9. CR LF counts as one line end. A string over a line feed moves the next token to the new
// line, and end of input sits one column after the last character.
INSTANTIATE_TEST_SUITE_P(
    Texts, TokenPositions,
    testing::Values(
        PositionCase{"TabAtColumnOne", "\tx", {{1, 9}, {1, 10}}},
        PositionCase{"TabAtColumnNine", "12345678\tx", {{1, 1}, {1, 17}, {1, 18}}},
        PositionCase{"TabAfterTwoLetters", "ab\tc", {{1, 1}, {1, 9}, {1, 10}}},
        PositionCase{"CrLfLineEnds", "a\r\nb\r\n\r\nc", {{1, 1}, {2, 1}, {4, 1}, {4, 2}}},
        PositionCase{
            "StringOverTwoLines", "x \"ab\ncd\" y\nz", {{1, 1}, {1, 3}, {2, 5}, {3, 1}, {3, 2}}},
        PositionCase{"CommentEndsTheLine", "a // c\n  b", {{1, 1}, {2, 3}, {2, 4}}},
        PositionCase{"EndJustAfterTheLastCharacter", "abc", {{1, 1}, {1, 4}}},
        PositionCase{"EndAfterAFinalLineFeed", "abc\n", {{1, 1}, {2, 1}}},
        PositionCase{"EmptyText", "", {{1, 1}}}),
    [](const testing::TestParamInfo<PositionCase>& item) { return item.param.name; });

// Once input is exhausted, further calls keep returning EOF rather than failing.
TEST(Lexer, KeepsAnsweringEndOfInput) {
  TextCompiler compiler("x");
  EXPECT_EQ(compiler.lexer().nextToken()->getType(), T::ID);
  for (int call = 0; call < 3; ++call)
    EXPECT_EQ(compiler.lexer().nextToken()->getType(), END);
}

// The keyword spellings of the token table, without their quotes.
std::vector<std::string> keywords() {
  std::vector<std::string> words;
  // Only entries that start with a quote are keyword spellings; the first and last characters, the
  // quotes, are dropped.
  for (int type = 0; type < VorlaControlParser::NUM_TOKENS; ++type) {
    const char* name = VorlaControlParser::tokenNames[type];
    if (name != nullptr && name[0] == '"')
      words.emplace_back(name + 1, std::strlen(name) - 2);
  }
  return words;
}

TEST(Lexer, WordsCloseToAKeywordAreIdentifiers) {
  const std::vector<std::string> words = keywords();
  // Fails when a keyword is added or removed, so the variants below cover the whole set.
  ASSERT_EQ(words.size(), 39u);
  for (const std::string& word : words) {
    std::string upper = word;
    upper[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[0])));
    // Each keyword is tried with an extra letter, with an underscore after or before it,
    // capitalised, and missing its first or its last letter.
    for (const std::string& near : {word + "x", word + "_", "_" + word, upper, word.substr(1),
                                    word.substr(0, word.size() - 1)}) {
      // Variants that are keywords themselves are not expected as identifiers, and empty ones have
      // no token to check.
      if (std::find(words.begin(), words.end(), near) != words.end() || near.empty())
        continue;
      EXPECT_EQ(lex(near), (std::vector<Lexeme>{{T::ID, near}})) << near;
    }
  }
}

struct LexErrorCase {
  const char* name;
  const char* text;
  const char* error;
};

class LexicalErrors : public testing::TestWithParam<LexErrorCase> {};

TEST_P(LexicalErrors, StopAtTheirPosition) {
  TextCompiler compiler(GetParam().text);
  // Lexes to the end, so the error is raised wherever it sits in the text.
  EXPECT_EQ(compileError([&] {
              while (compiler.lexer().nextToken()->getType() != END) {
              }
            }),
            GetParam().error);
}

// An exclamation mark needs = right after it. A comment must end with a line feed, so one at the
// end of input fails. Any byte above 0x7F is refused, in comments and strings as well. An escaped
// quote does not close a string, and a character literal must hold exactly one character or
// escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, LexicalErrors,
    testing::Values(
        LexErrorCase{"Hash", "x = #", "line 1:5: unexpected char: '#'"},
        LexErrorCase{"Ampersand", "&", "line 1:1: unexpected char: '&'"},
        LexErrorCase{"Question", "?", "line 1:1: unexpected char: '?'"},
        LexErrorCase{"Tilde", "\n ~", "line 2:2: unexpected char: '~'"},
        LexErrorCase{"Bar", "|", "line 1:1: unexpected char: '|'"},
        LexErrorCase{"VerticalTab", "a\vb", "line 1:2: unexpected char: 0x0B"},
        LexErrorCase{"ExclamationBeforeBlank", "a ! b", "line 1:4: expecting ''='', found '' ''"},
        LexErrorCase{"ExclamationAtTheEnd", "!", "line 1:2: expecting ''='', found 'EOF'"},
        LexErrorCase{"CommentWithoutLineFeed", "x\n// c",
                     "line 2:5: expecting '0x0A', found 'EOF'"},
        LexErrorCase{"EightBitByteInComment", "// caf\xE9\n",
                     "line 1:7: expecting '0x0A', found '0xE9'"},
        LexErrorCase{"EightBitByte", "x \xE9", "line 1:3: unexpected char: 0xE9"},
        LexErrorCase{"EightBitByteInString", "\"ab\xE9\"",
                     "line 1:4: expecting ''\"'', found '0xE9'"},
        LexErrorCase{"UnclosedString", "\"ab", "line 1:4: expecting ''\"'', found 'EOF'"},
        LexErrorCase{"EscapedQuoteLeavesStringOpen", "\"a\\\"",
                     "line 1:5: expecting ''\"'', found 'EOF'"},
        LexErrorCase{"UnknownEscape", "\"\\q\"", "line 1:3: unexpected char: 'q'"},
        LexErrorCase{"NumericEscapeBeforeEightBitByte", "\"\\1\xE9\"",
                     "line 1:4: unexpected char: 0xE9"},
        LexErrorCase{"EmptyCharacterLiteral", "''", "line 1:2: unexpected char: '''"},
        LexErrorCase{"LongCharacterLiteral", "'ab'", "line 1:3: expecting ''''', found ''b''"}),
    [](const testing::TestParamInfo<LexErrorCase>& item) { return item.param.name; });

} // namespace
