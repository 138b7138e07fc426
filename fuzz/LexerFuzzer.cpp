// The lexer of the control language over any bytes: every token, or the
// first lexical error, and positions that only move forward.
#include "FuzzCheck.h"
#include "VorlaControlLexer.hpp"

#include <antlr/ANTLRException.hpp>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
  VorlaControlLexer lexer(input);
  int line = 1;
  int column = 1;
  try {
    for (;;) {
      const antlr::RefToken token = lexer.nextToken();
      FUZZ_CHECK(token->getLine() > line ||
                 (token->getLine() == line && token->getColumn() >= column));
      line = token->getLine();
      column = token->getColumn();
      if (token->getType() == antlr::Token::EOF_TYPE)
        break;
      FUZZ_CHECK(token->getType() >= 4 && token->getType() <= 73);
    }
  } catch (const antlr::ANTLRException&) {
    // A lexical error ends the document.
  }
  return 0;
}
