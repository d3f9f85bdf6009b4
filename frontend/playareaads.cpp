/*
 * Reaches the advertising service through kit::ads, so the component needs no fields or handlers
 * of its own.
 */
#include "frontend/playareaads.h"

#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "kit/Advertising.h"

namespace frontend {

void playareaads::reflect([[maybe_unused]] pitch::TypeBuilder<playareaads>& t) {}

void playareaads::start() {
  pitch::Screen::setKeepAwake(true);
  kit::ads::requestBanner();
}

}  // namespace frontend
