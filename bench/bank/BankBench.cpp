// Save and load of a bank of 1,000 snapshots of 100 variables each, each
// beside a baseline measured in the same run on the same bytes:
// - load (reading, indexing and building the bank) beside inih parsing the
//   same file, and beside a line-by-line INI scan in the manner of a small C
//   INI reader (fgets, strip, one handler call per key); both handlers only
//   measure what they are given;
// - save (formatting and one write to a new file) beside a plain write() of
//   the same bytes: formatted in ranges of snapshots side by side and written
//   in one writev(), as the panel's writer does, and on one thread into the
//   room of the last save's text and into a new string; and the panel's whole
//   save (BankFileWriter: ranges, temporary file, fsync, rename) beside a
//   plain write() with fsync;
// - the peak heap a load takes beyond what was in use before it, beside the
//   file's size.
// Each time is the median and the best of a few runs, the pieces of work
// compared with each other taking turns.
#include "BankFileWriter.h"
#include "BasicParser.h"
#include "IntegerNumber.h"
#include "Median.h"
#include "RealNumber.h"
#include "SnapshotBank.h"
#include "StatusValue.h"
#include "TestEnvironment.h"
#include "WorkerThreads.h"

#include <fcntl.h>
#include <ini.h>
#include <malloc.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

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
constexpr int RUNS = 11;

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

// The median and best times of RUNS runs of a piece of work, in milliseconds.
struct Times {
  double median = 0;
  double best = 0;
};

// Runs each piece of work once per round, in turn, so that all of them meet
// the same conditions of the machine; settle runs untimed before each.
std::vector<Times> timeRounds(
    const std::vector<std::function<void()>>& works, const std::function<void()>& settle = [] {}) {
  std::vector<std::vector<double>> runs(works.size());
  for (int round = 0; round < RUNS; ++round)
    for (size_t w = 0; w < works.size(); ++w) {
      settle();
      const auto start = Clock::now();
      works[w]();
      runs[w].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
  std::vector<Times> times;
  for (const auto& each : runs)
    times.push_back(Times{median(each), *std::min_element(each.begin(), each.end())});
  return times;
}

void writeFile(const std::string& path, const std::string& bytes, bool sync) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      (sync && ::fsync(fd) != 0) || ::close(fd) != 0)
    throw std::runtime_error("cannot write " + path);
}

