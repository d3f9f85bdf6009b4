/*
 * Chooses a transform to follow from the game state, bounds the camera's position, then eases both
 * the position and the aim point toward the target. oldTarget carries the aim point between
 * frames. The CoreGame must sit on the same object, since start fetches it with getComponent;
 * without it or the ball the camera holds still.
 */
#include "football/MyCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "football/Ball.h"
#include "football/CoreGame.h"

namespace football {

void MyCamera::reflect([[maybe_unused]] pitch::TypeBuilder<MyCamera>& t) {
  t.field("Ball", &MyCamera::Ball);
  t.field("targetOffsetPos", &MyCamera::targetOffsetPos);
  t.field("target", &MyCamera::target);
  t.field("oldPos", &MyCamera::oldPos);
  t.field("oldTarget", &MyCamera::oldTarget);
  t.field("coreGame", &MyCamera::coreGame);
  t.field("hasOwner", &MyCamera::hasOwner);
  t.field("minX", &MyCamera::minX);
}

using pitch::Vec3;

void MyCamera::start() { coreGame = getComponent<CoreGame>(); }

void MyCamera::lateUpdate() {
  CoreGame* game = coreGame.get();
  football::Ball* ball = Ball.get();
  if (!game || !ball) return;
  using S = CoreGame::InGameState;
  const S s = game->GetState();
  pitch::GameObject* owner = ball->owner.get();
  pitch::Transform* follow = nullptr;
  if (s == S::PLAYING || s == S::PREPARE_TO_KICK_OFF || s == S::KICK_OFF) {
    follow = owner ? owner->transform() : ball->transform();
  } else if (s == S::PRE_GOAL || s == S::GOAL) {
    follow = game->scorer ? game->scorer->transform() : ball->transform();
    // The scorer counts as an owner, which selects the slower aim rate below.
    owner = game->scorer.get();
  } else if (s >= S::SAQUE_BANDA && s <= S::SAQUE_PUERTA_SACANDO) {
    // The range test relies on the order of the InGameState enumerators: a state inserted between
    // its two ends would be framed as a restart.
    follow = ball->transform();
    owner = nullptr;
  } else {
    return;  // the opening view until the kick-off
  }

  pitch::Transform* self = transform();
  // The bounds act on where the last frame left the camera; this frame's easing may overshoot
  // them once.
  Vec3 p = self->position();
  if (p.x > kMaxX) p.x = kMaxX;
  if (p.x < minX) p.x = minX;
  p.z = pitch::math::clamp(p.z, -kMaxAbsZ, kMaxAbsZ);
  self->setPosition(p);

  hasOwner = owner != nullptr;
  target = follow;

  oldPos = self->position();
  const Vec3 goal = target->position();
  // Each call covers a tenth of the remaining gap: 10 units off becomes 9, then 8.1.
  self->setPosition(Vec3::lerp(oldPos, goal + targetOffsetPos, kFollowRate));

  const Vec3 aim = Vec3::lerp(oldTarget, goal, hasOwner ? kAimRateCarried : kAimRateLoose);
  self->lookAt(aim);
  oldTarget = aim;
}

}  // namespace football
