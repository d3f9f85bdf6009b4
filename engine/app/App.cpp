#include "engine/app/App.h"

#include <cstdio>

#include "engine/app/Options.h"
#include "engine/core/Log.h"

namespace pitch {

// Stands in until a window backend is linked; the real one replaces it at link time.
__attribute__((weak)) int runWindowed(const Options& options) {
  log::warning("the window is not built into this binary yet; running the first scene headless");
  Options headless = options;
  headless.headless = true;
  return runHeadless(headless);
}

int runApp(int argc, char** argv) {
  Options options;
  const std::string error = parseOptions(argc, argv, options);
  if (!error.empty()) {
    std::fprintf(stderr, "pitchside: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  return options.headless ? runHeadless(options) : runWindowed(options);
}

}  // namespace pitch
