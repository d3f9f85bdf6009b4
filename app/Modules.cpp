#include "app/Modules.h"

#include "engine/app/RegisterTypes.h"
#include "football/RegisterTypes.h"
#include "kit/RegisterTypes.h"

void registerModules(pitch::Registry& r) {
  pitch::registerEngine(r);
  kit::registerKit(r);
  football::registerFootball(r);
}
