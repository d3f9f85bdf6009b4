#include "engine/app/App.h"

#include <cstdio>

namespace pitch {
int runApp(int, char**) {
  std::puts("pitchside: not built yet");
  return 0;
}
}  // namespace pitch
