#include "DEKHash.h"

#include <cstdint>

int DEKHash(const std::string& text) {
  if (text.empty())
    return 0;
  auto h = static_cast<uint32_t>(text.size());
  for (const char c : text) {
    // Each byte counts as a signed 8-bit number, sign-extended.
    const auto byte = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    h = ((h << 5) | (h >> 27)) ^ byte;
  }
  return static_cast<int>(h & 0x7FFFFFFFu);
}
