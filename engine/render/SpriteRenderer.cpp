/*
 * Turns a sprite into a world-space quad for the frame builder, or into two when its texture has a
 * kit layer. corners() is the shared step: it takes the size from localSize(), offsets it by the
 * pivot and applies the object's matrix, and both bounds() and emit() box its result.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/TextureGen.h"

namespace pitch {

void SpriteRenderer::reflect([[maybe_unused]] TypeBuilder<SpriteRenderer>& t) {
  t.base<Renderer>();
  t.field("sprite", &SpriteRenderer::sprite);
  t.field("flipX", &SpriteRenderer::flipX);
  t.field("flipY", &SpriteRenderer::flipY);
}

const Material& SpriteRenderer::defaultMaterial() const {
  static const Material m = [] {
    Material d("Sprites-Default");
    d.shading = Shading::Unlit;
    d.mode = RenderMode::Transparent;
    d.doubleSided = true;
    return d;
  }();
  return m;
}

Vec2 SpriteRenderer::localSize() const {
  // A zero size collapses the quad onto the object's origin and avoids dividing by zero.
  if (!sprite || sprite->pixelsPerUnit <= 0) return {};
  return {sprite->rect.width / sprite->pixelsPerUnit, sprite->rect.height / sprite->pixelsPerUnit};
}

// Needs a sprite, so both callers test for one first. The order, lower left and then
// counter-clockwise, must match the uv array in emit(). A 64 by 128 rect at 64 pixels per unit
// with pivot (0.5, 0) spans x from -0.5 to 0.5 and y from 0 to 2.
void SpriteRenderer::corners(Vec3 out[4]) const {
  const Vec2 size = localSize();
  const float x0 = -sprite->pivot.x * size.x, x1 = x0 + size.x;
  const float y0 = -sprite->pivot.y * size.y, y1 = y0 + size.y;
  const Mat4& m = transform()->localToWorldMatrix();
  out[0] = m.multiplyPoint({x0, y0, 0});
  out[1] = m.multiplyPoint({x1, y0, 0});
  out[2] = m.multiplyPoint({x1, y1, 0});
  out[3] = m.multiplyPoint({x0, y1, 0});
}

Bounds SpriteRenderer::bounds() const {
  if (!sprite) return {transform()->position(), {}};
  Vec3 c[4];
  corners(c);
  Bounds b{c[0], {}};
  for (int i = 1; i < 4; ++i) b.encapsulate(c[i]);
  return b;
}

void SpriteRenderer::emit(FrameBuilder& out) const {
  if (!sprite || !sprite->texture) return;
  Vec3 c[4];
  corners(c);
  Bounds b{c[0], {}};
  for (int i = 1; i < 4; ++i) b.encapsulate(c[i]);
  if (!out.visible(b)) return;
  const Texture& tex = *sprite->texture;
  const float tw = static_cast<float>(std::max(1, tex.width())), th = static_cast<float>(std::max(1, tex.height()));
  float u0 = sprite->rect.x / tw, u1 = sprite->rect.xMax() / tw;
  float v0 = sprite->rect.y / th, v1 = sprite->rect.yMax() / th;
  // Flipping swaps texture coordinates, not corners, so the picture mirrors inside its rectangle
  // and the quad stays put even with an off-centre pivot.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  const Vec3 normal = transform()->rotation() * Vec3::back();
  const Material& m = drawMaterial();
  const Texture* kit = sprite->texture->kitLayer.get();
  out.quad(*this, kit ? KitPart::None : kitPart, sortingOrder, m, sprite->texture.get(), c, uv, color, normal, false);
  // Emitted right after its base at the same depth, so it sorts straight after it and draws on
  // top (the depth test passes on equal depth).
  if (kit) out.quad(*this, KitPart::Mask, sortingOrder, m, kit, c, uv, color, normal, false);
}

}  // namespace pitch
