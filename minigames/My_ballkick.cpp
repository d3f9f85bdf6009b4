/*
 * Keeps the visible ball on the physical one in two ways. snap copies the position once, after a
 * short wait, while update closes the gap frame by frame as long as the class-wide `kick` is set,
 * which Panelty_kick::Mykick does.
 */
#include "minigames/My_ballkick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "minigames/penalty/ShotCameraManager.h"

namespace minigames {

void My_ballkick::reflect(pitch::TypeBuilder<My_ballkick>& t) {
  t.field("football", &My_ballkick::football);
  t.field("oldPos", &My_ballkick::oldPos);
  t.handler("resetBall", &My_ballkick::resetBall);
  t.handler("Myreset", &My_ballkick::Myreset);
}

void My_ballkick::start() {
  if (pitch::GameObject* cm = world().find("CameraManager")) cameras_ = cm->getComponent<penalty::ShotCameraManager>();
  startRoutine(snap());
  factor = 0.1f;
}

pitch::Routine My_ballkick::snap() {
  co_await pitch::WaitSeconds{0.005f};
  if (pitch::Transform* f = football.get()) transform()->setPosition(f->position());
}

void My_ballkick::resetBall() { startRoutine(snap()); }

void My_ballkick::Myreset() {
  pitch::SceneManager::reloadScene();
  // Both fields are static, so the components a reload creates would otherwise start with the old
  // values.
  kick = false;
  factor = 0.1f;
}

void My_ballkick::update() {
  if (!kick) return;
  pitch::Transform* f = football.get();
  if (!f) return;
  // Growing from 0.1, the factor passes 1 after 135 frames (0.1 + 135 * 0.0067 = 1.0045) and then
  // stops growing.
  if (factor < 1) factor += 0.0067f;
  if (penalty::ShotCameraManager* cams = cameras_.get()) cams->moveCamera();
  transform()->setRotation(f->rotation());
  oldPos = transform()->position();
  const pitch::Vec3 to = f->position();
  transform()->setPosition({pitch::math::lerp(oldPos.x, to.x, factor), pitch::math::lerp(oldPos.y, to.y, factor),
                            pitch::math::lerp(oldPos.z, to.z, factor)});
}

}  // namespace minigames
