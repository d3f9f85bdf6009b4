// The engine tests run on the engine's own modules, registered once as the program does.
#include <gtest/gtest.h>

#include "engine/app/RegisterTypes.h"
#include "engine/core/TypeInfo.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  pitch::registerEngine(pitch::registry());
  return RUN_ALL_TESTS();
}
