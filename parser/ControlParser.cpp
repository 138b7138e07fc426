#include "ControlParser.h"

#include <algorithm>
#include <utility>

ControlParser::ControlParser(antlr::TokenStream& lexer)
    : VorlaControlParser(lexer), source(lexer), ring(4) {}

int ControlParser::LA(unsigned int i) { return at(i).type; }

antlr::RefToken ControlParser::LT(unsigned int i) { return at(i).token; }

const ControlParser::Ahead& ControlParser::at(unsigned int i) {
  const std::size_t mask = ring.size() - 1;
  // As the token buffer does, consuming more than was read drops only what was read.
  const std::size_t dropped = std::min(toConsume, count);
  first = (first + dropped) & mask;
  count -= dropped;
  toConsume = 0;
  while (count < i) {
    if (count == ring.size()) {
      std::vector<Ahead> larger(ring.size() * 2);
      for (std::size_t n = 0; n < count; ++n)
        larger[n] = std::move(ring[(first + n) & mask]);
      ring = std::move(larger);
      first = 0;
      return at(i);
    }
    Ahead& next = ring[(first + count) & mask];
    next.token = source.nextToken();
    next.type = next.token->getType();
    ++count;
  }
  return ring[(first + i - 1) & mask];
}
