// Cost of one physics step of a football match: a dynamic ball, kinematic outfield capsules
// moved a little every step, 2 keepers with a dive volume each, 10 pitch triggers, the ground and
// the boards, on the match scene's layers (volumes that react to the ball see only the ball,
// players never meet the grass). Run with 22, 44, 88 and 176 players; reported as time per step
// and per player, broadphase pairs, trigger tests that needed the general distance query,
// contact callbacks per step and heap allocations per step, Bullet's included (about 0 once running: only a
// new largest number of touching pairs makes a buffer grow).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "tests/support/CountingAllocator.h"

using namespace pitch;

namespace {

constexpr float kDt = 0.02f;

struct Listener : Component {
  long* calls = nullptr;
  void onCollisionEnter(const Collision&) override { ++*calls; }
  void onCollisionStay(const Collision&) override { ++*calls; }
  void onCollisionExit(const Collision&) override { ++*calls; }
  void onTriggerEnter(Collider*) override { ++*calls; }
  void onTriggerStay(Collider*) override { ++*calls; }
  void onTriggerExit(Collider*) override { ++*calls; }
};

struct Pitch {
  World w;
  PhysicsWorld physics;
  std::vector<Transform*> players;
  std::vector<Vec3> homes;
  Rigidbody* ball = nullptr;
  long calls = 0;
  int tick = 0;

  GameObject* box(const char* name, Vec3 pos, Vec3 size, bool trigger, int layer = 0) {
    GameObject* go = w.createObject(name);
    go->setLayer(layer);
    go->transform()->setPosition(pos);
    auto* b = go->addComponent<BoxCollider>();
    b->setSize(size);
    b->setTrigger(trigger);
    go->addComponent<Listener>()->calls = &calls;
    return go;
  }

  GameObject* figure(const char* name, Vec3 pos) {
    GameObject* go = w.createObject(name);
    go->setLayer(kPlayers);
    go->transform()->setPosition(pos);
    auto* cap = go->addComponent<CapsuleCollider>();
    cap->setRadius(0.4f);
    cap->setHeight(1.8f);
    cap->setCenter({0, 0.9f, 0});
    go->addComponent<Rigidbody>()->setKinematic(true);
    go->addComponent<Listener>()->calls = &calls;
    players.push_back(go->transform());
    homes.push_back(pos);
    return go;
  }

  static constexpr int kBall = 8, kBallVolumes = 9, kPlayers = 10, kGround = 11;

