#pragma once

#include "VorlaControlLexer.hpp"

class TextInputBuffer;

// The control-language lexer over a text in memory. Blanks, words, numbers
// and the one- and two-character signs are read straight from the text;
// strings, characters, comments, the end of the input and every lexical
// error go through the generated rules. Tokens, positions and messages are
// those of the generated lexer.
class ControlLexer : public VorlaControlLexer {
public:
  explicit ControlLexer(TextInputBuffer& input);

  antlr::RefToken nextToken() override;

private:
  TextInputBuffer& source;
};
