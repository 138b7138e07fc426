// The lexer of the control language over any bytes: every token, or the
// first lexical error, and positions that only move forward; the lexer that
// reads common tokens straight from the text gives the same tokens,
// positions and error as the generated rules alone.
#include "ControlLexer.h"
#include "FuzzCheck.h"
#include "TextInputBuffer.h"
#include "VorlaControlLexer.hpp"

#include <antlr/ANTLRException.hpp>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

// The next token, or null with error set to the lexical error.
antlr::RefToken next(antlr::TokenStream& lexer, std::string& error) {
  try {
    return lexer.nextToken();
  } catch (const antlr::ANTLRException& exception) {
    error = exception.toString();
    return antlr::RefToken();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream input(text);
  VorlaControlLexer lexer(input);
  TextInputBuffer buffer(text);
  ControlLexer control(buffer);
  int line = 1;
  int column = 1;
  for (;;) {
    std::string error;
    std::string controlError;
    const antlr::RefToken token = next(lexer, error);
    const antlr::RefToken controlToken = next(control, controlError);
    FUZZ_CHECK(error == controlError);
    FUZZ_CHECK(!token == !controlToken);
    if (!token)
      break; // a lexical error ends the document
    FUZZ_CHECK(token->getType() == controlToken->getType());
    FUZZ_CHECK(token->getText() == controlToken->getText());
    FUZZ_CHECK(token->getLine() == controlToken->getLine());
    FUZZ_CHECK(token->getColumn() == controlToken->getColumn());
    FUZZ_CHECK(token->getLine() > line ||
               (token->getLine() == line && token->getColumn() >= column));
    line = token->getLine();
    column = token->getColumn();
    if (token->getType() == antlr::Token::EOF_TYPE)
      break;
    FUZZ_CHECK(token->getType() >= 4 && token->getType() <= 73);
  }
  return 0;
}
