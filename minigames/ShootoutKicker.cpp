/*
 * Decides whether a reset places the ball or reloads the scene. `Secondcam` records that the
 * computer's set-up is in force, and both resets clear it before reloading, so a further reset
 * does not ask for a second reload.
 */
#include "minigames/ShootoutKicker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "minigames/My_ballkick.h"
#include "minigames/Second_cam.h"
#include "minigames/SimpleMatchLogic.h"

namespace minigames {

void ShootoutKicker::reflect(pitch::TypeBuilder<ShootoutKicker>& t) { t.base<penalty::ComputerKicker>(); }

void ShootoutKicker::resetAt(float x, float z) {
  if (pitch::SceneManager::activeSceneName() == "6.SimpleSoundLogic")
    if (pitch::GameObject* marker = world().find("randomise_position")) {
      const pitch::Vec3 p = marker->transform()->position();
      marker->transform()->setPosition({pitch::random::range(-2.82f, 2.0f), p.y, p.z});
    }
  // SimpleMatchLogic::Reset calls this method on odd counts, so its calls skip this branch.
  if (SimpleMatchLogic::_count % 2 == 0 && Second_cam::Secondcam) {
    Second_cam::Secondcam = false;
    pitch::SceneManager::reloadScene();
  }
  ShotController::resetAt(x, z);
  shotByComputer = false;
}

void ShootoutKicker::resetRandom() {
  shotByComputer = false;
  if (Second_cam::Secondcam) {
    Second_cam::Secondcam = false;
    pitch::SceneManager::reloadScene();
    My_ballkick::kick = false;
    My_ballkick::factor = 0.1f;
    // The base reset is skipped here, since the reload replaces the scene.
    return;
  }
  ShotController::resetRandom();
}

}  // namespace minigames
