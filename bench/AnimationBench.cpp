// Cost of one animation step for a full match: 22 figures of 21 bones, each playing a looping
// clip with keys on every bone (and, in the second case, cross-fading between two such clips).
// Reported as time per step and heap allocations per step, which must be 0 once running.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/World.h"
#include "tests/support/CountingAllocator.h"

using namespace pitch;

namespace {

// Parent index (-1: the figure) and name of each bone: a biped-like tree of 21 bones.
struct BoneSpec {
  int parent;
  const char* name;
};
constexpr BoneSpec kBones[] = {
    {-1, "Pelvis"},    {0, "Spine"},     {1, "Spine1"},  {2, "Neck"},       {3, "Head"},       {3, "L Clavicle"},
    {5, "L UpperArm"}, {6, "L Forearm"}, {7, "L Hand"},  {3, "R Clavicle"}, {9, "R UpperArm"}, {10, "R Forearm"},
    {11, "R Hand"},    {0, "L Thigh"},   {13, "L Calf"}, {14, "L Foot"},    {15, "L Toe0"},    {0, "R Thigh"},
    {17, "R Calf"},    {18, "R Foot"},   {19, "R Toe0"},
};
constexpr int kFigures = 22;

AnimationClip runClip(float phase) {
  AnimationClip c;
  c.length = 0.8f;
  c.wrapMode = WrapMode::Loop;
  for (const BoneSpec& b : kBones) {
    BoneTrack t;
    t.bone = b.name;
    for (int k = 0; k <= 4; ++k) {
      const float time = c.length * static_cast<float>(k) / 4;
      const float swing = 30 * std::sin(static_cast<float>(k) * kPi / 2 + phase);
      t.rotationTimes.push_back(time);
      t.rotations.push_back(Quat::euler(swing, swing * 0.3f, 0));
    }
    if (b.parent < 0) {
      t.positionTimes = {0, c.length / 2, c.length};
      t.positions = {{0, 0.95f, 0}, {0, 1.0f, 0}, {0, 0.95f, 0}};
    }
    c.bones.push_back(std::move(t));
  }
  return c;
}

struct Match {
  World world;
  AnimationSystem system;
  std::vector<Animation*> figures;

  Match() {
    world.addSystem(&system);
    system.clips().add("bench/run", runClip(0));
    system.clips().add("bench/sprint", runClip(1));
    for (int f = 0; f < kFigures; ++f) {
      GameObject* go = world.createObject("Player");
      std::vector<Transform*> bones;
      for (const BoneSpec& b : kBones)
        bones.push_back(
            world.createObject(b.name, b.parent < 0 ? go->transform() : bones[static_cast<size_t>(b.parent)])
                ->transform());
      auto* a = go->addComponent<Animation>();
      a->clips = {"bench/run", "bench/sprint"};
      a->play("run");
      a->state("run")->time = 0.037f * static_cast<float>(f);  // out of step with each other
      figures.push_back(a);
    }
    for (int i = 0; i < 3; ++i) system.animate(world, 1.0f / 60);  // bones bound, buffers sized
  }
};

void report(benchmark::State& state, long allocations) {
  state.counters["per_step"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["bones_per_step"] = static_cast<double>(kFigures * std::size(kBones));
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_AnimationStep22Figures(benchmark::State& state) {
  Match m;
  const long before = testsupport::allocationsCounted();
  for (auto _ : state) m.system.animate(m.world, 1.0f / 60);
  report(state, testsupport::allocationsCounted() - before);
}
BENCHMARK(BM_AnimationStep22Figures)->Unit(benchmark::kMicrosecond);

// Every figure blending two clips, as during the cross-fades of a running match.
void BM_AnimationStep22FiguresCrossFading(benchmark::State& state) {
  Match m;
  long allocations = 0;
  int frame = 0;
  bool sprint = false;
  for (auto _ : state) {
    if (frame++ % 30 == 0) {  // fades of 60 frames, restarted every 30: two clips always blend
      state.PauseTiming();
      sprint = !sprint;
      for (Animation* a : m.figures) a->crossFade(sprint ? "sprint" : "run", 1.0f);
      state.ResumeTiming();
    }
    const long before = testsupport::allocationsCounted();
    m.system.animate(m.world, 1.0f / 60);
    allocations += testsupport::allocationsCounted() - before;
  }
  report(state, allocations);
}
BENCHMARK(BM_AnimationStep22FiguresCrossFading)->Unit(benchmark::kMicrosecond);

}  // namespace
