#include "engine/ui/Image.h"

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

void Image::populate(const DrawArgs& a) {
  const SpritePtr s = sprite();
  Rect r = a.rect;
  Rect uv{0, 0, 1, 1};
  const Texture* tex = nullptr;
  if (s && s->texture && s->texture->image.width > 0 && s->texture->image.height > 0) {
    tex = s->texture.get();
    const float tw = static_cast<float>(tex->image.width), th = static_cast<float>(tex->image.height);
    const Rect sr = s->rect.width > 0 && s->rect.height > 0 ? s->rect : Rect{0, 0, tw, th};
    uv = {sr.x / tw, sr.y / th, sr.width / tw, sr.height / th};
    if (preserveAspect && r.width > 0 && r.height > 0) {
      const float aspect = sr.width / sr.height;
      if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r = {r.x + (r.width - w) / 2, r.y, w, r.height};
      } else {
        const float h = r.width / aspect;
        r = {r.x, r.y + (r.height - h) / 2, r.width, h};
      }
    }
  }
  addLocalQuad(a.out, a.toScreen, r, uv, drawColor(), tex);
}

void Image::reflect([[maybe_unused]] TypeBuilder<Image>& t) {
  t.base<Graphic>();
  t.field("sprite", &Image::spriteName);
  t.field("preserveAspect", &Image::preserveAspect);
}

}  // namespace pitch::ui
