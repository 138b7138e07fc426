/*
 * Puts a fast path in front of the generated lexer. nextToken skips blanks, then reads words,
 * natural numbers and the fixed signs straight from the unread text of the TextInputBuffer and
 * builds a ControlToken with its start position. Anything else, such as strings, comments, the end
 * of the input or a character no rule here knows, goes to the generated nextToken with the buffer
 * already past the blanks. Both paths share the buffer's read position and inputState's line and
 * column, so each advances them by exactly what it read.
 */
#include "ControlLexer.h"

#include "ControlToken.h"
#include "Keyword.h"
#include "TextInputBuffer.h"

#include <cstddef>
#include <string_view>

namespace {

using Types = VorlaControlLexerTokenTypes;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The type of the sign that starts rest and its length; 0 when the sign
// needs the generated rules (a comment, "!" alone, anything else).
int signType(std::string_view rest, std::size_t& length) {
  // At the end of the text next is '\0', so none of the two-character checks below can match.
  const char next = rest.size() > 1 ? rest[1] : '\0';
  length = 1;
  switch (rest[0]) {
  case '{':
    return Types::LCURLY;
  case '}':
    return Types::RCURLY;
  case '[':
    return Types::LSQUARE;
  case ']':
    return Types::RSQUARE;
  case '(':
    return Types::LPAREN;
  case ')':
    return Types::RPAREN;
  case ';':
    return Types::SEMI;
  case ':':
    return Types::COLON;
  case ',':
    return Types::COMMA;
  case '.':
    return Types::PERIOD;
  case '+':
    return Types::PLUS;
  case '-':
    return Types::MINUS;
  case '*':
    return Types::TIMES;
  case '%':
    return Types::MODULUS;
  case '@':
    return Types::AT_CHAR;
  case '/':
    // "//" starts a comment, which the generated rules read.
    return next == '/' ? 0 : Types::DIVIDE;
  default:
    break;
  }
  // Two-character comparisons: "<=" gives LESSEQUALTHAN with length 2. A '!' that is not followed
  // by '=' returns 0 and falls to the generated rules.
  if (next == '=') {
    length = 2;
    switch (rest[0]) {
    case '=':
      return Types::EQUALTO;
    case '<':
      return Types::LESSEQUALTHAN;
    case '>':
      return Types::GREATEREQUALTHAN;
    case '!':
      return Types::DIFFERENTTO;
    default:
      return 0;
    }
  }
  // Here the second character is not '='. For example, "<5" gives LESSTHAN with length 1.
  switch (rest[0]) {
  case '=':
    return Types::ASSIGN;
  case '<':
    return Types::LESSTHAN;
  case '>':
    return Types::GREATERTHAN;
  default:
    return 0;
  }
}

} // namespace

ControlLexer::ControlLexer(TextInputBuffer& input) : VorlaControlLexer(input), source(input) {}

antlr::RefToken ControlLexer::nextToken() {
  const std::string_view rest = source.unread();
  std::size_t at = 0;
  // Blanks, counted the way the generated rule counts them.
  for (; at < rest.size(); ++at) {
    const char c = rest[at];
    if (c == ' ' || c == '\r')
      ++inputState->column;
    else if (c == '\n')
      newline();
    else if (c == '\t')
      tab();
    else
      break;
  }
  // The blanks are dropped before either path continues, so the generated rules start at the first
  // character that is not a blank.
  source.skip(at);
  // Only blanks, or nothing, are left: the generated lexer makes the end-of-input token.
  if (at == rest.size())
    return VorlaControlLexer::nextToken();

  const char first = rest[at];
  std::size_t length = 1;
  int type = 0;
  // A word runs over letters and digits, so "x1y" is one token. When the keyword lookup returns 0,
  // the word is an identifier.
  if (isLetter(first)) {
    while (at + length < rest.size() && (isLetter(rest[at + length]) || isDigit(rest[at + length])))
      ++length;
    type = keyword::tokenType(rest.substr(at, length));
    if (type == 0)
      type = Types::ID;
  } else if (isDigit(first)) {
    while (at + length < rest.size() && isDigit(rest[at + length]))
      ++length;
    type = Types::NATURAL;
  } else {
    type = signType(rest.substr(at), length);
    if (type == 0)
      return VorlaControlLexer::nextToken();
  }

  const std::string_view spelling = rest.substr(at, length);
  // The start is recorded before the column moves. Adding length is enough because no word, number
  // or sign read here contains a newline.
  inputState->tokenStartLine = inputState->line;
  inputState->tokenStartColumn = inputState->column;
  inputState->column += static_cast<int>(length);
  source.skip(length);
  _returnToken = antlr::RefToken(
      new ControlToken(type, spelling, inputState->tokenStartLine, inputState->tokenStartColumn));
  return _returnToken;
}
