/*
 * Each frame, turns a fresh press of the linked control or the loss of a controller into a single
 * click, even when both happen together.
 */
#include "kit/ControlButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace kit {

void ControlButton::reflect(pitch::TypeBuilder<ControlButton>& t) {
  t.field("control", &ControlButton::control);
  t.field("pressOnPadLost", &ControlButton::pressOnPadLost);
}

void ControlButton::update() {
  auto* button = getComponent<pitch::ui::Button>();
  if (!button) return;
  const pitch::UiSystem* ui = world().system<pitch::UiSystem>();
  const bool menuTookIt = ui && ui->tookKeys();
  // The empty-set test comes first so that an unlinked button does not make GetKeyDown log a
  // missing set.
  const bool keyed = !control.set.empty() && CustomInput::GetKeyDown(control) && !menuTookIt;
  const bool padLost = pressOnPadLost && pitch::Input::controllerRemoved() && pitch::Time::timeScale() > 0;
  if (keyed || padLost) button->click();
}

}  // namespace kit
