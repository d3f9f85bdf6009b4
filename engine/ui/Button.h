#pragma once
// A button: a press that begins on it and is released over it clicks it, on release, and runs its
// bindings in order (then any listeners added from code). While held it shows pressedColor on
// its target graphic; while not interactable it shows disabledColor and clicks do nothing.

#include <functional>
#include <vector>

#include "engine/ui/Binding.h"
#include "engine/ui/Selectable.h"

namespace pitch::ui {

class Button : public Selectable {
 public:
  static void reflect(pitch::TypeBuilder<Button>& t);
  std::vector<Binding> onClick;

  // Clicks it as a finger would: nothing when not interactable.
  void click();
  void addListener(std::function<void()> listener);
  void removeAllListeners() { listeners_.clear(); }

  void pointerUp(Vec2 screen, bool over) override;

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace pitch::ui
