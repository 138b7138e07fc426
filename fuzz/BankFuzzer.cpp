// The bank reader over any file, in its three modes (load, merge, import):
// a refused file leaves the bank as it was, and a bank read from a file saves
// to a file that reads back into the same bank.
#include "BasicParser.h"
#include "FuzzCheck.h"
#include "IntegerNumber.h"
#include "RealNumber.h"
#include "Snapshot.h"
#include "SnapshotBank.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

std::string g_path; // the file each input is written to

void writeBankFile(const std::string& text) {
  std::ofstream out(g_path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string serialized(const SnapshotBank& bank) {
  std::ostringstream text;
  bank.serialize(text);
  return text.str();
}

// The bank of a running document: bank 12345 with its Default state.
std::unique_ptr<SnapshotBank> runningBank() {
  auto bank = std::make_unique<SnapshotBank>("12345");
  auto first = std::make_unique<Snapshot>("Default");
  first->signature(12345);
  first->elements.push_back(std::make_unique<RealNumber>("gain", 3, 0.0f, 1.0f, 0.5f));
  first->elements.push_back(std::make_unique<IntegerNumber>("voices", 4, 1, 16, 8));
  bank->add(std::move(first));
  return bank;
}

std::optional<unsigned> masterSliders(const std::string& statusName) {
  static const std::map<std::string, unsigned> sliders = {{"gain_mastergui", 1},
                                                          {"voices_mastergui", 2}};
  const auto found = sliders.find(statusName);
  if (found == sliders.end())
    return std::nullopt;
  return found->second;
}

void readInMode(const BasicParser& parser, bool full, bool master) {
  const auto bank = runningBank();
  const std::string before = serialized(*bank);
  try {
    bank->deserialize(parser, full, master, masterSliders);
  } catch (const std::runtime_error&) {
    FUZZ_CHECK(serialized(*bank) == before);
    return;
  }
  const std::string saved = serialized(*bank);
  writeBankFile(saved);
  SnapshotBank reloaded(bank->name);
  try {
    reloaded.deserialize(BasicParser(g_path), true, false);
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "%s\n", error.what());
    fuzzFailure("a saved bank reads back");
  }
  FUZZ_CHECK(serialized(reloaded) == saved);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The file is written per input.
  const std::string folder = makeFuzzFolder("bank-fuzz");
  if (folder.empty())
    return 1;
  g_path = folder + "/bank.txt";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  writeBankFile(std::string(reinterpret_cast<const char*>(data), size));
  const BasicParser parser(g_path);
  readInMode(parser, true, false);  // Load
  readInMode(parser, false, false); // Merge
  readInMode(parser, true, true);   // Import
  return 0;
}
