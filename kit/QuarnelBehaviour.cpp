#include "kit/QuarnelBehaviour.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "kit/VFX.h"

namespace kit {

using namespace pitch;

void QuarnelBehaviour::reflect(TypeBuilder<QuarnelBehaviour>&) {}

void QuarnelBehaviour::awake() {
  tx = transform();
  rb = getComponent<Rigidbody>();
  rt = getComponent<ui::RectTransform>();
}

void QuarnelBehaviour::onDisable() {
  // The holder goes away when its object is deactivated. A component switched off alone leaves
  // its object in place, and an object being destroyed takes its effects with it, so neither
  // sends them off. The effects below this object, not those on it, are told: an effect's own
  // base component being disabled is the effect going, not its holder.
  if (gameObject()->activeInHierarchy()) return;
  static thread_local std::vector<VFX*> effects;
  effects.clear();
  for (Transform* child : transform()->children()) child->gameObject()->getComponentsInChildren(effects, true);
  for (VFX* v : effects)
    if (!v->markedForDestroy()) v->ParentSuiciding();
}

}  // namespace kit
