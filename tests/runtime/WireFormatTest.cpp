/*
 * Checks the exact little-endian bytes the wire encoders produce. A single value is three 32-bit
 * words: channel, value bits and signature. A block is an all-ones marker word, its total byte
 * length, three user words, the signature, the value words, the name bytes and a closing zero. The
 * last test confirms that the word and float bit helpers invert each other.
 */
#include "WireFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes single(const dataPacket& packet) {
  unsigned char out[wire::SINGLE_SIZE];
  wire::encodeSingle(packet, out);
  return Bytes(out, out + sizeof out);
}

TEST(WireFormat, IntegerSingleValue) {
  dataPacket p;
  p.channel = 3;
  // In two's complement, -2 is FE FF FF FF in little-endian order; the signature 77 is 0x4D.
  p.value = wire::intBits(-2);
  p.signature = 77;
  EXPECT_EQ(single(p), (Bytes{0x03, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x4D, 0, 0, 0}));
}

TEST(WireFormat, RealSingleValue) {
  dataPacket p;
  p.channel = 0;
  p.value = wire::floatBits(1.0f);
  EXPECT_EQ(single(p), (Bytes{0, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0}));
}

TEST(WireFormat, BlockMessage) {
  unsigned char values[8];
  wire::putLE32(values, wire::intBits(7));
  wire::putLE32(values + 4, wire::floatBits(0.5f));
  // 300 masked to a byte is 44, which is the 0x2C in the fifth word.
  const long user3 = 300;
  const Bytes block =
      wire::encodeBlock(5, values, 2, "Default", 1, 2, static_cast<unsigned char>(user3 & 0xFF));
  const Bytes expected{0xFF, 0xFF, 0xFF, 0xFF, 0x28, 0,   0,    0,   0x01, 0,   0,    0, 0x02, 0,
                       0,    0,    0x2C, 0,    0,    0,   0x05, 0,   0,    0,   0x07, 0, 0,    0,
                       0,    0,    0,    0x3F, 'D',  'e', 'f',  'a', 'u',  'l', 't',  0};
  EXPECT_EQ(block.size(), 40u);
  EXPECT_EQ(block, expected);
}

TEST(WireFormat, BlockLengthCountsNameBytesNotCharacters) {
  unsigned char value[4] = {1, 0, 0, 0};
  const std::string name = "\xC3\xA9t\xC3\xA9"; // "été" in UTF-8: 5 bytes
  const Bytes block = wire::encodeBlock(0, value, 1, name, 0, 0, 0);
  // 24 header bytes, one 4-byte value, five name bytes and the closing zero make 34.
  EXPECT_EQ(block.size(), 24u + 4u + 5u + 1u);
  EXPECT_EQ(wire::getLE32(block.data() + 4), block.size());
  EXPECT_EQ(block.back(), 0);
}

TEST(WireFormat, RoundTripsWords) {
  unsigned char b[4];
  wire::putLE32(b, 0xFFFFFFFFu);
  EXPECT_EQ(wire::getLE32(b), 0xFFFFFFFFu);
  EXPECT_EQ(wire::floatFromBits(wire::floatBits(-0.125f)), -0.125f);
}

} // namespace
