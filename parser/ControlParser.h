#pragma once

#include "VorlaControlParser.hpp"

#include <vector>

// The control-language parser with its lookahead read straight from the
// lexer: the same tokens as through the runtime's token buffer, asked for at
// the same moments, without a queue of thousands of consumed tokens and a
// token copy for every look at a type.
class ControlParser : public VorlaControlParser {
public:
  explicit ControlParser(antlr::TokenStream& lexer);

  int LA(unsigned int i) override;
  antlr::RefToken LT(unsigned int i) override;
  // Consuming is counted and done when the next token is looked at.
  void consume() override { ++toConsume; }

private:
  struct Ahead {
    antlr::RefToken token;
    int type = 0;
  };

  // The i-th token from here, read when it has not been yet.
  const Ahead& at(unsigned int i) {
    if (toConsume != 0 || count < i)
      readUpTo(i);
    return ring[(first + i - 1) & (ring.size() - 1)];
  }
  // Drops the consumed tokens, then reads until there are i.
  void readUpTo(unsigned int i);

  antlr::TokenStream& source;
  std::vector<Ahead> ring; // a power of two in size
  std::size_t first = 0;   // index in ring of the next token
  std::size_t count = 0;   // tokens read and not consumed
  std::size_t toConsume = 0;
};
