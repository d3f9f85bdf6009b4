/*
 * Polls the buttons below its object each frame instead of subscribing to them. update first
 * refreshes the button list, then restores released buttons, then shrinks newly pressed ones;
 * held_ remembers each pressed button with its earlier scale.
 */
#include "frontend/MenuFeel.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace frontend {

void MenuFeel::reflect([[maybe_unused]] pitch::TypeBuilder<MenuFeel>& t) {
  t.field("clickClip", &MenuFeel::clickClip);
  t.field("pressedScale", &MenuFeel::pressedScale);
}

void MenuFeel::update() {
  // buttons_ holds raw pointers, so it is searched anew whenever the world's structure changes,
  // before any of them is used. The initial all-ones version forces the first search.
  if (foundVersion_ != world().structureVersion()) {
    buttons_.clear();
    gameObject()->getComponentsInChildren(buttons_, true);
    foundVersion_ = world().structureVersion();
  }
  // Released (or gone): back to the scale it had.
  std::erase_if(held_, [](const Held& h) {
    pitch::ui::Button* b = h.button.get();
    if (b && b->isPressed()) return false;
    if (b) b->transform()->setLocalScale(h.scale);
    return true;
  });
  for (pitch::ui::Button* b : buttons_) {
    if (!b->isPressed() || !b->isInteractable()) continue;
    // Without this test a held button would shrink again every frame: 0.94, then 0.88, and so on.
    const bool known = std::any_of(held_.begin(), held_.end(), [b](const Held& h) { return h.button.get() == b; });
    if (known) continue;
    held_.push_back({b, b->transform()->localScale()});
    b->transform()->setLocalScale(b->transform()->localScale() * pressedScale);
    if (auto* source = getComponent<pitch::AudioSource>(); source && !clickClip.empty())
      source->playOneShot(clickClip, 0.8f);
  }
}

}  // namespace frontend
