/*
 * Steps through the byte stream one fixed-size message at a time from the offset, checking each
 * message's channel, count and signature words, and reports the leftover bytes.
 */
#include "CountedMessages.h"

#include "WireFormat.h"

#include <algorithm>

CountedMessages countMessages(const std::vector<unsigned char>& bytes, size_t from, int32_t channel,
                              uint32_t first, uint32_t signature) {
  CountedMessages counted;
  size_t at = std::min(from, bytes.size());
  for (; at + wire::SINGLE_SIZE <= bytes.size(); at += wire::SINGLE_SIZE) {
    const unsigned char* message = bytes.data() + at;
    // Once a message is out of order, inOrder stays false while the counting goes on.
    counted.inOrder = counted.inOrder && wire::getLE32(message) == static_cast<uint32_t>(channel) &&
                      wire::getLE32(message + 4) == first + counted.messages &&
                      wire::getLE32(message + 8) == signature;
    ++counted.messages;
  }
  counted.cutBytes = bytes.size() - at;
  return counted;
}
