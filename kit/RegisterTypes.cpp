#include "kit/RegisterTypes.h"

#include "engine/core/Registry.h"
#include "kit/CupPath.h"
#include "kit/FollowCamera.h"

namespace kit {

void registerKit(pitch::Registry& r) {
  r.addReset(&CupPath::reset);
  r.addReset(&FollowCamera::reset);
}

}  // namespace kit
