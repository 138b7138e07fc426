/*
 * Builds the monitor's log, title and status text with std::to_chars, which ignores the process
 * locale. A single value shows its 32 bits both as a float and as a signed integer. A block lists
 * its header lines, then every byte. appendMessage picks the text by message kind.
 */
#include "LogText.h"

#include <charconv>
#include <system_error>

namespace logtext {

namespace {

constexpr size_t BYTES_PER_LINE = 10;
constexpr size_t BYTE_FIELD_WIDTH = 6;

template <class Number> void appendNumber(std::string& out, Number value) {
  // 24 characters hold any 64-bit integer with its sign.
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, value);
  out.append(text, result.ptr);
}

// printf's "%f": fixed notation, six decimals.
void appendFixed(std::string& out, float value) {
  // The largest float has 39 integer digits, so with sign, point and six decimals it fits in 64.
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                                    std::chars_format::fixed, 6);
  out.append(text, result.ptr);
}

void appendRightAligned(std::string& out, int value, size_t width) {
  std::string number;
  appendNumber(number, value);
  // Narrower numbers are padded on the left and wider ones are kept whole: -5 at width 6 is four
  // spaces, then -5.
  if (number.size() < width)
    out.append(width - number.size(), ' ');
  out += number;
}

void appendHeaderLine(std::string& out, const char* label, int32_t value) {
  out += label;
  appendNumber(out, value);
  out += '\n';
}

} // namespace

std::string singleValue(const dataPacket& packet) {
  std::string line;
  appendSingleValue(line, packet);
  return line;
}

void appendSingleValue(std::string& line, const dataPacket& packet) {
  line += "SOCKET_INPUT -> Ch: ";
  appendNumber(line, packet.channel);
  line += " Val (float): ";
  appendFixed(line, wire::floatFromBits(packet.value));
  line += " Val (long): ";
  appendNumber(line, static_cast<int32_t>(packet.value));
  line += " Sig: ";
  appendNumber(line, packet.signature);
  line += '\n';
}

std::string blockDump(const BlockMessage& block) {
  std::string dump = "SOCKET_INPUT -> BLOCK SEND\n";
  dump.reserve(dump.size() + 128 + block.data.size() * (BYTE_FIELD_WIDTH + 1));
  appendHeaderLine(dump, "User1     : ", block.user1);
  appendHeaderLine(dump, "User2     : ", block.user2);
  appendHeaderLine(dump, "User3     : ", block.user3);
  appendHeaderLine(dump, "Signature : ", block.signature);
  dump += "Block size: ";
  appendNumber(dump, block.payloadSize());
  dump += '\n';
  for (size_t i = 0; i < block.data.size(); ++i) {
    // Bytes are read as signed: 200 shows as -56.
    appendRightAligned(dump, static_cast<signed char>(block.data[i]), BYTE_FIELD_WIDTH);
    // A newline follows every tenth byte; when the byte count is a multiple of ten, the final
    // newline below leaves an empty line.
    if ((i + 1) % BYTES_PER_LINE == 0)
      dump += '\n';
  }
  dump += '\n';
  return dump;
}

std::string forMessage(const ReceivedMessage& message) {
  std::string text;
  appendMessage(text, message);
  return text;
}

void appendMessage(std::string& out, const ReceivedMessage& message) {
  // Each of the three kinds returns; the switch has no default.
  switch (message.kind) {
  case ReceivedMessage::Kind::SingleValue:
    appendSingleValue(out, message.single);
    return;
  case ReceivedMessage::Kind::Block:
    out += blockDump(message.block);
    return;
  case ReceivedMessage::Kind::InvalidSize:
    out += INVALID_SIZE;
    return;
  }
}

std::string clientCount(int count) {
  std::string text;
  appendNumber(text, count);
  return text + " clients connected";
}

std::string title(int port) {
  std::string text = std::string(PROGRAM_NAME) + " [service: ";
  appendNumber(text, port);
  return text + "]";
}

} // namespace logtext
