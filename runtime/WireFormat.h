#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Little-endian encoding of the wire protocol between vorlaControl and its
// peer: 12-byte single-value messages and block messages (-1 marker).

// A single-value message.
struct dataPacket {
  int32_t channel = 0;
  uint32_t value = 0; // int32 two's complement or float32 bits
  uint32_t signature = 0;
};

static_assert(sizeof(dataPacket) == 12, "dataPacket is the 12-byte single-value message");

namespace wire {

constexpr size_t SINGLE_SIZE = 12;
constexpr size_t BLOCK_HEADER_SIZE = 24;
constexpr int32_t BLOCK_MARKER = -1;

void putLE32(unsigned char* out, uint32_t v);
uint32_t getLE32(const unsigned char* in);

uint32_t intBits(int32_t v);
uint32_t floatBits(float f);
float floatFromBits(uint32_t bits);

void encodeSingle(const dataPacket& packet, unsigned char out[SINGLE_SIZE]);

// values: count words, already encoded little-endian (4 bytes each).
std::vector<unsigned char> encodeBlock(uint32_t signature, const unsigned char* values,
                                       unsigned count, const std::string& name, unsigned char user1,
                                       unsigned char user2, unsigned char user3);

} // namespace wire
