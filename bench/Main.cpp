// The benchmarks run on every module of the program, registered once as the program does.
#include <benchmark/benchmark.h>

#include "app/Modules.h"
#include "engine/core/TypeInfo.h"

int main(int argc, char** argv) {
  registerModules(pitch::registry());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
