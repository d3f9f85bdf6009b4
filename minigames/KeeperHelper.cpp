/*
 * Runs two independent reactions. Each frame update eases one object toward another, and the
 * trigger callback destroys the keeper's MyKeeperJump component, which ends the sideways motion
 * that its fixedUpdate applies.
 */
#include "minigames/KeeperHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "minigames/MyKeeperJump.h"

namespace minigames {

void KeeperHelper::reflect(pitch::TypeBuilder<KeeperHelper>& t) {
  t.field("ball", &KeeperHelper::ball);
  t.field("target", &KeeperHelper::target);
  t.field("oldPos", &KeeperHelper::oldPos);
  t.field("rate", &KeeperHelper::rate);
  t.field("audio", &KeeperHelper::audio);
  t.field("keeper", &KeeperHelper::keeper);
  t.handler("REsumeBall", &KeeperHelper::REsumeBall);
}

void KeeperHelper::update() {
  pitch::GameObject* b = ball.get();
  const pitch::Transform* to = target.get();
  if (!b || !to) return;
  oldPos = b->transform()->position();
  const pitch::Vec3 p = to->position();
  // At rate 0.1 a gap of 10 becomes 9, then 8.1. The share is taken per frame, with no delta time
  // in it.
  b->transform()->setPosition({pitch::math::lerp(oldPos.x, p.x, rate), pitch::math::lerp(oldPos.y, p.y, rate),
                               pitch::math::lerp(oldPos.z, p.z, rate)});
}

void KeeperHelper::onTriggerEnter(pitch::Collider* other) {
  if (!other || !other->gameObject()->compareTag("Ball")) return;
  pitch::GameObject* k = keeper.get();
  // An unset keeper, or one with no slide, leaves `jump` null and nothing is destroyed.
  if (auto* jump = k ? k->getComponent<MyKeeperJump>() : nullptr) world().destroy(jump);
}

}  // namespace minigames
