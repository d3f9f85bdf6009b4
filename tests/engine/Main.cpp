// The engine tests run on the engine's own modules, registered once as the program does.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/RegisterTypes.h"
#include "engine/core/TypeInfo.h"
#include "tests/support/ScratchHome.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // The source tree's content, wherever the build folder is; the programs a test starts inherit it.
  ::setenv("PITCHSIDE_ASSETS", PITCHSIDE_ASSETS, 1);
  testsupport::useScratchHome();
  pitch::registerEngine(pitch::registry());
  return RUN_ALL_TESTS();
}
