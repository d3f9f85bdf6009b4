/*
 * Links the kicker's animation to the rest of the shoot-out. Mykick sets the flag that starts the
 * visible ball's chase and clears away the aiming objects, while Aikick passes the computer's shot
 * on to SimpleMatchLogic. Between kicks, update keeps the keeper's "left" flag current and brings
 * slowed time back to normal.
 */
#include "minigames/Panelty_kick.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "minigames/My_ballkick.h"
#include "minigames/SimpleMatchLogic.h"
#include "minigames/penalty/ShotSounds.h"

namespace minigames {

void Panelty_kick::reflect(pitch::TypeBuilder<Panelty_kick>& t) {
  t.field("Trail", &Panelty_kick::Trail);
  t.field("line", &Panelty_kick::line);
  t.field("intersection", &Panelty_kick::intersection);
  t.field("goalKeeper", &Panelty_kick::goalKeeper);
  t.field("pause", &Panelty_kick::pause);
  t.handler("Mykick", &Panelty_kick::Mykick);
  t.handler("Aikick", &Panelty_kick::Aikick);
}

int Panelty_kick::drawWait() { return pitch::random::range(2, 4); }

void Panelty_kick::start() {
  if (auto* anim = getComponent<pitch::Animation>()) anim->play("stadium rest");
}

void Panelty_kick::onEnable() {
  // The object's name alone decides who waits and runs up by itself, so renaming "AI_shot" would
  // stop the computer's kick.
  if (gameObject()->name == "AI_shot") startRoutine(delayedKick());
}

pitch::Routine Panelty_kick::delayedKick() {
  co_await pitch::WaitSeconds{static_cast<float>(drawWait())};
  transform()->setParent(nullptr, true);
  if (auto* anim = getComponent<pitch::Animation>()) anim->crossFade("Aikick");
}

void Panelty_kick::setLeft() {
  const pitch::Transform* marker = intersection.get();
  pitch::GameObject* keeper = goalKeeper.get();
  auto* animator = keeper ? keeper->getComponent<pitch::Animator>() : nullptr;
  // An x of exactly 0 counts as left. Without a marker or an animator the flag keeps its last
  // value.
  if (marker && animator) animator->setBool("left", marker->position().x <= 0);
}

void Panelty_kick::Mykick() {
  My_ballkick::kick = true;
  penalty::ShotSounds::playShot();
  if (pitch::GameObject* t = Trail.get()) t->setActive(true);
  if (pitch::GameObject* p = pause.get()) p->setActive(false);
  if (pitch::GameObject* l = line.get()) world().destroy(l);
  setLeft();
}

void Panelty_kick::Aikick() {
  pitch::GameObject* logic = world().find("SimpleMatchLogic");
  penalty::ShotSounds::playShot();
  if (auto* s = logic ? logic->getComponent<SimpleMatchLogic>() : nullptr) s->DoShootAI();
}

void Panelty_kick::update() {
  const float ts = pitch::Time::timeScale();
  // Half the gap to 1 closes per frame: 0.2 becomes 0.6, then 0.8. A scale of 0 is left alone, so
  // a stopped game stays stopped.
  if (My_ballkick::kick && ts < 1 && ts > 0) pitch::Time::setTimeScale(pitch::math::lerp(ts, 1.0f, 0.5f));
  setLeft();
}

}  // namespace minigames
