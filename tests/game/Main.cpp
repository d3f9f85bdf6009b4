// The game tests run on every module of the program, registered once as the program does.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Modules.h"
#include "engine/core/TypeInfo.h"
#include "tests/support/ScratchHome.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // The source tree's content, wherever the build folder is.
  ::setenv("PITCHSIDE_ASSETS", PITCHSIDE_ASSETS, 1);
  testsupport::useScratchHome();
  // Scenes show their texts in the device's language; the tests read the English ones whatever
  // the machine they run on is set to (the translation tests set their own).
  for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) ::unsetenv(v);
  ::setenv("LANG", "C.UTF-8", 1);
  registerModules(pitch::registry());
  return RUN_ALL_TESTS();
}
