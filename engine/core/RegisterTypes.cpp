#include "engine/core/RegisterTypes.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Run.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace pitch {

void registerCore(Registry& r) {
  r.add<Transform>("Transform");
  r.addReset(&Run::resetProcess);
  r.addReset([] { log::clear(); });
  r.addReset([] { random::seed(0); });
  r.addReset([] {
    Screen::setSize(1280, 720);
    Screen::setDpi(0);
    Screen::setSafeInsets({});
    Screen::setKeepAwake(false);
  });
}

}  // namespace pitch
