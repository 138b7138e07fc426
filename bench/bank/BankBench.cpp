// Save and load of a bank of 1,000 snapshots of 100 variables each: prints
// milliseconds and megabytes per second each way, and the file's size.
#include "BasicParser.h"
#include "IntegerNumber.h"
#include "RealNumber.h"
#include "SnapshotBank.h"
#include "StatusValue.h"
#include "TestEnvironment.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int SNAPSHOTS = 1000;
constexpr int VARIABLES = 100;
constexpr int RUNS = 3;

// 40 integers, 40 reals and 20 slider states per snapshot.
std::unique_ptr<Snapshot> makeSnapshot(const std::string& name, int seed) {
  auto snapshot = std::make_unique<Snapshot>(name);
  snapshot->signature(12345);
  for (int i = 0; i < VARIABLES; ++i) {
    const std::string variable = "var" + std::to_string(i);
    const int step = (seed * 31 + i * 7) % 1000;
    if (i % 5 < 2)
      snapshot->elements.push_back(
          std::make_unique<IntegerNumber>(variable, i, -1000, 100000, step * 97));
    else if (i % 5 < 4)
      snapshot->elements.push_back(std::make_unique<RealNumber>(
          variable, i, -1.0f, 1.0f, static_cast<float>(step) / 1001.0f));
    else
      snapshot->elements.push_back(std::make_unique<StatusValue>(
          variable, static_cast<float>(step) / 7.0f, SUBTYPE_SLIDER, static_cast<unsigned>(i + 1)));
  }
  return snapshot;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

} // namespace

int main() {
  const TestEnvironment environment;
  const std::string path = makeTempDir("bank-bench") + "/snapshotBank.txt";

  SnapshotBank bank("12345");
  for (int k = 0; k < SNAPSHOTS; ++k)
    bank.add(makeSnapshot(k == 0 ? "Default" : "Snapshot" + std::to_string(k), k));

  double saveMs = 1e300;
  double loadMs = 1e300;
  for (int run = 0; run < RUNS; ++run) {
    auto start = std::chrono::steady_clock::now();
    {
      std::ofstream out(path);
      bank.serialize(out);
      if (!out)
        throw std::runtime_error("cannot write " + path);
    }
    saveMs = std::min(saveMs, millisecondsSince(start));

    SnapshotBank loaded("12345");
    loaded.add(makeSnapshot("Default", 0));
    start = std::chrono::steady_clock::now();
    const BasicParser parser(path);
    if (!loaded.deserialize(parser, true, false) || loaded.size() != bank.size() ||
        loaded.closeHashCode() != bank.closeHashCode())
      throw std::runtime_error("the loaded bank differs from the saved one");
    loadMs = std::min(loadMs, millisecondsSince(start));
  }

  const auto bytes = static_cast<double>(std::filesystem::file_size(path));
  const double megabytes = bytes / 1e6;
  std::printf("bank of %d snapshots x %d variables, best of %d runs\n", SNAPSHOTS, VARIABLES, RUNS);
  std::printf("file size: %.0f bytes (%.2f MB)\n", bytes, megabytes);
  std::printf("save: %.1f ms, %.1f MB/s\n", saveMs, megabytes / (saveMs / 1000.0));
  std::printf("load: %.1f ms, %.1f MB/s\n", loadMs, megabytes / (loadMs / 1000.0));
  return 0;
}
