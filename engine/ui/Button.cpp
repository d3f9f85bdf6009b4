/*
 * Turns a release over the button, or a direct call, into one click that runs content bindings
 * first and code listeners second.
 */
#include "engine/ui/Button.h"

#include "engine/core/Registry.h"

namespace pitch::ui {

void Button::click() {
  if (!isInteractable()) return;
  invokeAll(onClick);
  // Copied so that a listener may add or clear listeners while running; taken after the bindings,
  // so their changes already count.
  const auto listeners = listeners_;
  for (const auto& l : listeners) l();
}

void Button::addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

void Button::pointerUp(Vec2, bool over) {
  if (over) click();
}

void Button::reflect([[maybe_unused]] TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable);
  t.field("targetGraphic", &Button::targetGraphic);
  t.field("normalColor", &Button::normalColor);
  t.field("pressedColor", &Button::pressedColor);
  t.field("disabledColor", &Button::disabledColor);
  t.field("disabledSprite", &Button::disabledSprite);
  t.field("onClick", &Button::onClick);
  t.handler("Click", &Button::click);
}

}  // namespace pitch::ui
