/*
 * Casts two rays from the ball each frame, a short one that can cancel the keeper's slide and a
 * longer one that picks which jump to play. Both share one layer mask and one hit record, and the
 * slide itself is started later through Dojump.
 */
#include "minigames/Ball_RAycast.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "minigames/MyKeeperJump.h"

namespace minigames {

void Ball_RAycast::reflect(pitch::TypeBuilder<Ball_RAycast>& t) {
  t.field("distance", &Ball_RAycast::distance);
  t.field("playerkeeper", &Ball_RAycast::playerkeeper);
  t.field("layers", &Ball_RAycast::layers);
  t.handler("Dojump", &Ball_RAycast::Dojump);
}

void Ball_RAycast::Dojump() { MyKeeperJump::slideHook(playerkeeper.get()); }

void Ball_RAycast::update() {
  pitch::GameObject* keeper = playerkeeper.get();
  const pitch::Vec3 from = transform()->position();
  // Used as a bit mask: the default, 256 + 512 = 768, selects layers 8 and 9.
  const uint32_t mask = static_cast<uint32_t>(layers);
  pitch::RaycastHit hit;
  // This reach is fixed at 2 and does not follow `distance`.
  if (pitch::Physics::raycast(from, pitch::Vec3::forward(), hit, 2.0f, mask, pitch::QueryTriggers::Collide) &&
      hit.collider->gameObject()->name == "model_R_000_GK") {
    if (auto* jump = keeper ? keeper->getComponent<MyKeeperJump>() : nullptr) world().destroy(jump);
  }
  if (!pitch::Physics::raycast(from, pitch::Vec3::forward(), hit, distance, mask, pitch::QueryTriggers::Collide))
    return;
  static constexpr const char* kZones[] = {"endup", "endmiddle", "endlow"};
  // Paired with kZones by position, so both lists must keep the same order: a hit tagged
  // "endmiddle" is index 1 and sets "jumpmiddle".
  static constexpr const char* kBools[] = {"Jumpup", "jumpmiddle", "jumplow"};
  for (int i = 0; i < 3; ++i) {
    if (!hit.collider->gameObject()->compareTag(kZones[i])) continue;
    invoke("Dojump", 0.1f);
    if (auto* a = keeper ? keeper->getComponent<pitch::Animator>() : nullptr) a->setBool(kBools[i], true);
    return;
  }
}

}  // namespace minigames
