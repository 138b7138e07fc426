/*
 * Feeds byte streams to MessageDecoder and compares the joined logtext output with fixed texts.
 * Each stream is cut into one whole piece, into single bytes and into five-byte pieces, so framing
 * cannot depend on how input arrives. The rows cover single values, block dumps and block totals
 * that must be refused. A refused total yields one InvalidSize message, after which the decoder
 * reports failed() and drops whatever follows. Further tests run the rows under a comma-decimal
 * locale and check partial input, early refusal and the largest accepted total.
 */
#include "MessageDecoder.h"
#include "LogText.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes word(uint32_t value) {
  Bytes out(4);
  wire::putLE32(out.data(), value);
  return out;
}

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts)
    out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Writes the channel word as its unsigned bits, so a channel of -1 would give the all-ones block
// marker.
Bytes single(int32_t channel, uint32_t value, uint32_t signature) {
  return concat({word(static_cast<uint32_t>(channel)), word(value), word(signature)});
}

// A block as vorlaControl writes it.
Bytes block(unsigned char user1, unsigned char user2, unsigned char user3, uint32_t signature,
            const Bytes& values, const std::string& name) {
  return wire::encodeBlock(signature, values.data(), static_cast<unsigned>(values.size() / 4), name,
                           user1, user2, user3);
}

// A block with any total word, followed by the given bytes.
Bytes rawBlock(uint32_t total, const Bytes& rest) {
  // Lets tests give totals the encoder would never produce, including ones that must be refused.
  return concat({word(0xFFFFFFFFu), word(total), rest});
}

// Decodes everything and joins the log texts of all messages.
std::string logOf(const Bytes& bytes, size_t piece) {
  MessageDecoder decoder;
  std::string log;
  // A piece larger than the stream makes a single append; each piece must be above zero or the
  // loop never advances.
  for (size_t at = 0; at < bytes.size(); at += piece) {
    decoder.append(bytes.data() + at, std::min(piece, bytes.size() - at));
    // One append can complete several messages, so every finished message is drained before the
    // next piece arrives.
    while (const auto message = decoder.next())
      log += logtext::forMessage(*message);
  }
  return log;
}

struct Row {
  const char* name;
  Bytes bytes;
  std::string log;
};

const std::string DUMP_HEAD = "SOCKET_INPUT -> BLOCK SEND\n";
const std::string FATAL = "INVALID DATA SIZE - Fatal error: connection closed\n\n";

// Single lines print the value word both as a float with six decimals and as a signed integer, and
// the signature unsigned. A dump prints the signature signed, the size as the total less the eight
// marker and total bytes, and the bytes after the 24-byte header as signed chars, ten per line. A
// dump whose byte count is a multiple of ten, zero included, ends with a blank line. Totals under
// 24 and above the largest allowed are fatal.
std::vector<Row> rows() {
  return {
      {"RealOnChannel5", single(5, wire::floatBits(1.5f), 42),
       "SOCKET_INPUT -> Ch: 5 Val (float): 1.500000 Val (long): 1069547520 Sig: 42\n"},
      {"Integer10", single(3, wire::intBits(10), 42),
       "SOCKET_INPUT -> Ch: 3 Val (float): 0.000000 Val (long): 10 Sig: 42\n"},
      {"NegativeReal", single(0, wire::floatBits(-2.25f), 0),
       "SOCKET_INPUT -> Ch: 0 Val (float): -2.250000 Val (long): -1072693248 Sig: 0\n"},
      {"NegativeInteger", single(1, wire::intBits(-1086324736), 1),
       "SOCKET_INPUT -> Ch: 1 Val (float): -0.750000 Val (long): -1086324736 Sig: 1\n"},
      {"LargeRealInFixedNotation", single(2, wire::floatBits(1.0e10f), 3),
       "SOCKET_INPUT -> Ch: 2 Val (float): 10000000000.000000 Val (long): 1343554297 Sig: 3\n"},
      {"SignatureUnsignedInALine", single(7, 0, 0xFFFFFFFFu),
       "SOCKET_INPUT -> Ch: 7 Val (float): 0.000000 Val (long): 0 Sig: 4294967295\n"},
      {"NegativeChannelOtherThanMarker", single(-2, 0, 0),
       "SOCKET_INPUT -> Ch: -2 Val (float): 0.000000 Val (long): 0 Sig: 0\n"},
      {"BlockDefault", block(1, 2, 3, 7, word(wire::floatBits(0.5f)), "Default"),
       DUMP_HEAD + "User1     : 1\nUser2     : 2\nUser3     : 3\nSignature : 7\n"
                   "Block size: 28\n"
                   "     0     0     0    63    68   101   102    97   117   108\n"
                   "   116     0\n"},
      {"BlockNegativeBytes", block(0, 0, 0, 0, word(wire::floatBits(-1.0f)), ""),
       DUMP_HEAD + "User1     : 0\nUser2     : 0\nUser3     : 0\nSignature : 0\n"
                   "Block size: 21\n"
                   "     0     0  -128   -65     0\n"},
      {"BlockSignatureSignedInADump", block(0, 0, 255, 0xFFFFFFFFu, word(0), "x"),
       DUMP_HEAD + "User1     : 0\nUser2     : 0\nUser3     : 255\nSignature : -1\n"
                   "Block size: 22\n"
                   "     0     0     0     0   120     0\n"},
      {"BlockOfTotal24", rawBlock(24, concat({word(4), word(5), word(6), word(9)})),
       DUMP_HEAD + "User1     : 4\nUser2     : 5\nUser3     : 6\nSignature : 9\n"
                   "Block size: 16\n\n"},
      {"BlockOfExactlyTenBytes",
       rawBlock(34,
                concat({word(0), word(0), word(0), word(0), Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}})),
       DUMP_HEAD + "User1     : 0\nUser2     : 0\nUser3     : 0\nSignature : 0\n"
                   "Block size: 26\n"
                   "     1     2     3     4     5     6     7     8     9    10\n\n"},
      {"Total0", rawBlock(0, {}), FATAL},
      {"Total4", rawBlock(4, {}), FATAL},
      {"Total8", rawBlock(8, {}), FATAL},
      {"Total9", rawBlock(9, Bytes{1}), FATAL},
      {"Total23", rawBlock(23, Bytes(15, 0)), FATAL},
      {"Total2Pow31", rawBlock(0x80000000u, {}), FATAL},
      {"TotalAbove16MiB", rawBlock(16u * 1024 * 1024 + 1, {}), FATAL},
      {"ThreeMessagesInOrder",
       concat({single(1, 1, 0), block(0, 0, 0, 0, word(0), ""), single(2, 2, 0)}),
       "SOCKET_INPUT -> Ch: 1 Val (float): 0.000000 Val (long): 1 Sig: 0\n" + DUMP_HEAD +
           "User1     : 0\nUser2     : 0\nUser3     : 0\nSignature : 0\n"
           "Block size: 21\n"
           "     0     0     0     0     0\n"
           "SOCKET_INPUT -> Ch: 2 Val (float): 0.000000 Val (long): 2 Sig: 0\n"},
      {"NothingAfterAnInvalidSize", concat({rawBlock(8, {}), single(1, 1, 0)}), FATAL},
  };
}

