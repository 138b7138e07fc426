/*
 * Serves lookahead from a ring of tokens. consume only counts; LA and LT go through at, which
 * calls readUpTo to drop the counted tokens and fetch more from the lexer.
 */
#include "ControlParser.h"

#include <algorithm>
#include <utility>

ControlParser::ControlParser(antlr::TokenStream& lexer)
    : VorlaControlParser(lexer), source(lexer), ring(4) {}

int ControlParser::LA(unsigned int i) { return at(i).type; }

antlr::RefToken ControlParser::LT(unsigned int i) { return at(i).token; }

void ControlParser::readUpTo(unsigned int i) {
  const std::size_t mask = ring.size() - 1;
  // As the token buffer does, consuming more than was read drops only what was read.
  const std::size_t dropped = std::min(toConsume, count);
  first = (first + dropped) & mask;
  count -= dropped;
  toConsume = 0;
  // Growing keeps the size a power of two, so the masks stay valid. For example, asking for 5
  // tokens with 4 slots gives 8 slots, with the live tokens moved to the front in order.
  if (i > ring.size()) {
    std::size_t size = ring.size();
    while (size < i)
      size *= 2;
    std::vector<Ahead> larger(size);
    for (std::size_t n = 0; n < count; ++n)
      larger[n] = std::move(ring[(first + n) & mask]);
    ring = std::move(larger);
    first = 0;
  }
  while (count < i) {
    Ahead& next = ring[(first + count) & (ring.size() - 1)];
    next.token = source.nextToken();
    next.type = next.token->getType();
    ++count;
  }
}
