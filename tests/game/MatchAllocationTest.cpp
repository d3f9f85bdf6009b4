// A steady frame of a whole match must not touch the heap: phones pay for it in stutter and
// battery. Frames with an event (a log line, a change of the match state or score, objects
// coming or going, a routine started) and the frame after one may allocate; every other frame of
// a match played by the autopilot to its end must not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/MatchScene.h"
#include "tests/support/CountingAllocator.h"

using matchtest::MatchScene;

TEST(MatchAllocations, SteadyFramesOfAWholeMatchAllocateNothing) {
  for (uint64_t seed : {7u, 3u}) {
    SCOPED_TRACE(seed);
    MatchScene m(seed, true);
    ASSERT_TRUE(m.loaded());
    football::CoreGame* core = m.core();
    pitch::World& w = m.world();
    int steady = 0, events = 0;
    std::vector<std::string> allocating;
    bool eventBefore = true;
    double afterWhistle = -1;
    for (int f = 0; f < 30 * 150 && afterWhistle < 9; ++f) {
      const size_t lines = pitch::log::lines().size();
      const auto state = core->GetState();
      const int score = core->score_local + core->score_visiting;
      const uint64_t structure = w.structureVersion();
      const size_t routines = w.routineCount();
      testsupport::resetAllocationCount();
      testsupport::countAllocations(true);
      m.frames(1);
      testsupport::countAllocations(false);
      const long allocated = testsupport::allocationsCounted();
      const bool event = pitch::log::lines().size() != lines || core->GetState() != state ||
                         core->score_local + core->score_visiting != score || w.structureVersion() != structure ||
                         w.routineCount() != routines;
      if (!event && !eventBefore) {
        ++steady;
        if (allocated > 0) allocating.push_back("frame " + std::to_string(f) + ": " + std::to_string(allocated));
      } else {
        ++events;
      }
      eventBefore = event;
      if (core->end && afterWhistle < 0) afterWhistle = 0;
      if (afterWhistle >= 0) afterWhistle += m.frameSeconds();
    }
    EXPECT_TRUE(core->end) << "the match reached its whistle";
    EXPECT_GT(steady, 2000) << "most of a match is steady";
    EXPECT_GT(events, 0);
    EXPECT_TRUE(allocating.empty()) << allocating.size() << " steady frames allocated, first "
                                    << (allocating.empty() ? "" : allocating.front());
  }
}
