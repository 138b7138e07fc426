// Save and load of a bank of 1,000 snapshots of 100 variables each, each
// beside a baseline measured in the same run on the same bytes:
// - load (reading, indexing and building the bank) beside inih parsing the
//   same file, and beside a line-by-line INI scan in the manner of a small C
//   INI reader (fgets, strip, one handler call per key); both handlers only
//   measure what they are given;
// - save (formatting and one write, into the room of the last save's text and
//   into a new string) beside a plain write() of the same bytes, and the safe
//   replacement (temporary file, fsync, rename) beside a plain
//   write() with fsync;
// - the peak heap a load takes beyond what was in use before it, beside the
//   file's size.
// Each time is the best of a few runs.
#include "AtomicFile.h"
#include "BasicParser.h"
#include "IntegerNumber.h"
#include "RealNumber.h"
#include "SnapshotBank.h"
#include "StatusValue.h"
#include "TestEnvironment.h"

#include <fcntl.h>
#include <ini.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

namespace {

// The heap is counted only while g_counting is set, so that the timed runs
// pay nothing for it.
bool g_counting = false;
size_t g_heapInUse = 0;
size_t g_heapPeak = 0;

void* counted(size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (!block)
    throw std::bad_alloc();
  if (g_counting) {
    g_heapInUse += malloc_usable_size(block);
    g_heapPeak = std::max(g_heapPeak, g_heapInUse);
  }
  return block;
}

void uncounted(void* block) {
  if (block && g_counting)
    g_heapInUse -= std::min(g_heapInUse, malloc_usable_size(block));
  std::free(block);
}

} // namespace

void* operator new(size_t size) { return counted(size); }
void* operator new[](size_t size) { return counted(size); }
void operator delete(void* block) noexcept { uncounted(block); }
void operator delete[](void* block) noexcept { uncounted(block); }
void operator delete(void* block, size_t) noexcept { uncounted(block); }
void operator delete[](void* block, size_t) noexcept { uncounted(block); }

namespace {

constexpr int SNAPSHOTS = 1000;
constexpr int VARIABLES = 100;
constexpr int RUNS = 5;

using Clock = std::chrono::steady_clock;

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

// The best time of RUNS runs of work, in milliseconds.
double bestMs(const std::function<void()>& work) {
  double best = 1e300;
  for (int run = 0; run < RUNS; ++run) {
    const auto start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return best;
}

void writeFile(const std::string& path, const std::string& bytes, bool sync) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      (sync && ::fsync(fd) != 0) || ::close(fd) != 0)
    throw std::runtime_error("cannot write " + path);
}

char* skipBlanks(char* s) {
  while (*s == ' ' || *s == '\t' || *s == '\r' || *s == '\n')
    ++s;
  return s;
}

char* stripEnd(char* s) {
  char* end = s + std::strlen(s);
  while (end > s && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r' || end[-1] == '\n'))
    --end;
  *end = '\0';
  return s;
}

// The baseline reader: section headings and name = value pairs, line by line.
size_t iniScan(const std::string& path) {
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file)
    throw std::runtime_error("cannot read " + path);
  char line[512];
  char section[128] = "";
  size_t handled = 0;
  const auto handler = [&handled](const char* sectionName, const char* name, const char* value) {
    handled += std::strlen(sectionName) + std::strlen(name) + std::strlen(value);
  };
  while (std::fgets(line, sizeof line, file.get())) {
    char* start = skipBlanks(stripEnd(line));
    if (*start == '#' || *start == ';' || *start == '\0')
      continue;
    if (*start == '[') {
      if (char* end = std::strchr(start + 1, ']')) {
        *end = '\0';
        std::snprintf(section, sizeof section, "%s", start + 1);
      }
    } else if (char* equals = std::strchr(start, '=')) {
      *equals = '\0';
      handler(section, stripEnd(start), skipBlanks(equals + 1));
    }
  }
  return handled;
}

int countInih(void* user, const char* section, const char* name, const char* value) {
  *static_cast<size_t*>(user) += std::strlen(section) + std::strlen(name) + std::strlen(value);
  return 1;
}

// The same file through inih.
size_t inihParse(const std::string& path) {
  size_t handled = 0;
  if (ini_parse(path.c_str(), &countInih, &handled) != 0)
    throw std::runtime_error("inih refused " + path);
  return handled;
}

