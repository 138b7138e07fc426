#pragma once

#include <string_view>

namespace keyword {

// The token type of the keyword spelled text, or 0 when text is no keyword.
int tokenType(std::string_view text);

} // namespace keyword
