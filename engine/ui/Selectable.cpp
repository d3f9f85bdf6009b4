/*
 * Picks the graphic that a control tints and the colour for its state; not being interactable
 * outranks being pressed.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

namespace pitch::ui {

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject()->getComponent<Graphic>();
}

Color Selectable::stateColor() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

}  // namespace pitch::ui
