/*
 * Turns a rectangle of a texture into a flat mesh of 16 vertices and nine quads whose border keeps
 * its size. The fields are only inputs: changing them has no effect on the mesh, its bounds or
 * what is drawn until Rebuild() runs with the flag set. Drawing and bounds then both read the
 * stored mesh and place it with the object's current matrix.
 */
#include "engine/render/NineSliceRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderFrame.h"

namespace pitch {

void NineSliceRenderer::reflect(TypeBuilder<NineSliceRenderer>& t) {
  t.base<Renderer>();
  t.field("sourceRect", &NineSliceRenderer::sourceRect);
  t.field("border", &NineSliceRenderer::border);
  t.field("size", &NineSliceRenderer::size);
  t.field("pixelsPerUnit", &NineSliceRenderer::pixelsPerUnit);
  t.field("rebuild", &NineSliceRenderer::rebuild);
}

void NineSliceRenderer::Rebuild() {
  if (!rebuild) return;
  // Cleared before the work, so later calls return at once until someone sets the flag again.
  rebuild = false;
  const Texture* tex = drawMaterial().mainTexture().get();
  // Without a usable texture the size counts as 1 x 1, which keeps the divisions below valid.
  const float texW = tex && tex->width() > 0 ? static_cast<float>(tex->width()) : 1;
  const float texH = tex && tex->height() > 0 ? static_cast<float>(tex->height()) : 1;
  Rect src = sourceRect;
  if (src.width <= 0 || src.height <= 0) src = {0, 0, texW, texH};

  // The border in the object's units, shrunk to fit when the picture is smaller than two of it.
  const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  const float b = std::max(0.0f, std::min({border, src.width * 0.5f, src.height * 0.5f}));
  const float w = std::fabs(size.x), h = std::fabs(size.y);
  // A border of 16 at 100 pixels per unit is 0.16 units; on a picture 0.2 high it is held to 0.1,
  // and the middle row collapses to nothing.
  const float bx = std::min(b / ppu, w * 0.5f), by = std::min(b / ppu, h * 0.5f);
  const float xs[4] = {-w * 0.5f, -w * 0.5f + bx, w * 0.5f - bx, w * 0.5f};
  const float ys[4] = {-h * 0.5f, -h * 0.5f + by, h * 0.5f - by, h * 0.5f};
  // These use the border in pixels, not the shrunken one, so a small picture squeezes the whole
  // border instead of cropping it. For a texture 128 wide, a source 64 wide at x = 0 and a border
  // of 16, they are 0, 0.125, 0.375 and 0.5.
  const float us[4] = {src.x / texW, (src.x + b) / texW, (src.x + src.width - b) / texW, (src.x + src.width) / texW};
  const float vs[4] = {src.y / texH, (src.y + b) / texH, (src.y + src.height - b) / texH, (src.y + src.height) / texH};

  mesh_.vertices.clear();
  mesh_.normals.clear();
  mesh_.uvs.clear();
  mesh_.indices.clear();
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      mesh_.vertices.push_back({xs[col], ys[row], 0});
      mesh_.normals.push_back({0, 0, -1});
      mesh_.uvs.push_back({us[col], vs[row]});
    }
  // Clockwise seen from the front (-z), as every mesh of the engine.
  for (uint32_t row = 0; row < 3; ++row)
    for (uint32_t col = 0; col < 3; ++col) {
      const uint32_t bl = row * 4 + col, br = bl + 1, tl = bl + 4, tr = tl + 1;
      for (uint32_t i : {bl, tr, br, bl, tl, tr}) mesh_.indices.push_back(i);
    }
  mesh_.name = "nine-slice";
  mesh_.touch();
}

Bounds NineSliceRenderer::bounds() const { return transformBounds(transform()->localToWorldMatrix(), mesh_.bounds()); }

void NineSliceRenderer::emit(FrameBuilder& out) const {
  // Nothing is drawn before the first rebuild.
  if (mesh_.indices.empty()) return;
  const Mat4& model = transform()->localToWorldMatrix();
  out.mesh(*this, mesh_, model, transformBounds(model, mesh_.bounds()));
}

}  // namespace pitch
