// Lexes and parses about 1 MB of generated callback statements, the way a
// control's block is compiled, and reports megabytes per second beside
// `luac5.4 -p` checking about 1 MB of the same statements written in Lua.
#include "TextCompiler.h"

#include "RealNumber.h"
#include "RootVariable.h"
#include "VirtualMachine.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

// This is the process environment, passed unchanged to the spawned luac.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// These statements are cycled to build the input; they use only the names compileSeconds declares:
// gain, level, offset, index, phase and the array v.
const char* const statements[] = {
    "gain = level * 0.75 + offset;\n",
    "v[index + 1] = 2.5 * sin(phase) - cos(phase / 2);\n",
    "while (index < 8) {\n  v[index] = v[index] * 0.5;\n  index = index + 1;\n}\n",
    "if (level >= 0.125) {\n  offset = sqrt(level) - (gain - 1) * -3;\n}\n",
    "phase = tan(phase) / (1 + level * level) != 0;\n",
};

// The same statements in Lua.
const char* const luaStatements[] = {
    "gain = level * 0.75 + offset\n",
    "v[index + 1] = 2.5 * sin(phase) - cos(phase / 2)\n",
    "while index < 8 do\n  v[index] = v[index] * 0.5\n  index = index + 1\nend\n",
    "if level >= 0.125 then\n  offset = sqrt(level) - (gain - 1) * -3\nend\n",
    "phase = tan(phase) / (1 + level * level) ~= 0\n",
};

// The function appends the pieces in turn, wrapping after the last, until the text reaches size,
// so it overshoots by less than one piece. With size 1 << 20 it stops at the first statement that
// takes the text to or past 1,048,576 bytes.
template <std::size_t N> std::string repeatUpTo(size_t size, const char* const (&pieces)[N]) {
  std::string text;
  for (size_t i = 0; text.size() < size; ++i)
    text += pieces[i % N];
  return text;
}

// The best of a few runs of step, in seconds.
double bestSeconds(const std::function<void()>& step) {
  // The start value lies far above any run's time, so the first run always replaces it.
  double best = 1e9;
  for (int run = 0; run < 7; ++run) {
    const auto start = Clock::now();
    step();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

// The variables are declared once on one machine, and only the compile inside bestSeconds is
// timed; count receives the size of the last block compiled.
double compileSeconds(const std::string& text, size_t& count) {
  VirtualMachine machine("bench.tmc", nullptr);
  for (const char* name : {"gain", "level", "offset", "index", "phase"})
    machine.addVar(name, std::make_unique<RealNumber>(name, -1, -1e6f, 1e6f, 0.0f));
  machine.addVar("v", std::make_unique<RootVariable>("v", 9));
  return bestSeconds([&] {
    // A new compiler is made on each run, so each run lexes the text from its start.
    TextCompiler compiler(text);
    count = compiler.block(&machine).size();
  });
}

// Runs `luac5.4 -p path`; false when it cannot run or reports an error.
bool luacParses(const std::string& path) {
  std::string program = "luac5.4";
  std::string option = "-p";
  std::string file = path;
  // posix_spawnp takes a null-terminated array of mutable strings, hence the local copies.
  char* const argv[] = {program.data(), option.data(), file.data(), nullptr};
  pid_t pid = 0;
  // The spawn searches PATH for luac5.4; failing to start counts as not parsed.
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
    return false;
  int status = 0;
  // This is true only when the child exits normally with status 0; a signal or a nonzero exit
  // gives false.
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main() {
  // The closing brace ends the block that compiler.block reads.
  const std::string text = repeatUpTo(1 << 20, statements) + "}";
  size_t count = 0;
  const double seconds = compileSeconds(text, count);
  // Megabytes here are 1 << 20 bytes, the same unit the text was built to.
  const double megabytes = static_cast<double>(text.size()) / (1 << 20);
  std::printf("control language: %zu statements, %.2f MB in %.1f ms: %.2f MB/s\n", count, megabytes,
              seconds * 1e3, megabytes / seconds);

  const std::string lua = repeatUpTo(1 << 20, luaStatements);
  // The process id in the folder name keeps concurrent runs apart.
  const auto folder =
      std::filesystem::temp_directory_path() / ("compiler_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "statements.lua").string();
  std::ofstream(path, std::ios::binary) << lua;
  bool parsed = true;
  // Each timed run includes luac's process start-up. Once a run fails, the && skips luac on later
  // runs and parsed stays false.
  const double luaSeconds = bestSeconds([&] { parsed = parsed && luacParses(path); });
  // The folder is removed before the result is checked, so it is removed on failure too.
  std::filesystem::remove_all(folder);
  if (!parsed) {
    std::printf("luac5.4 -p did not run or refused the Lua text\n");
    return 1;
  }
  const double luaMegabytes = static_cast<double>(lua.size()) / (1 << 20);
  std::printf("luac5.4 -p: %.2f MB in %.1f ms: %.2f MB/s\n", luaMegabytes, luaSeconds * 1e3,
              luaMegabytes / luaSeconds);
  // A ratio above 1 means the control language compiles more megabytes per second than luac
  // checks.
  std::printf("ratio: %.2f\n", (megabytes / seconds) / (luaMegabytes / luaSeconds));
  return 0;
}
