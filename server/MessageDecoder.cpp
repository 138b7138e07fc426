/*
 * Buffers one connection's bytes and takes one message per next call: a first word other than the
 * block marker starts a fixed-size single value, while the marker is followed by the block's total
 * length. append drops already decoded bytes before adding new ones, and a bad total stops both
 * calls for good.
 */
#include "MessageDecoder.h"

namespace {

constexpr size_t MARKER_AND_TOTAL = 8;

int32_t signedWord(const unsigned char* in) { return static_cast<int32_t>(wire::getLE32(in)); }

} // namespace

uint32_t BlockMessage::payloadSize() const {
  // data holds total minus the header, so this equals total minus 8.
  return static_cast<uint32_t>(wire::BLOCK_HEADER_SIZE - MARKER_AND_TOTAL + data.size());
}

void MessageDecoder::append(const unsigned char* bytes, size_t count) {
  if (m_failed || count == 0)
    return;
  if (m_start == m_buffer.size()) {
    m_buffer.clear();
    m_start = 0;
  } else if (m_start > 0) {
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_start));
    m_start = 0;
  }
  m_buffer.insert(m_buffer.end(), bytes, bytes + count);
}

std::optional<ReceivedMessage> MessageDecoder::next() {
  if (m_failed || buffered() < 4)
    return std::nullopt;
  const unsigned char* in = m_buffer.data() + m_start;
  // kind starts as SingleValue, so the single-value path never sets it.
  ReceivedMessage message;
  const int32_t channel = signedWord(in);
  if (channel != wire::BLOCK_MARKER) {
    if (buffered() < wire::SINGLE_SIZE)
      return std::nullopt;
    message.single.channel = channel;
    message.single.value = wire::getLE32(in + 4);
    message.single.signature = wire::getLE32(in + 8);
    m_start += wire::SINGLE_SIZE;
    return message;
  }
  if (buffered() < MARKER_AND_TOTAL)
    return std::nullopt;
  const uint32_t total = wire::getLE32(in + 4);
  // Checked with only 8 bytes buffered, so a bad total is reported at once rather than after
  // waiting for its bytes.
  if (total < MIN_BLOCK_SIZE || total > MAX_BLOCK_SIZE) {
    m_failed = true;
    m_buffer = {};
    m_start = 0;
    message.kind = ReceivedMessage::Kind::InvalidSize;
    return message;
  }
  if (buffered() < total)
    return std::nullopt;
  message.kind = ReceivedMessage::Kind::Block;
  BlockMessage& block = message.block;
  block.user1 = signedWord(in + 8);
  block.user2 = signedWord(in + 12);
  block.user3 = signedWord(in + 16);
  block.signature = signedWord(in + 20);
  block.data.assign(in + wire::BLOCK_HEADER_SIZE, in + total);
  m_start += total;
  return message;
}
