/*
 * Fills the given registry by passing it to each engine module's own registration function, core
 * first, then adds the one component that belongs to the app folder.
 */
#include "engine/app/RegisterTypes.h"

#include "engine/animation/RegisterTypes.h"
#include "engine/app/HouseAdCard.h"
#include "engine/audio/RegisterTypes.h"
#include "engine/core/RegisterTypes.h"
#include "engine/core/Registry.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/RegisterTypes.h"
#include "engine/physics/RegisterTypes.h"
#include "engine/render/RegisterTypes.h"
#include "engine/scene/RegisterTypes.h"
#include "engine/services/RegisterTypes.h"
#include "engine/ui/RegisterTypes.h"

namespace pitch {

void registerEngine(Registry& r) {
  registerCore(r);
  registerServices(r);
  registerScene(r);
  registerInput(r);
  registerPhysics(r);
  registerAnimation(r);
  registerAudio(r);
  registerRender(r);
  registerUi(r);
  // Added directly because no module function above covers the app folder.
  r.add<HouseAdCard>("HouseAdCard");
}

}  // namespace pitch
