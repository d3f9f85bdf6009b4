// Particle effects: play and stop, emission by rate and duration, motion, and their own randomness.
// Frames are 1/8 s.

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

using namespace pitch;

namespace {

constexpr double kFrame = 0.125;

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystem* make(bool playOnAwake = true) {
    GameObject* go = w.createObject("Dust");
    // Fields are set before the object wakes, as a scene does.
    go->setActive(false);
    auto* ps = go->addComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->rateOverTime = 10;
    ps->startLifetime = 1;
    go->setActive(true);
    return ps;
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) w.frame(kFrame);
  }
  World w;
};

TEST_F(ParticleSystemTest, PlayEmitsAtItsRateAndStopLetsTheFlightDieOut) {
  ParticleSystem* ps = make();
  EXPECT_TRUE(ps->isPlaying());
  run(8);  // one second at 10 per second; none has lived its second yet
  EXPECT_EQ(ps->particleCount(), 10);
  ps->stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isAlive());
  run(4);
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_LT(ps->particleCount(), 10);
  run(4);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isAlive());

  ps->play();
  run(2);
  EXPECT_GT(ps->particleCount(), 0);
  ps->stop(true);  // and clear
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnAwakeEmissionFlagAndDurationDecideWhatIsEmitted) {
  struct Case {
    const char* what;
    bool playOnAwake, emission, loop;
    int countAfterHalfSecond;
    bool playingAfterTwoSeconds;
  };
  const Case cases[] = {
      {"looping", true, true, true, 5, true},
      {"stopped at creation", false, true, true, 0, false},
      {"emission off", true, false, true, 0, true},
      {"once for a quarter second", true, true, false, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParticleSystem* ps = make(c.playOnAwake);
    ps->emissionEnabled = c.emission;
    ps->loop = c.loop;
    ps->duration = 0.25f;
    run(4);
    EXPECT_EQ(ps->particleCount(), c.countAfterHalfSecond);
    run(12);
    EXPECT_EQ(ps->isPlaying(), c.playingAfterTwoSeconds);
  }
}

// A keeper stops its dust while the scene wakes; the dust wakes after it, being its child.
class DustStopper : public Component {
 public:
  void awake() override {
    if (auto* ps = gameObject()->getComponentInChildren<ParticleSystem>(true)) ps->stop();
  }
};

TEST_F(ParticleSystemTest, AnEffectStoppedWhileTheSceneWakesStaysStopped) {
  GameObject* keeper = w.createObject("Keeper");
  keeper->setActive(false);
  keeper->addComponent<DustStopper>();
  GameObject* dust = w.createObject("Dust", keeper->transform());
  auto* ps = dust->addComponent<ParticleSystem>();
  keeper->setActive(true);
  run(4);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  dust->setActive(false);
  dust->setActive(true);  // re-activation replays, as for any effect that plays on awake
  EXPECT_TRUE(ps->isPlaying());
  run(1);
  EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesFlyFromTheEmitterAndFade) {
  ParticleSystem* ps = make(false);
  ps->shapeAngle = 0;
  ps->shapeRadius = 0;
  ps->startSpeed = 2;
  ps->startSize = 0.5f;
  ps->startColor = Color(1, 0.5f, 0, 1);
  ps->gravityModifier = 1;
  ps->fadeOut = true;
  Transform* t = ps->transform();
  t->setPosition({1, 2, 3});
  t->setRotation(Quat::euler(0, 90, 0));  // forward is world +x
  ps->emit(1);
  ASSERT_EQ(ps->particleCount(), 1);
  run(4);  // half a second
  const Particle& p = ps->particles()[0];
  const float g = 9.81f;
  // Semi-implicit steps: velocity first, then position, per frame.
  const float fall = g * 0.125f * 0.125f * (1 + 2 + 3 + 4);
  EXPECT_EQ(p.position, Vec3(1 + 2 * 0.5f, 2 - fall, 3));
  EXPECT_EQ(p.size, 0.5f);
  EXPECT_FLOAT_EQ(p.color.a, 0.5f);
  EXPECT_FLOAT_EQ(p.color.g, 0.5f);
}

TEST_F(ParticleSystemTest, EffectsDoNotDrawFromTheGamesRandomSequence) {
  random::seed(42);
  const float first = random::value();
  random::seed(42);
  ParticleSystem* ps = make();
  ps->maxParticles = 3;
  run(8);
  EXPECT_EQ(ps->particleCount(), 3);  // capped
  EXPECT_EQ(random::value(), first);
}

}  // namespace
