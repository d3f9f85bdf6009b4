/*
 * Orbits the object around the vertical axis through its reference object, by Angle times
 * deltaTime in each fixedUpdate; without a reference it stays put.
 */
#include "minigames/drill/Intro_cam.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"

namespace minigames::drill {

void Intro_cam::reflect(pitch::TypeBuilder<Intro_cam>& t) {
  t.field("REferenceObj", &Intro_cam::REferenceObj);
  t.field("Angle", &Intro_cam::Angle);
}

void Intro_cam::fixedUpdate() {
  if (pitch::Transform* c = REferenceObj.get())
    transform()->rotateAround(c->position(), pitch::Vec3::up(), Angle * pitch::Time::deltaTime());
}

}  // namespace minigames::drill
