/*
 * Keeps a row of animated tiles as long as `tileCount` asks for. The row lives in `cache`, in
 * order, with this object first. Each lateUpdate adds or hides tiles when `tileCount` differs from
 * `lastSize`, copies the animation state along the row, then swaps the last tile's sprite for a
 * shortened one. Copying comes before cutting because the cut is made from the sprite the last
 * tile holds at that moment.
 */
#include "kit/AnimatedTiledSprite.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace kit {

using namespace pitch;

void AnimatedTiledSprite::reflect(TypeBuilder<AnimatedTiledSprite>& t) {
  t.base<AnimatedSprite>();
  t.field("tileCount", &AnimatedTiledSprite::tileCount);
  t.field("lastSize", &AnimatedTiledSprite::lastSize);
}

void AnimatedTiledSprite::awake() {
  AnimatedSprite::awake();
  cache.clear();
  cache.emplace_back(this);
  originalSprite = sprender ? sprender->sprite : nullptr;
  if (originalSprite) endSprite = std::make_shared<Sprite>(*originalSprite);
}

float AnimatedTiledSprite::tileWidth() const {
  const SpriteRenderer* r = sprender.get();
  return r ? r->localSize().x : 0;
}

void AnimatedTiledSprite::SetEndpoints(Vec3 from, Vec3 to) {
  const SpriteRenderer* r = sprender.get();
  const float perPixel = r ? SpriteExtensions::UnitsPerPixel(*r) : 0;
  const float pixels = r && r->sprite ? r->sprite->rect.width : 0;
  const float width = perPixel * pixels;
  // With 5 units between the points and a tile 2 units wide this gives 2.5 tiles; without a
  // renderer or sprite the width is 0 and the row falls back to one tile.
  tileCount = width > 0 ? Vec3::distance(from, to) / width : 1;
  transform()->setPosition(from);
  const Vec3 along = to - from;
  // Coinciding points have no direction to normalise, so the present rotation stays.
  if (along.sqrMagnitude() > 1e-12f) transform()->setRotation(Quat::fromToRotation(Vec3::right(), along.normalized()));
}

Color AnimatedTiledSprite::color() const {
  const AnimatedSprite* first = cache.empty() ? this : cache.front().get();
  const SpriteRenderer* r = first ? first->sprender.get() : nullptr;
  return r ? r->color : Color::white();
}

void AnimatedTiledSprite::setColor(Color c) {
  for (const Ref<AnimatedSprite>& tile : cache)
    if (tile && tile->sprender) tile->sprender->color = c;
}

void AnimatedTiledSprite::lateUpdate() {
  // A count above zero makes ceil return at least 1, so `count - 1` below is never negative.
  tileCount = std::max(tileCount, 0.00001f);
  const int count = static_cast<int>(std::ceil(tileCount));
  if (tileCount != lastSize) {
    while (static_cast<int>(cache.size()) < count) {
      const int index = static_cast<int>(cache.size());
      GameObject* go = world().createObject("extender", transform());
      go->setLayer(gameObject()->layer());
      auto* r = go->addComponent<SpriteRenderer>();
      if (sprender) {
        r->sharedMaterial = sprender->sharedMaterial;
        r->color = sprender->color;
        r->kitPart = sprender->kitPart;
        r->sortingOrder = sprender->sortingOrder;
      }
      go->transform()->setLocalPosition({tileWidth() * static_cast<float>(index), 0, 0});
      auto* tile = go->addComponent<AnimatedSprite>();
      tile->sprender = r;
      tile->Copy(*this);
      cache.emplace_back(tile);
    }
    for (size_t i = 1; i < cache.size(); ++i) {
      AnimatedSprite* tile = cache[i].get();
      if (!tile) continue;
      // Surplus tiles are hidden, not destroyed, so a row that grows again reuses them.
      const bool shown = static_cast<int>(i) < count;
      tile->gameObject()->setActive(shown);
      if (shown) tile->Copy(*this);
    }
    lastSize = tileCount;
  }
  for (size_t i = 1; i < cache.size() && static_cast<int>(i) < count; ++i)
    if (AnimatedSprite* tile = cache[i].get()) tile->Copy(*this);

  // The last tile shows only the fraction of a tile that is left. Cuts are kept per frame until
  // the fraction changes, so a steady row allocates nothing.
  AnimatedSprite* last =
      static_cast<size_t>(count - 1) < cache.size() ? cache[static_cast<size_t>(count - 1)].get() : nullptr;
  SpriteRenderer* lr = last ? last->sprender.get() : nullptr;
  if (!lr || !lr->sprite || !originalSprite) return;
  // Above 0 and at most 1: 2.5 tiles give count 3 and fraction 0.5, while exactly 3 tiles give 1,
  // a full-width last tile.
  const float fraction = tileCount - static_cast<float>(count - 1);
  if (fraction != cutFraction_) {
    cuts_.clear();
    cutFraction_ = fraction;
  }
  // The tile may still hold a cut made earlier for this fraction, which needs no more work.
  for (const auto& [from, cut] : cuts_)
    if (lr->sprite == cut) return;
  for (const auto& [from, cut] : cuts_)
    if (lr->sprite == from) {
      lr->sprite = endSprite = cut;
      return;
    }
  auto cut = std::make_shared<Sprite>(*lr->sprite);
  // Measured from `originalSprite`, not from the sprite being copied, so a source that is itself
  // shortened does not shrink twice.
  cut->rect.width = fraction * originalSprite->rect.width;
  cut->pivot = leftPivot;
  cuts_.emplace_back(lr->sprite, cut);
  lr->sprite = endSprite = std::move(cut);
}

}  // namespace kit
