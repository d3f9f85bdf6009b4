/*
 * Reacts to the ball entering a trigger by either scheduling the keeper's slide or removing the
 * component behind it, depending on this object's name.
 */
#include "minigames/AlertCube.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "minigames/MyKeeperJump.h"

namespace minigames {

void AlertCube::reflect(pitch::TypeBuilder<AlertCube>& t) {
  t.field("playerkeeper", &AlertCube::playerkeeper);
  t.handler("Dojump", &AlertCube::Dojump);
}

void AlertCube::Dojump() { MyKeeperJump::slideHook(playerkeeper.get()); }

void AlertCube::onTriggerEnter(pitch::Collider* other) {
  if (!other || !other->gameObject()->compareTag("Ball")) return;
  pitch::GameObject* keeper = playerkeeper.get();
  if (gameObject()->name == "alertCube") {
    // The text must match the handler name registered in reflect, which is how the delayed call
    // finds Dojump.
    invoke("Dojump", 0.2f);
    if (auto* a = keeper ? keeper->getComponent<pitch::Animator>() : nullptr) a->setBool("newJump", true);
  } else if (gameObject()->name == "normalcube") {
    // Destroys just the MyKeeperJump component; the keeper object itself stays.
    if (auto* jump = keeper ? keeper->getComponent<MyKeeperJump>() : nullptr) world().destroy(jump);
  }
}

}  // namespace minigames