// The pieces in one writev(), in order.
void writePieces(const std::string& path, const std::vector<std::string>& pieces) {
  std::vector<iovec> parts;
  size_t size = 0;
  for (const auto& piece : pieces) {
    parts.push_back(iovec{const_cast<char*>(piece.data()), piece.size()});
    size += piece.size();
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 ||
      ::writev(fd, parts.data(), static_cast<int>(parts.size())) != static_cast<ssize_t>(size) ||
      ::close(fd) != 0)
    throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes what the system still keeps of the file out to the disk, if it exists.
void syncFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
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
    // A timed write without fsync makes a new file, as the safe replacement
    // does; a rewrite would wait for the writing out of what the last one
    // left, at times and not at others. The files go between timed runs.
    int written = 0;
    const auto newFile = [&] { return folder + "/written" + std::to_string(++written) + ".txt"; };
    const auto removeWritten = [&] {
      for (; written > 0; --written)
        std::remove((folder + "/written" + std::to_string(written) + ".txt").c_str());
    };
    // The synced writes replace one file each, written out before each run.
    const std::string syncedPath = folder + "/synced.txt";
    const auto settle = [&] {
      removeWritten();
      syncFile(path);
      syncFile(syncedPath);
    };

    SnapshotBank bank("12345");
    for (int k = 0; k < SNAPSHOTS; ++k)
      bank.add(makeSnapshot(k == 0 ? "Default" : "Snapshot" + std::to_string(k), k));
    const std::string bytes = bank.serialized();
    const double megabytes = static_cast<double>(bytes.size()) / 1e6;

    // The panel keeps its text's room from one save to the next.
    std::string text;
    bank.serialize(text);
    if (text != bytes)
      throw std::runtime_error("the text changed");
    const unsigned ranges = bank.formattingRanges();
    WorkerThreads workers(3); // started once, as the panel's writer keeps its own
    std::vector<std::string> pieces;
    bank.serialize(pieces, ranges, workers);
    if (std::accumulate(pieces.begin(), pieces.end(), std::string()) != bytes)
      throw std::runtime_error("the text in ranges differs");
    const std::vector<Times> save =
        timeRounds({
                       [&] { bank.serialize(text); },
                       [&] { bank.serialize(pieces, ranges, workers); },
                       [&] {
                         bank.serialize(pieces, ranges, workers);
                         writePieces(newFile(), pieces);
                       },
                       [&] {
                         bank.serialize(text);
                         writeFile(newFile(), text, false);
                       },
                       [&] { writeFile(newFile(), bytes, false); },
                       [&] { writeFile(newFile(), bank.serialized(), false); },
                   },
                   settle);
    const Times &format = save[0], &rangesFormat = save[1], &rangesSave = save[2],
                &reusedSave = save[3], &plain = save[4], &freshSave = save[5];
    // Formatting alone in one to four ranges.
    std::vector<std::function<void()>> splits;
    for (unsigned split = 1; split <= 4; ++split)
      splits.emplace_back(
          [&bank, &pieces, &workers, split] { bank.serialize(pieces, split, workers); });
    const std::vector<Times> splitFormat = timeRounds(splits);

    BankFileWriter writer;
    const std::vector<Times> synced =
        timeRounds({
                       [&] {
                         if (!writer.save(bank, path))
                           throw std::runtime_error("cannot replace " + path);
                       },
                       [&] { writeFile(syncedPath, bytes, true); },
                   },
                   settle);
    if (readFile(path) != bytes)
      throw std::runtime_error("the panel's save wrote other bytes");

    std::unique_ptr<SnapshotBank> loaded;
    size_t scanned = 0;
    size_t parsed = 0;
    const std::vector<Times> load = timeRounds({
        [&] {
          loaded = freshBank();
          loadInto(*loaded, path);
        },
        [&] { parsed = inihParse(path); },
        [&] { scanned = iniScan(path); },
    });
    if (loaded->size() != bank.size() || loaded->serialized() != bytes)
      throw std::runtime_error("the loaded bank differs from the saved one");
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

    std::printf("bank of %d snapshots x %d variables, %zu bytes (%.2f MB); "
                "times: median (best) of %d runs\n",
                SNAPSHOTS, VARIABLES, bytes.size(), megabytes, RUNS);
    const Times &ours = load[0], &inih = load[1], &scan = load[2];
    std::printf("load: %.1f (%.1f) ms, %.2f ms/MB\n", ours.median, ours.best,
                ours.median / megabytes);
    std::printf("      inih parsing the same file: %.1f (%.1f) ms, %.2f ms/MB; ratio %.2f (%.2f) "
                "(goal: at most 1.5)\n",
                inih.median, inih.best, inih.median / megabytes, ours.median / inih.median,
                ours.best / inih.best);
    std::printf("      line-by-line INI scan of the same file: %.1f (%.1f) ms; ratio %.2f (%.2f)\n",
                scan.median, scan.best, ours.median / scan.median, ours.best / scan.best);
    std::printf("formatting alone: on one thread %.1f (%.1f) ms; in %u ranges side by side "
                "%.1f (%.1f) ms\n",
                format.median, format.best, ranges, rangesFormat.median, rangesFormat.best);
    std::printf("formatting alone in 1, 2, 3, 4 ranges:");
    for (const Times& each : splitFormat)
      std::printf(" %.1f (%.1f)", each.median, each.best);
    std::printf(" ms\n");
    std::printf("save formatted in %u ranges side by side, one writev(), as the panel's writer "
                "does: %.1f (%.1f) ms\n",
                ranges, rangesSave.median, rangesSave.best);
    std::printf("      plain write() of the same bytes: %.1f (%.1f) ms; ratio %.2f (%.2f) "
                "(goal: at most 2)\n",
                plain.median, plain.best, rangesSave.median / plain.median,
                rangesSave.best / plain.best);
    std::printf("save on one thread into the room of the last save's text: %.1f (%.1f) ms; "
                "ratio %.2f (%.2f)\n",
                reusedSave.median, reusedSave.best, reusedSave.median / plain.median,
                reusedSave.best / plain.best);
    std::printf("save on one thread into a new string: %.1f (%.1f) ms; ratio %.2f (%.2f)\n",
                freshSave.median, freshSave.best, freshSave.median / plain.median,
                freshSave.best / plain.best);
    std::printf("the panel's save (BankFileWriter: %u threads, temporary file, fsync, rename): "
                "%.1f (%.1f) ms\n",
                writer.threadsUsed(), synced[0].median, synced[0].best);
    std::printf("      plain write() with fsync: %.1f (%.1f) ms; ratio %.2f (%.2f)\n",
                synced[1].median, synced[1].best, synced[0].median / synced[1].median,
                synced[0].best / synced[1].best);
    std::printf("peak extra heap of a load: %.1f MB, %.2f x the file (goal: at most 3)\n", peakMb,
                peakMb / megabytes);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bank_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
