#pragma once

// Stops the run so that the fuzzer reports the input: an invariant of a
// reader does not hold.
[[noreturn]] void fuzzFailure(const char* what);

#define FUZZ_CHECK(condition)                                                                      \
  do {                                                                                             \
    if (!(condition))                                                                              \
      fuzzFailure(#condition);                                                                     \
  } while (false)
