/*
 * Hands the scene over to its second view when enabled, then holds part of that state every frame.
 * onEnable readies the keeper and ball, swaps the kicker objects and removes the main camera.
 * References left unset are skipped.
 */
#include "minigames/Second_cam.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "minigames/MyKeeperJump.h"
#include "minigames/penalty/PenaltyKeeper.h"

namespace minigames {

void Second_cam::reflect(pitch::TypeBuilder<Second_cam>& t) {
  t.field("Realbal", &Second_cam::Realbal);
  t.field("KIckplayer", &Second_cam::KIckplayer);
  t.field("Userplayer", &Second_cam::Userplayer);
  t.field("Maincam", &Second_cam::Maincam);
  t.field("line", &Second_cam::line);
  t.field("keeper", &Second_cam::keeper);
  t.field("pause", &Second_cam::pause);
  t.field("anim", &Second_cam::anim);
}

void Second_cam::onEnable() {
  if (pitch::GameObject* p = pause.get()) p->setActive(true);
  if (pitch::GameObject* k = keeper.get()) {
    if (auto* motion = k->getComponent<penalty::KeeperRootMotion>()) motion->shouldMove = true;
    if (auto* animator = k->getComponent<pitch::Animator>()) animator->setController(anim);
    // Once given a target, the slide would go on pulling the keeper toward 1.2 times its x every
    // physics step, whatever else moves him.
    if (auto* jump = k->getComponent<MyKeeperJump>()) world().destroy(jump);
  }
  if (pitch::Rigidbody* b = Realbal.get()) b->setConstraints(pitch::RigidbodyConstraints::None);
  // Class-wide, and not cleared when this component is disabled: it stays true until something
  // like resetShootout writes it.
  Secondcam = true;
  if (pitch::GameObject* k = KIckplayer.get()) k->setActive(true);
  if (pitch::GameObject* u = Userplayer.get()) u->setActive(false);
  if (pitch::GameObject* m = Maincam.get()) world().destroy(m);
}

void Second_cam::update() {
  // Repeated each frame, so a ball made kinematic elsewhere is released at the next update.
  if (pitch::Rigidbody* b = Realbal.get()) b->setKinematic(false);
  if (pitch::GameObject* l = line.get()) l->setActive(false);
}

}  // namespace minigames
