#pragma once

#include <cctype>
#include <string>

// A table row's description as a test name: every character that is not a
// letter or digit becomes "_".
inline std::string testName(std::string what) {
  for (char& c : what)
    if (!std::isalnum(static_cast<unsigned char>(c)))
      c = '_';
  return what;
}
