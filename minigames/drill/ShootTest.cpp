/*
 * Runs the drill from one endless coroutine, begun in start(), that lays the ball down, waits,
 * strikes it and lets it fly. Uses of the ball, player and keeper are guarded, so a missing one
 * skips its own step while the cycle goes on. Meanwhile update() imposes the time scale, which
 * stretches or shortens the waits.
 */
#include "minigames/drill/ShootTest.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "kit/MatchBall.h"

namespace minigames::drill {

using pitch::Vec3;

void ShootTest::reflect(pitch::TypeBuilder<ShootTest>& t) {
  t.field("positionTarget", &ShootTest::positionTarget);
  t.field("Ball", &ShootTest::Ball);
  t.field("goalKeeper", &ShootTest::goalKeeper);
  t.field("offset", &ShootTest::offset);
  t.field("scaleTime", &ShootTest::scaleTime);
  t.field("random", &ShootTest::random);
  t.field("player", &ShootTest::player);
  t.field("shots", &ShootTest::shots);
}

void ShootTest::start() { startRoutine(shoot()); }

// Written every frame, so a scale set elsewhere, shoot()'s 1 included, lasts only until the next
// update. At 0.5 the 6.3 s cycle takes 12.6 s of real time.
void ShootTest::update() { pitch::Time::setTimeScale(scaleTime); }

void ShootTest::playClip(const char* clip) {
  pitch::GameObject* p = player.get();
  if (auto* a = p ? p->getComponent<pitch::Animation>() : nullptr) a->play(clip);
}

pitch::Routine ShootTest::shoot() {
  // One cycle per turn of the loop: 2 s at rest on the spot, 0.3 s of run-up, 4 s of flight.
  for (;;) {
    pitch::Time::setTimeScale(1);
    playClip("rest");
    kit::MatchBall* ball = kit::MatchBall::of(Ball.get());
    pitch::Rigidbody* body = ball ? ball->ballBody() : nullptr;
    if (body) {
      body->setPosition(transform()->position());
      body->setVelocity(Vec3::zero());
      // A ball still spinning from the last shot would roll off the spot when woken.
      body->setAngularVelocity(Vec3::zero());
      body->sleep();
    }
    if (random) offset = {pitch::random::range(-0.3f, 0.3f), pitch::random::range(0.0f, 0.4f), 0};
    // The aim is fixed before the 2.3 s of waiting, so a target that moves meanwhile is not
    // followed; without a target it is world forward.
    Vec3 aim = Vec3::forward();
    if (pitch::Transform* target = positionTarget.get())
      aim = (target->position() - transform()->position()).normalized();
    if (ball) ball->possessor().reset();

    co_await pitch::WaitSeconds{2};
    playClip("shoot");
    co_await pitch::WaitSeconds{0.3f};

    if (pitch::GameObject* p = player.get())
      if (auto* s = p->getComponent<pitch::AudioSource>()) s->play();
    if (kit::MatchKeeper* keeper = kit::MatchKeeper::of(goalKeeper.get()))
      goalKeeper->transform()->setPosition(keeper->startSpot());
    ball = kit::MatchBall::of(Ball.get());
    body = ball ? ball->ballBody() : nullptr;
    if (body) {
      body->wakeUp();
      // The sum is not normalised, so the offset adds speed as well as angle: aim (0, 0, 1) with
      // offset (0.3, 0.4, 0) has length 1.118 and leaves at about 22.4 units per second.
      body->setVelocity((aim + offset) * kShotSpeed);
      body->addTorque({pitch::random::range(-kTorque, kTorque), pitch::random::range(-kTorque, kTorque),
                       pitch::random::range(-kTorque, kTorque)});
    }
    ++shots;
    pitch::Time::setTimeScale(1);

    co_await pitch::WaitSeconds{4};
    // The ball may have gone with its object during the wait: look it up again.
    ball = kit::MatchBall::of(Ball.get());
    // A body left kinematic would not respond to the next strike's velocity.
    if (pitch::Rigidbody* b = ball ? ball->ballBody() : nullptr) b->setKinematic(false);
  }
}

}  // namespace minigames::drill
