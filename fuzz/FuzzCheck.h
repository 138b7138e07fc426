#pragma once

#include <string>

// Stops the run so that the fuzzer reports the input: an invariant of a
// reader does not hold.
[[noreturn]] void fuzzFailure(const char* what);

#define FUZZ_CHECK(condition)                                                                      \
  do {                                                                                             \
    if (!(condition))                                                                              \
      fuzzFailure(#condition);                                                                     \
  } while (false)

// A private folder for a target's files, memory-backed where there is such a
// folder; empty when none can be made.
std::string makeFuzzFolder(const std::string& name);
