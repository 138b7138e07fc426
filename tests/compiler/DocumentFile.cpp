/*
 * Saves a test document in a fresh temporary folder and returns its path.
 */
#include "DocumentFile.h"

#include "TestEnvironment.h"

#include <fstream>

std::string writeDocument(const std::string& text) {
  const std::string path = makeTempDir("document") + "/document.tmc";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}
