// A steady frame must not touch the heap: phones pay for it in stutter and battery.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/TestTypes.h"

using namespace pitch;

namespace {
// Runs fifty named objects and a child of each, all ticking, looking up a peer by name and sending
// messages, then counts heap allocations over 300 frames. The named ones also run a routine and a
// repeating call. Registration comes before the objects are built, and thirty uncounted frames
// pass before the counter starts.
struct Busy : Component {
  int ticks = 0, fixed = 0, late = 0, invoked = 0;
  bool flip = false;
  void update() override {
    ++ticks;
    transform()->setLocalPosition(transform()->localPosition() + Vec3{0.01f, 0, 0});
    if (GameObject* peer = world().find("Busy 3")) flip = !flip && peer->activeSelf();
    if (ticks % 7 == 0) gameObject()->sendMessage("poke", 3);
  }
  void fixedUpdate() override { ++fixed; }
  void lateUpdate() override { ++late; }
  void poke(int v) { invoked += v; }
  void tick() { ++invoked; }
  Routine pulse() {
    for (;;) {
      // The loop never returns, so the coroutine is created once during setup and the counted
      // frames just suspend and resume it.
      co_await WaitSeconds{0.05f};
      co_await nextFrame();
      co_await WaitUntil([this] { return ticks % 2 == 0; });
    }
  }
};
}  // namespace

static void registerBusy() {
  testsupport::registerOnce<Busy>("Busy", [](auto& t) {
    t.handler("poke", &Busy::poke);
    t.handler("tick", &Busy::tick);
  });
}

TEST(Allocation, SteadyFramesAllocateNothing) {
  registerBusy();
  World w;
  for (int i = 0; i < 50; ++i) {
    GameObject* go = w.createObject("Busy " + std::to_string(i));
    Busy* b = go->addComponent<Busy>();
    w.createObject("child", go->transform())->addComponent<Busy>();
    b->startRoutine(b->pulse());
    b->invokeRepeating("tick", 0.1f, 0.1f);
  }
  for (int i = 0; i < 30; ++i) w.frame(1.0 / 60);  // warm up: buffers reach their size
  testsupport::resetAllocationCount();
  testsupport::countAllocations(true);
  for (int i = 0; i < 300; ++i) w.frame(1.0 / 60);
  testsupport::countAllocations(false);
  EXPECT_EQ(testsupport::allocationsCounted(), 0);
  // Shows the objects were busy: at one update a frame, 330 frames send 47 pokes of 3 each, far
  // above 20.
  EXPECT_GT(w.find("Busy 0")->getComponent<Busy>()->invoked, 20);
}
