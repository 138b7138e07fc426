#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A run of single-value messages on one channel whose values count up by
// one, as a sending loop writes them, read from a received stream.
struct CountedMessages {
  uint32_t messages = 0; // whole messages from the start
  size_t cutBytes = 0;   // what follows the last whole message
  bool inOrder = true;   // every whole message on the channel with the next count
};

// The messages from byte from on, the first carrying first.
CountedMessages countMessages(const std::vector<unsigned char>& bytes, size_t from, int32_t channel,
                              uint32_t first, uint32_t signature);
