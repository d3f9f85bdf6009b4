/*
 * Asks the application to switch full screen on Toggle, and turns its own object off on waking
 * where the platform does not offer it.
 */
#include "kit/FullScreenButton.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace kit {

void FullScreenButton::reflect(pitch::TypeBuilder<FullScreenButton>& t) {
  t.handler("Toggle", &FullScreenButton::Toggle);
}

void FullScreenButton::awake() {
  if (!pitch::Application::fullscreenOffered()) gameObject()->setActive(false);
}

void FullScreenButton::Toggle() { pitch::Application::requestFullscreenToggle(); }

}  // namespace kit
