/*
 * Keeps a flag for the chosen view and mirrors it onto the one camera object it holds. Waking
 * registers the instance but does not apply the flag, so the camera object keeps its state until
 * setFront is called.
 */
#include "minigames/penalty/CameraSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "minigames/penalty/Current.h"

namespace minigames::penalty {

void CameraSwitch::reflect(pitch::TypeBuilder<CameraSwitch>& t) {
  t.field("backCamera", &CameraSwitch::backCamera);
  t.field("front", &CameraSwitch::front);
  t.handler("SetFront", &CameraSwitch::setFront);
}

CameraSwitch* CameraSwitch::current() { return Current<CameraSwitch>::ref.get(); }

void CameraSwitch::awake() { Current<CameraSwitch>::ref = this; }

void CameraSwitch::onDestroy() {
  // Only the registered instance empties the slot, so an older one destroyed after a newer one
  // woke does not unregister it.
  if (Current<CameraSwitch>::ref == this) Current<CameraSwitch>::ref.reset();
}

void CameraSwitch::setFront(bool f) {
  front = f;
  if (pitch::GameObject* b = backCamera.get()) b->setActive(!f);
}

}  // namespace minigames::penalty
