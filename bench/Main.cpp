// The benchmarks run on every module of the program, registered once as the program does.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/Modules.h"
#include "engine/core/TypeInfo.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/ScratchHome.h"

int main(int argc, char** argv) {
  // The source tree's content, wherever the build folder is.
  ::setenv("PITCHSIDE_ASSETS", PITCHSIDE_ASSETS, 1);
  testsupport::useScratchHome();
  registerModules(pitch::registry());
  // Every benchmark that reports allocations reads the count before and after its work.
  testsupport::countAllocations(true);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
