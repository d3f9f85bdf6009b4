#include "kit/my_camera_follow.h"

#include "engine/core/Registry.h"

namespace kit {

using pitch::Vec3;

void my_camera_follow::reflect(pitch::TypeBuilder<my_camera_follow>& t) {
  t.field("target", &my_camera_follow::target);
  t.field("oldPos", &my_camera_follow::oldPos);
  t.field("rate", &my_camera_follow::rate);
}

void my_camera_follow::start() { reset(); }

void my_camera_follow::fixedUpdate() {
  pitch::Transform* t = transform();
  const Vec3 e = t->eulerAngles();
  // Plain lerps of the Euler angles, as the camera was tuned: from the scene's starting angles
  // (0..360) the heading of 90 is reached the short way round.
  t->setEulerAngles(
      {pitch::math::lerp(e.x, xCamera, rate), pitch::math::lerp(e.y, 90, rate), pitch::math::lerp(e.z, 0, rate)});
  pitch::Transform* followed = target.get();
  if (!followed) return;
  oldPos = t->position();
  const Vec3 p = followed->position();
  const Vec3 goal{p.x - kSideOffset, YCamera, p.z};
  t->setPosition({pitch::math::lerp(oldPos.x, goal.x, rate), pitch::math::lerp(oldPos.y, goal.y, rate),
                  pitch::math::lerp(oldPos.z, goal.z, rate)});
}

}  // namespace kit