  explicit Pitch(int figures = 22) {
    w.clock().fixedDeltaTime = kDt;
    w.addSystem(&physics);
    LayerMatrix layers;
    for (int other = 0; other < 32; ++other) layers.set(kBallVolumes, other, other == kBall);
    layers.set(kPlayers, kGround, false);
    physics.setLayerMatrix(layers);
    box("Ground", {0, -0.5f, 0}, {110, 1, 72}, false, kGround);
    box("BoardN", {0, 0.5f, 36}, {110, 1, 0.3f}, false);
    box("BoardS", {0, 0.5f, -36}, {110, 1, 0.3f}, false);
    box("BoardE", {55, 0.5f, 0}, {0.3f, 1, 72}, false);
    box("BoardW", {-55, 0.5f, 0}, {0.3f, 1, 72}, false);
    box("TouchN", {0, 1, 34.5f}, {105, 2, 1}, true);
    box("TouchS", {0, 1, -34.5f}, {105, 2, 1}, true);
    box("GoalLineEN", {53, 1, 19}, {1, 2, 30}, true);
    box("GoalLineES", {53, 1, -19}, {1, 2, 30}, true);
    box("GoalLineWN", {-53, 1, 19}, {1, 2, 30}, true);
    box("GoalLineWS", {-53, 1, -19}, {1, 2, 30}, true);
    box("GoalE", {53.5f, 1.2f, 0}, {2, 2.4f, 7.3f}, true, kBallVolumes);
    box("GoalW", {-53.5f, 1.2f, 0}, {2, 2.4f, 7.3f}, true, kBallVolumes);
    box("AreaE", {44, 1, 0}, {16.5f, 2, 40}, true);
    box("AreaW", {-44, 1, 0}, {16.5f, 2, 40}, true);
    // Outfield players in rows across each half, 4.5 apart, their capsules 5 cm above the grass.
    const int perSide = (figures - 2) / 2;
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i < perSide; ++i) {
        const float x = (side ? 1.0f : -1.0f) * (6.0f + 4.0f * static_cast<float>(i % 10));
        figure("Player", {x, 0.05f, -20 + 4.5f * static_cast<float>((i / 10) % 9) + static_cast<float>(i / 90)});
      }
    for (float x : {-51.0f, 51.0f}) {
      GameObject* keeper = figure("Keeper", {x, 0, 0});
      GameObject* dive = w.createObject("DiveZone", keeper->transform());
      dive->transform()->setLocalPosition({0, 1, 2});
      dive->setLayer(kBallVolumes);
      auto* zone = dive->addComponent<BoxCollider>();
      zone->setSize({8, 2, 4});
      zone->setTrigger(true);
      dive->addComponent<Listener>()->calls = &calls;
    }
    GameObject* b = w.createObject("Ball");
    b->setLayer(kBall);
    b->transform()->setPosition({0, 0.25f, 0});
    b->addComponent<SphereCollider>()->setRadius(0.25f);
    ball = b->addComponent<Rigidbody>();
    ball->setMass(0.45f);
    ball->setDrag(0.1f);
    ball->setAngularDrag(0.5f);
    b->addComponent<Listener>()->calls = &calls;
    // Long enough for the wandering ball to have met every pairing Bullet sizes its buffers for.
    for (int i = 0; i < 1500; ++i) step();
  }

  // Each player jogs on a small circle around his spot; the ball is kicked now and then.
  void step() {
    const float t = static_cast<float>(tick++) * kDt;
    for (size_t i = 0; i < players.size(); ++i) {
      const float a = t * 1.5f + static_cast<float>(i);
      players[i]->setPosition(homes[i] + Vec3{2.5f * std::cos(a), 0, 2.5f * std::sin(a)});
    }
    if (tick % 150 == 0) {
      const float a = static_cast<float>(tick) * 0.37f;
      ball->setVelocity({14 * std::cos(a), 2, 9 * std::sin(a)});
    }
    physics.fixedStep(w, kDt);
  }
};

void BM_PhysicsStepFootballPitch(benchmark::State& state) {
  const int figures = static_cast<int>(state.range(0));
  Pitch pitch(figures);
  pitch.calls = 0;
  const uint64_t queries = pitch.physics.distanceQueryCount();
  const long allocations = testsupport::allocationsCounted();
  for (auto _ : state) pitch.step();
  const double steps = static_cast<double>(state.iterations());
  // Seconds per step and per player, printed with their SI prefixes (so "60us").
  state.counters["per_step"] = benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["per_player"] =
      benchmark::Counter(steps * figures, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["pairs"] = static_cast<double>(pitch.physics.pairCount());
  state.counters["distance_queries_per_step"] =
      static_cast<double>(pitch.physics.distanceQueryCount() - queries) / steps;
  state.counters["callbacks_per_step"] = static_cast<double>(pitch.calls) / steps;
  state.counters["allocs_per_step"] = static_cast<double>(testsupport::allocationsCounted() - allocations) / steps;
}
BENCHMARK(BM_PhysicsStepFootballPitch)->Arg(22)->Arg(44)->Arg(88)->Arg(176);

// A touch ray from above the pitch, as the touch projector casts one per finger per frame.
void BM_PhysicsRaycastOnPitch(benchmark::State& state) {
  Pitch pitch;
  int i = 0;
  RaycastHit hit;
  for (auto _ : state) {
    const float x = static_cast<float>(i++ % 100) - 50;
    benchmark::DoNotOptimize(pitch.physics.raycast({x, 30, -40}, {0, -30, 40 + x * 0.2f}, hit));
  }
  state.counters["per_ray"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsRaycastOnPitch);

}  // namespace
