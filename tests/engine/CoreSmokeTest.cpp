/*
 * Checks that a World finds a created object by name and returns the same pointer.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace pitch;

TEST(CoreSmoke, CreatesObjects) {
  World w;
  GameObject* a = w.createObject("a");
  EXPECT_EQ(w.find("a"), a);
}
