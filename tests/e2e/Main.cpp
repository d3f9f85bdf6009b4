// The end-to-end tests start the real program, which finds the source tree's content through the
// environment wherever the build folder is.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/ScratchHome.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  ::setenv("PITCHSIDE_ASSETS", PITCHSIDE_ASSETS, 1);
  testsupport::useScratchHome();
  return RUN_ALL_TESTS();
}
