/*
 * Shows a notice object and counts it down on unscaled time, so it also goes away while the game
 * is paused.
 */
#include "frontend/ShopNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "kit/TranslatableTextMesh.h"

namespace frontend {

void ShopNotice::reflect(pitch::TypeBuilder<ShopNotice>& t) {
  t.field("seconds", &ShopNotice::seconds);
  t.handler("Hide", &ShopNotice::Hide);
}

// With 30 coins against a price of 100, Shop passes "70" and "100". Showing it again restarts the
// full time.
void ShopNotice::Show(const std::vector<std::string>& args) {
  gameObject()->setActive(true);
  std::vector<kit::TranslatableText*> texts;
  gameObject()->getComponentsInChildren(texts, true);
  for (kit::TranslatableText* t : texts) t->SetArgs(args);
  left_ = seconds;
}

void ShopNotice::Hide() { gameObject()->setActive(false); }

void ShopNotice::update() {
  left_ -= pitch::Time::unscaledDeltaTime();
  if (left_ <= 0) Hide();
}

}  // namespace frontend
