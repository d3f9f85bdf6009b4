// The game tests run on every module of the program, registered once as the program does.
#include <gtest/gtest.h>

#include "app/Modules.h"
#include "engine/core/TypeInfo.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  registerModules(pitch::registry());
  return RUN_ALL_TESTS();
}
