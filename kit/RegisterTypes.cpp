#include "kit/RegisterTypes.h"

#include "engine/core/Registry.h"
#include "kit/CupPath.h"
#include "kit/FollowCamera.h"
#include "kit/Shootout.h"

namespace kit {

void registerKit(pitch::Registry& r) {
  r.addReset(&CupPath::reset);
  r.addReset(&FollowCamera::reset);
  r.addReset(&Shootout::reset);
}

}  // namespace kit
