#include "football/MatchCommon.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"

namespace football {

using namespace pitch;

void faceHorizontally(Transform* t, Vec3 point) {
  Vec3 d = point - t->position();
  d.y = 0;
  if (d.sqrMagnitude() < 1e-10f) return;
  t->setRotation(Quat::lookRotation(d));
}

void setKinematic(Rigidbody* body, bool kinematic) {
  if (body) body->isKinematic = kinematic;
}

void warmSound(World& world, const std::string& clip) {
  if (clip.empty()) return;
  if (auto* audio = world.system<AudioSystem>()) audio->clip(clip);
}

void setText(GameObject* go, std::string_view text) {
  if (!go) return;
  if (auto* label = go->getComponent<ui::Text>()) {
    if (label->text != text) label->text.assign(text);
  }
}

}  // namespace football
