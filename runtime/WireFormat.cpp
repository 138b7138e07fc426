/*
 * Encodes wire messages byte by byte in little-endian order, so the bytes are the same on any host
 * byte order. A single message is three words; a block message is a 24-byte header, the value
 * words and a zero-terminated name.
 */
#include "WireFormat.h"

#include <cstring>

static_assert(sizeof(float) == 4, "32-bit floats expected");

namespace wire {

// 0x12345678 is written as 78 56 34 12.
void putLE32(unsigned char* out, uint32_t v) {
  out[0] = static_cast<unsigned char>(v);
  out[1] = static_cast<unsigned char>(v >> 8);
  out[2] = static_cast<unsigned char>(v >> 16);
  out[3] = static_cast<unsigned char>(v >> 24);
}

uint32_t getLE32(const unsigned char* in) {
  return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 |
         static_cast<uint32_t>(in[2]) << 16 | static_cast<uint32_t>(in[3]) << 24;
}

uint32_t intBits(int32_t v) { return static_cast<uint32_t>(v); }

uint32_t floatBits(float f) {
  uint32_t bits;
  // memcpy copies the float's bits without breaking aliasing rules.
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

float floatFromBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

void encodeSingle(const dataPacket& packet, unsigned char out[SINGLE_SIZE]) {
  putLE32(out, static_cast<uint32_t>(packet.channel));
  putLE32(out + 4, packet.value);
  putLE32(out + 8, packet.signature);
}

std::vector<unsigned char> encodeBlock(uint32_t signature, const unsigned char* values,
                                       unsigned count, const std::string& name, unsigned char user1,
                                       unsigned char user2, unsigned char user3) {
  // The + 1 is the name's terminating zero, supplied by the zero fill; count 3 and name "ab" make
  // 24 + 12 + 2 + 1 = 39 bytes.
  const size_t total = BLOCK_HEADER_SIZE + 4 * size_t{count} + name.size() + 1;
  std::vector<unsigned char> buffer(total, 0);
  unsigned char* out = buffer.data();
  putLE32(out, static_cast<uint32_t>(BLOCK_MARKER));
  putLE32(out + 4, static_cast<uint32_t>(total));
  // Each user byte is the low byte of a zero-filled 32-bit field.
  out[8] = user1;
  out[12] = user2;
  out[16] = user3;
  putLE32(out + 20, signature);
  // Skipped for zero values, where values may be null.
  if (count > 0)
    std::memcpy(out + BLOCK_HEADER_SIZE, values, 4 * size_t{count});
  std::memcpy(out + BLOCK_HEADER_SIZE + 4 * size_t{count}, name.data(), name.size());
  return buffer;
}

} // namespace wire