void loadInto(SnapshotBank& loaded, const std::string& path) {
  const BasicParser parser(path);
  if (!loaded.deserialize(parser, true, false))
    throw std::runtime_error("the bank was adapted");
}

std::unique_ptr<SnapshotBank> freshBank() {
  auto loaded = std::make_unique<SnapshotBank>("12345");
  loaded->add(makeSnapshot("Default", 0));
  return loaded;
}

} // namespace

int main() {
  try {
    const TestEnvironment environment;
    const std::string folder = makeTempDir("bank-bench");
    const std::string path = folder + "/snapshotBank.txt";
    const std::string plainPath = folder + "/plain.txt";

    SnapshotBank bank("12345");
    for (int k = 0; k < SNAPSHOTS; ++k)
      bank.add(makeSnapshot(k == 0 ? "Default" : "Snapshot" + std::to_string(k), k));
    const std::string bytes = bank.serialized();
    const double megabytes = static_cast<double>(bytes.size()) / 1e6;

    const double formatMs = bestMs([&] {
      if (bank.serialized().size() != bytes.size())
        throw std::runtime_error("the text changed");
    });
    // The panel keeps its text's room from one save to the next.
    std::string text;
    const double reusedFormatMs = bestMs([&] { bank.serialize(text); });
    if (text != bytes)
      throw std::runtime_error("the text changed");
    const double saveMs = bestMs([&] { writeFile(path, bank.serialized(), false); });
    const double reusedSaveMs = bestMs([&] {
      bank.serialize(text);
      writeFile(path, text, false);
    });
    const double plainMs = bestMs([&] { writeFile(plainPath, bytes, false); });
    const double safeMs = bestMs([&] {
      bank.serialize(text);
      if (!writeFileAtomically(path, text))
        throw std::runtime_error("cannot replace " + path);
    });
    const double plainSyncMs = bestMs([&] { writeFile(plainPath, bytes, true); });

    std::unique_ptr<SnapshotBank> loaded;
    const double loadMs = bestMs([&] {
      loaded = freshBank();
      loadInto(*loaded, path);
    });
    if (loaded->size() != bank.size() || loaded->serialized() != bytes)
      throw std::runtime_error("the loaded bank differs from the saved one");
    size_t scanned = 0;
    const double scanMs = bestMs([&] { scanned = iniScan(path); });
    size_t parsed = 0;
    const double inihMs = bestMs([&] { parsed = inihParse(path); });
    if (scanned == 0 || parsed != scanned)
      throw std::runtime_error("the scan and inih found different keys");

    loaded = freshBank();
    g_heapInUse = 0;
    g_heapPeak = 0;
    g_counting = true;
    loadInto(*loaded, path);
    g_counting = false;
    const double peakMb = static_cast<double>(g_heapPeak) / 1e6;
    loaded.reset();

    std::printf("bank of %d snapshots x %d variables, %zu bytes (%.2f MB), best of %d runs\n",
                SNAPSHOTS, VARIABLES, bytes.size(), megabytes, RUNS);
    std::printf("load: %.1f ms, %.2f ms/MB\n", loadMs, loadMs / megabytes);
    std::printf(
        "      inih parsing the same file: %.1f ms, %.2f ms/MB; ratio %.2f (goal: at most 1.5)\n",
        inihMs, inihMs / megabytes, loadMs / inihMs);
    std::printf("      line-by-line INI scan of the same file: %.1f ms, %.2f ms/MB; "
                "ratio %.2f\n",
                scanMs, scanMs / megabytes, loadMs / scanMs);
    std::printf("save into the room of the last save's text, as the panel does: %.1f ms "
                "(formatting alone %.1f ms)\n",
                reusedSaveMs, reusedFormatMs);
    std::printf("      plain write() of the same bytes: %.1f ms; ratio %.2f (goal: at most 2)\n",
                plainMs, reusedSaveMs / plainMs);
    std::printf("save into a new string: %.1f ms (formatting alone %.1f ms); ratio %.2f\n", saveMs,
                formatMs, saveMs / plainMs);
    std::printf("save through the safe replacement (fsync, rename): %.1f ms\n", safeMs);
    std::printf("      plain write() with fsync: %.1f ms; ratio %.2f\n", plainSyncMs,
                safeMs / plainSyncMs);
    std::printf("peak extra heap of a load: %.1f MB, %.2f x the file (goal: at most 3)\n", peakMb,
                peakMb / megabytes);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bank_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
