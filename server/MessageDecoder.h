#pragma once

#include "WireFormat.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// A block message as the monitor reads it.
struct BlockMessage {
  int32_t user1 = 0;
  int32_t user2 = 0;
  int32_t user3 = 0;
  int32_t signature = 0;
  std::vector<unsigned char> data; // every byte after the four header words

  // Length of the message without its marker and total words.
  uint32_t payloadSize() const;
};

// One whole message taken from a connection's stream.
struct ReceivedMessage {
  enum class Kind { SingleValue, Block, InvalidSize };

  Kind kind = Kind::SingleValue;
  dataPacket single;  // Kind::SingleValue
  BlockMessage block; // Kind::Block
};

// Splits the byte stream of one connection into whole messages, in order,
// whatever way the bytes were cut into reads. A block whose total cannot be
// a message ends the stream: nothing after it is decoded.
class MessageDecoder {
public:
  static constexpr uint32_t MIN_BLOCK_SIZE = static_cast<uint32_t>(wire::BLOCK_HEADER_SIZE);
  static constexpr uint32_t MAX_BLOCK_SIZE = 16u * 1024u * 1024u;

  void append(const unsigned char* bytes, size_t count);

  // The next whole message, or nothing while the next one is incomplete.
  std::optional<ReceivedMessage> next();

  // Bytes received but not yet taken as a message.
  size_t buffered() const { return m_buffer.size() - m_start; }
  bool failed() const { return m_failed; }

private:
  std::vector<unsigned char> m_buffer;
  size_t m_start = 0; // first byte not yet decoded
  bool m_failed = false;
};
