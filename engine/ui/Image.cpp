/*
 * Picks the sprite to show, turns its part of the texture into texture coordinates, and adds
 * either one quad or up to nine to the draw list. populate drives it: the state's sprite goes
 * before the image's own, the rectangle may shrink to keep proportions, and slicing then works on
 * that result. Resolved sprites are kept, so a provider lookup happens on a change of name rather
 * than on every draw.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/ui/UiAssets.h"

namespace pitch::ui {

SpritePtr Image::sprite() {
  if (!resolved_ || spriteName != resolvedName_) {
    sprite_ = resolveSprite(spriteName);
    resolvedName_ = spriteName;
    resolved_ = true;
  }
  return sprite_;
}

// Records the sprite's own name as already resolved, so sprite() hands back this very pointer
// until spriteName changes.
void Image::setSprite(SpritePtr s) {
  sprite_ = std::move(s);
  spriteName = sprite_ ? sprite_->name : std::string();
  resolvedName_ = spriteName;
  resolved_ = true;
}

void Image::setSprite(std::string_view name) {
  spriteName = std::string(name);
  resolved_ = false;
}

// The state's sprite has its own cache, so going in and out of a state leaves the image's own
// sprite resolved. A null result is looked up again on the next call, whereas sprite() remembers
// one.
SpritePtr Image::shownSprite() {
  if (!stateSprite) return sprite();
  if (!stateSprite_ || *stateSprite != stateResolved_) {
    stateSprite_ = resolveSprite(*stateSprite);
    stateResolved_ = *stateSprite;
  }
  return stateSprite_;
}

void Image::populate(const DrawArgs& a) {
  const SpritePtr s = shownSprite();
  Rect r = a.rect;
  Rect uv{0, 0, 1, 1};
  const Texture* tex = nullptr;
  if (s && s->texture && s->texture->width() > 0 && s->texture->height() > 0) {
    tex = s->texture.get();
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    const Rect sr = s->rect.width > 0 && s->rect.height > 0 ? s->rect : Rect{0, 0, tw, th};
    uv = {sr.x / tw, sr.y / th, sr.width / tw, sr.height / th};
    if (preserveAspect && r.width > 0 && r.height > 0) {
      const float aspect = sr.width / sr.height;
      // A square sprite in a 200 by 100 rectangle: 2 > 1, so the width becomes 100 and x moves in
      // by 50.
      if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r = {r.x + (r.width - w) / 2, r.y, w, r.height};
      } else {
        const float h = r.width / aspect;
        r = {r.x, r.y + (r.height - h) / 2, r.width, h};
      }
    }
  }
  if (slice > 0 && tex) {
    populateSliced(a, *tex, r, uv);
    return;
  }
  addLocalQuad(a.out, a.toScreen, r, uv, drawColor(), tex);
}

void Image::populateSliced(const DrawArgs& a, const Texture& texture, const Rect& r, const Rect& uv) {
  const Texture* tex = &texture;
  const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  // The border in the element's units, shrunk when the element is too small for two of them.
  const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
  // With slice 20 and a 64 pixel wide sprite at one pixel per unit, an element 100 wide gets 20;
  // one 30 wide gets 15, which leaves no middle column.
  const float bx = std::min(slice, std::min(r.width, uv.width * tw / ppu) / 2);
  const float by = std::min(slice, std::min(r.height, uv.height * th / ppu) / 2);
  const float xs[4] = {r.x, r.x + bx, r.xMax() - bx, r.xMax()};
  const float ys[4] = {r.y, r.y + by, r.yMax() - by, r.yMax()};
  const float us[4] = {uv.x, uv.x + bx * ppu / tw, uv.xMax() - bx * ppu / tw, uv.xMax()};
  const float vs[4] = {uv.y, uv.y + by * ppu / th, uv.yMax() - by * ppu / th, uv.yMax()};
  const Color c = drawColor();
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Columns and rows that shrank to nothing add no quad.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      addLocalQuad(a.out, a.toScreen, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                   {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, c, tex);
    }
}

void Image::reflect([[maybe_unused]] TypeBuilder<Image>& t) {
  t.base<Graphic>();
  t.field("sprite", &Image::spriteName);
  t.field("preserveAspect", &Image::preserveAspect);
  t.field("slice", &Image::slice);
  t.field("pixelsPerUnit", &Image::pixelsPerUnit);
}

}  // namespace pitch::ui
