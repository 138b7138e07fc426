// The hand-over block parser over any block a second start may send: the
// arguments are the block's own bytes, and the block rebuilt from them parses
// back to the same arguments.
#include "FuzzCheck.h"
#include "HandOver.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* block = reinterpret_cast<const char*>(data);
  const std::vector<std::string> arguments = parseHandOverBlock(block, size);
  // Without a NUL byte no string ends, so there is no argument.
  FUZZ_CHECK(arguments.empty() == (std::memchr(block, '\0', size) == nullptr));

  std::size_t read = 0; // bytes of the block the arguments and their NULs take
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    FUZZ_CHECK(i == 0 || !argument.empty());
    FUZZ_CHECK(argument.find('\0') == std::string::npos);
    FUZZ_CHECK(read + argument.size() < size);
    FUZZ_CHECK(argument.compare(0, std::string::npos, block + read, argument.size()) == 0);
    FUZZ_CHECK(block[read + argument.size()] == '\0');
    read += argument.size() + 1;
  }
  if (arguments.empty())
    return 0;
  // The list ends at an empty argument or where no further string ends.
  FUZZ_CHECK((read < size && block[read] == '\0') ||
             std::memchr(block + read, '\0', size - read) == nullptr);

  const auto rebuilt = buildHandOverBlock(arguments);
  FUZZ_CHECK(rebuilt.has_value() == (read + 1 <= HANDOVER_BLOCK_MAX));
  if (rebuilt) {
    FUZZ_CHECK(rebuilt->size() == read + 1);
    FUZZ_CHECK(rebuilt->compare(0, read, block, read) == 0);
    FUZZ_CHECK(parseHandOverBlock(rebuilt->data(), rebuilt->size()) == arguments);
  }
  return 0;
}
