// Cost of touch projection in a frame: ten fingers held on 3D objects, seen by two cameras (the
// scene's and an overlay's), over 200 colliders of which half carry a touch relay. Each camera's
// projector casts one ray per finger. Reported per frame of both projectors, with the heap
// allocations per frame, which must be 0 once the fingers are down. The physics is brought up to
// date once a frame, for both cameras.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "kit/MouseMessageRelay.h"
#include "kit/TouchProjector.h"
#include "tests/support/CountingAllocator.h"

using namespace pitch;

namespace {

struct TouchScene {
  World world;
  InputSystem input;
  PhysicsWorld physics;
  std::vector<kit::TouchProjector*> projectors;
  int events = 0;

  TouchScene() {
    resetProcessState();
    log::setEcho(false);
    Screen::setSize(1280, 720);
    world.addSystem(&input);
    world.addSystem(&physics);
    // A 20 x 10 wall of boxes two units apart, 20 units in front of both cameras.
    std::vector<GameObject*> relays;
    for (int row = 0; row < 10; ++row)
      for (int col = 0; col < 20; ++col) {
        GameObject* go = world.createObject("Box");
        go->transform()->setPosition({static_cast<float>(col - 10) * 2 + 1, static_cast<float>(row - 5) * 2 + 1, 20});
        go->addComponent<BoxCollider>()->setSize({1.6f, 1.6f, 1});
        if ((row + col) % 2 == 0) {
          auto* relay = go->addComponent<kit::MouseMessageRelay>();
          relay->OnOver.add([this](kit::MouseMessageRelay*) { ++events; });
          relays.push_back(go);
        }
      }
    for (int c = 0; c < 2; ++c) {
      GameObject* cam = world.createObject(c == 0 ? "Main Camera" : "Overlay Camera");
      cam->transform()->setPosition({0, 0, c == 0 ? -2.0f : 0.0f});
      cam->addComponent<Camera>()->fieldOfView = 60;
    }
    world.frame(1.0 / 60);  // the relays start and equip both cameras
    // Ten fingers, each on a relay.
    for (int f = 0; f < 10; ++f) {
      Vec2 at;
      kit::TouchProjector::screenPointOf(relays[static_cast<size_t>(f * 9)], at);
      input::pushTouchDown(f, at);
    }
    world.frame(1.0 / 60);
    world.frame(1.0 / 60);  // held still from here on
    std::vector<Camera*> cams;
    Camera::allCameras(cams);
    for (Camera* c : cams) projectors.push_back(c->getComponent<kit::TouchProjector>());
  }
};

void BM_TouchProjectionTenFingersTwoCameras(benchmark::State& state) {
  TouchScene s;
  for (kit::TouchProjector* p : s.projectors)
    if (!p) state.SkipWithError("a camera has no projector");
  const long before = testsupport::allocationsCounted();
  for (auto _ : state) {
    // Every pass is a new frame for the physics (its first projector brings it up to date), but
    // without the rest of a frame's work.
    s.physics.syncTransforms();
    for (kit::TouchProjector* p : s.projectors) p->update();
  }
  const long allocations = testsupport::allocationsCounted() - before;
  state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["overs_per_frame"] =
      static_cast<double>(s.events) / static_cast<double>(state.iterations() + 2);  // fingers on a relay, both cameras
}
BENCHMARK(BM_TouchProjectionTenFingersTwoCameras)->Unit(benchmark::kMicrosecond);

}  // namespace
