#include "frontend/RegisterTypes.h"

#include "engine/core/Registry.h"
#include "frontend/PauseScript.h"

namespace frontend {

void registerFrontend(pitch::Registry& r) {
  r.add<PauseScript>("PauseScript");
  r.add<Pauser>("Pauser");
}

}  // namespace frontend
