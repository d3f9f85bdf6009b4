#include "engine/app/App.h"

#include <cstdio>

#include "engine/app/Options.h"
#include "engine/render/PictureCache.h"

namespace pitch {

int runApp(int argc, char** argv) {
  Options options;
  const std::string error = parseOptions(argc, argv, options);
  if (!error.empty()) {
    std::fprintf(stderr, "pitchside: %s (see --help)\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  // The program keeps its slower pictures in the user's cache folder, where it has one.
  options.pictureCache = pictures::defaultFolder();
  return options.headless ? runHeadless(options) : runWindowed(options);
}

}  // namespace pitch
