#include "kit/QuarnelBehaviour.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"

namespace kit {

using namespace pitch;

void QuarnelBehaviour::reflect(TypeBuilder<QuarnelBehaviour>&) {}

void QuarnelBehaviour::awake() {
  tx = transform();
  rb = getComponent<Rigidbody>();
  rt = getComponent<ui::RectTransform>();
}

void QuarnelBehaviour::onDisable() {
  static thread_local std::vector<ParticleSystem*> effects;
  effects.clear();
  gameObject()->getComponentsInChildren(effects, true);
  for (ParticleSystem* p : effects) p->stop();
}

}  // namespace kit
