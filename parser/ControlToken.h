#pragma once

#include "SlotPool.h"

#include <antlr/CommonToken.hpp>

#include <string>
#include <string_view>

// The lexer's token: a common token whose memory comes from a pool, since
// every word and sign of a document makes one.
class ControlToken : public antlr::CommonToken, public PooledObject<ControlToken> {
public:
  ControlToken() = default;
  // A token of type tokenType spelled spelling that starts at startLine:startColumn.
  ControlToken(int tokenType, std::string_view spelling, int startLine, int startColumn) {
    setType(tokenType);
    text = std::string(spelling);
    line = startLine;
    col = startColumn;
  }
};
