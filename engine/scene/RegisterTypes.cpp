/*
 * Makes SceneLink known to a Registry under that name.
 */
#include "engine/scene/RegisterTypes.h"

#include "engine/core/Registry.h"
#include "engine/scene/SceneLink.h"

namespace pitch {

void registerScene(Registry& r) { r.add<SceneLink>("SceneLink"); }

}  // namespace pitch
