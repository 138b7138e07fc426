/*
 * Stops a fuzz run when an invariant breaks, and makes a private temporary folder for a target's
 * files.
 */
#include "FuzzCheck.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

void fuzzFailure(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

std::string makeFuzzFolder(const std::string& name) {
  const char* folder = std::getenv("TMPDIR");
  std::string pattern = std::string(folder ? folder : "/dev/shm") + "/vorla-" + name + "-XXXXXX";
  // mkdtemp fills in the XXXXXX in place; if that fails, /tmp is tried once, and a second failure
  // gives an empty string.
  if (mkdtemp(pattern.data()))
    return pattern;
  pattern = "/tmp/vorla-" + name + "-XXXXXX";
  return mkdtemp(pattern.data()) ? pattern : std::string();
}
