// The monitor's message decoder fed a byte stream in pieces of any size:
// the same messages as from the whole stream at once, each with its log text.
#include "FuzzCheck.h"
#include "LogText.h"
#include "MessageDecoder.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The log text of every message the decoder gives, in order.
void drain(MessageDecoder& decoder, std::vector<std::string>& texts) {
  while (const auto message = decoder.next())
    texts.push_back(logtext::forMessage(*message));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  // The stream first; the piece sizes come from the end of the input.
  const std::vector<unsigned char> stream =
      provider.ConsumeBytes<unsigned char>(provider.ConsumeIntegralInRange<size_t>(0, size));

  MessageDecoder whole;
  whole.append(stream.data(), stream.size());
  std::vector<std::string> expected;
  drain(whole, expected);

  MessageDecoder pieces;
  std::vector<std::string> texts;
  size_t at = 0;
  while (at < stream.size()) {
    const size_t piece = provider.remaining_bytes() > 0
                             ? provider.ConsumeIntegralInRange<size_t>(1, stream.size() - at)
                             : stream.size() - at;
    pieces.append(stream.data() + at, piece);
    at += piece;
    drain(pieces, texts);
  }
  FUZZ_CHECK(texts == expected);
  FUZZ_CHECK(pieces.failed() == whole.failed());
  FUZZ_CHECK(pieces.buffered() == whole.buffered());
  return 0;
}
