// Lexes and parses about 1 MB of generated callback statements, the way a
// control's block is compiled, and reports megabytes per second.
#include "TextCompiler.h"

#include "RealNumber.h"
#include "RootVariable.h"
#include "VirtualMachine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

const char* const statements[] = {
    "gain = level * 0.75 + offset;\n",
    "v[index + 1] = 2.5 * sin(phase) - cos(phase / 2);\n",
    "while (index < 8) {\n  v[index] = v[index] * 0.5;\n  index = index + 1;\n}\n",
    "if (level >= 0.125) {\n  offset = sqrt(level) - (gain - 1) * -3;\n}\n",
    "phase = tan(phase) / (1 + level * level) != 0;\n",
};

std::string document(size_t size) {
  std::string text;
  for (size_t i = 0; text.size() < size; ++i)
    text += statements[i % std::size(statements)];
  return text + "}";
}

void fill(VirtualMachine& machine) {
  for (const char* name : {"gain", "level", "offset", "index", "phase"})
    machine.addVar(name, std::make_unique<RealNumber>(name, -1, -1e6f, 1e6f, 0.0f));
  machine.addVar("v", std::make_unique<RootVariable>("v", 9));
}

void LexAndParseCallbacks(benchmark::State& state) {
  const std::string text = document(1 << 20);
  VirtualMachine machine("bench.tmc", nullptr);
  fill(machine);
  size_t count = 0;
  for (auto _ : state) {
    TextCompiler compiler(text);
    const StatementList list = compiler.block(&machine);
    count = list.size();
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
  state.counters["statements"] = static_cast<double>(count);
}

BENCHMARK(LexAndParseCallbacks)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
