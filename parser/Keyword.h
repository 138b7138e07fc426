#pragma once

#include <string>

namespace keyword {

// The token type of the keyword spelled text, or 0 when text is no keyword.
int tokenType(const std::string& text);

} // namespace keyword
