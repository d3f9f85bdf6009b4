/*
 * Hands the registry the reset functions of settings, links, resources and advertising, so that
 * its resets reach the process-wide state of these services.
 */
#include "engine/services/RegisterTypes.h"

#include "engine/core/TypeInfo.h"
#include "engine/services/Advertising.h"
#include "engine/services/Links.h"
#include "engine/services/Resources.h"
#include "engine/services/Settings.h"

namespace pitch {

void registerServices(Registry& r) {
  r.addReset(&Settings::resetForTests);
  r.addReset(&Links::resetForTests);
  r.addReset(&Resources::resetForTests);
  r.addReset(&ads::resetForTests);
}

}  // namespace pitch
