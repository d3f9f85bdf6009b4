/*
 * Does its one job in start and registers no fields or handlers in reflect.
 */
#include "frontend/mainmenuads.h"

#include "engine/core/Registry.h"
#include "kit/Advertising.h"

namespace frontend {

void mainmenuads::reflect([[maybe_unused]] pitch::TypeBuilder<mainmenuads>& t) {}

void mainmenuads::start() { kit::ads::requestCompleteInterstitial(); }

}  // namespace frontend
