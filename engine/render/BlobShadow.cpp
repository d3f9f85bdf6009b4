/*
 * Draws one flat textured quad on the plane at groundHeight beneath the object. On each emit the
 * opacity follows from the object's height, and nothing is drawn when that or the radius is not
 * positive or when the bounds are out of view.
 */
#include "engine/render/BlobShadow.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/TextureGen.h"

namespace pitch {

void BlobShadow::reflect([[maybe_unused]] TypeBuilder<BlobShadow>& t) {
  t.base<Renderer>();
  t.field("radius", &BlobShadow::radius);
  t.field("opacity", &BlobShadow::opacity);
  t.field("groundHeight", &BlobShadow::groundHeight);
  t.field("fadeHeight", &BlobShadow::fadeHeight);
}

const Material& BlobShadow::defaultMaterial() const {
  static const Material m = [] {
    Material d("BlobShadow");
    d.shading = Shading::Unlit;
    d.mode = RenderMode::Transparent;
    d.setMainTexture(textures::get("blob"));
    return d;
  }();
  return m;
}

float BlobShadow::currentOpacity() const {
  const float height = transform()->position().y - groundHeight;
  // With the default fields an object at y = 3.02 is 3 above the ground, so fade is 1 - 3 / 6 =
  // 0.5 and the result 0.25. Below the ground the clamp holds fade at 1, and a fadeHeight of zero
  // or less turns fading off.
  const float fade = fadeHeight > 0 ? 1 - math::clamp01(height / fadeHeight) : 1.0f;
  return math::clamp01(opacity) * fade;
}

Bounds BlobShadow::bounds() const {
  const Vec3 p = transform()->position();
  return {{p.x, groundHeight, p.z}, {radius, 0, radius}};
}

void BlobShadow::emit(FrameBuilder& out) const {
  const float a = currentOpacity();
  if (a <= 0 || radius <= 0) return;
  const Bounds b = bounds();
  if (!out.visible(b)) return;
  const Vec3 c = b.center;
  const float r = radius;
  // Seen from above with +z up the picture: counter-clockwise from the bottom-left.
  const Vec3 corners[4] = {
      {c.x - r, c.y, c.z - r}, {c.x + r, c.y, c.z - r}, {c.x + r, c.y, c.z + r}, {c.x - r, c.y, c.z + r}};
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Material& m = drawMaterial();
  // A material without a main texture falls back to the blob texture.
  const Texture* tex = m.mainTexture() ? m.mainTexture().get() : defaultMaterial().mainTexture().get();
  out.quad(*this, m, tex, corners, uvs, {color.r, color.g, color.b, a * color.a}, Vec3::up());
}

}  // namespace pitch
