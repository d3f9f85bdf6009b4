// What lives for the whole process (the class-wide fields that cross scene loads) comes back to
// its start with one resetProcessState(), whatever a test or a run left in it.
#include <gtest/gtest.h>

#include "engine/core/TypeInfo.h"

TEST(ProcessState, OneResetPutsEveryRegisteredClassWideFieldBack) {
  pitch::resetProcessState();
  const auto& fields = pitch::registry().classWideFields();
  ASSERT_GE(fields.size(), 50u) << "the modules register their class-wide fields";
  for (const auto& f : fields) {
    ASSERT_TRUE(f.atStart()) << f.name << " is not at its start after a reset";
    f.dirty();
    // Otherwise the check below would prove nothing for it.
    EXPECT_FALSE(f.atStart()) << f.name << " did not change when dirtied";
  }
  pitch::resetProcessState();
  for (const auto& f : fields) EXPECT_TRUE(f.atStart()) << f.name << " survived the reset";
}
