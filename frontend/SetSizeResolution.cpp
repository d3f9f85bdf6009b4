/*
 * Refits a ScreenTexture's pixel inset to the current screen size, once, at start.
 */
#include "frontend/SetSizeResolution.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/ui/ScreenTexture.h"
#include "kit/ScreenControls.h"

namespace frontend {

void SetSizeResolution::reflect([[maybe_unused]] pitch::TypeBuilder<SetSizeResolution>& t) {}

void SetSizeResolution::start() {
  auto* texture = getComponent<pitch::ui::ScreenTexture>();
  if (!texture) return;
  // The result overwrites its own input, so a second run would scale a rectangle that is already
  // scaled.
  texture->setPixelInset(
      kit::scaleControlRect(texture->pixelInset(), pitch::Screen::width(), pitch::Screen::height(), false));
}

}  // namespace frontend