class LogTextTable : public testing::TestWithParam<Row> {};

TEST_P(LogTextTable, WholeStreamGivesTheLogText) {
  // A piece one byte longer than the stream delivers it in a single append.
  EXPECT_EQ(logOf(GetParam().bytes, GetParam().bytes.size() + 1), GetParam().log);
}

TEST_P(LogTextTable, StreamCutIntoSingleBytesGivesTheSameText) {
  EXPECT_EQ(logOf(GetParam().bytes, 1), GetParam().log);
}

TEST_P(LogTextTable, StreamCutIntoOddPiecesGivesTheSameText) {
  EXPECT_EQ(logOf(GetParam().bytes, 5), GetParam().log);
}

INSTANTIATE_TEST_SUITE_P(Messages, LogTextTable, testing::ValuesIn(rows()),
                         [](const testing::TestParamInfo<Row>& row) { return row.param.name; });

// The rows and the count text must come out unchanged while the C locale's decimal point is a
// comma.
TEST(LogTextLocale, NumbersKeepThePointUnderACommaLocale) {
  const CommaLocale comma;
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  // Proves the locale switch reached snprintf, so the comparisons below would catch
  // locale-dependent number formatting.
  ASSERT_STREQ(probe, "1,5") << "the comma locale is not in effect";
  for (const Row& row : rows())
    EXPECT_EQ(logOf(row.bytes, 3), row.log) << row.name;
  EXPECT_EQ(logtext::clientCount(1234), "1234 clients connected");
}

TEST(LogText, StatusAndTitleTexts) {
  EXPECT_EQ(logtext::clientCount(0), "0 clients connected");
  EXPECT_EQ(logtext::clientCount(1), "1 clients connected");
  EXPECT_EQ(logtext::title(3000), "vorlaServer, ver. 1.00 [service: 3000]");
}

TEST(MessageDecoder, IncompleteMessageWaitsForItsLastByte) {
  const Bytes message = single(9, 1, 2);
  MessageDecoder decoder;
  decoder.append(message.data(), message.size() - 1);
  EXPECT_FALSE(decoder.next());
  // The eleven bytes stay buffered rather than being dropped or half-decoded.
  EXPECT_EQ(decoder.buffered(), message.size() - 1);
  decoder.append(&message.back(), 1);
  const auto decoded = decoder.next();
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->single.channel, 9);
  EXPECT_EQ(decoder.buffered(), 0u);
}

TEST(MessageDecoder, InvalidTotalIsReportedBeforeAnyPayloadArrives) {
  MessageDecoder decoder;
  // Only the marker and a total of 2^31 are sent: the header alone is enough for the refusal.
  const Bytes header = rawBlock(0x80000000u, {});
  decoder.append(header.data(), header.size());
  const auto decoded = decoder.next();
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->kind, ReceivedMessage::Kind::InvalidSize);
  EXPECT_TRUE(decoder.failed());
  const Bytes more = single(1, 1, 1);
  decoder.append(more.data(), more.size());
  // Once the decoder has failed, appended bytes are discarded instead of buffered.
  EXPECT_FALSE(decoder.next());
  EXPECT_EQ(decoder.buffered(), 0u);
}

TEST(MessageDecoder, BlockOfTheLargestTotalIsAwaitedNotRefused) {
  MessageDecoder decoder;
  // A total equal to MAX_BLOCK_SIZE is within range, so the decoder waits for the rest instead of
  // failing.
  const Bytes header = rawBlock(MessageDecoder::MAX_BLOCK_SIZE, {});
  decoder.append(header.data(), header.size());
  EXPECT_FALSE(decoder.next());
  EXPECT_FALSE(decoder.failed());
  // Sized so that header plus payload equals the announced total, which completes the block
  // exactly.
  const Bytes payload(MessageDecoder::MAX_BLOCK_SIZE - header.size(), 0);
  decoder.append(payload.data(), payload.size());
  const auto decoded = decoder.next();
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->kind, ReceivedMessage::Kind::Block);
  // payloadSize is the total minus the marker and total words.
  EXPECT_EQ(decoded->block.payloadSize(), MessageDecoder::MAX_BLOCK_SIZE - 8);
}

} // namespace
