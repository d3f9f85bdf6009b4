#include "engine/render/TextMesh.h"

#include "engine/core/JsonText.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderFrame.h"

namespace pitch {

namespace {

// The anchor is written by name in content ("MiddleCenter"), with Font's own names, and read
// through Font's parser so text meshes and screen text agree on the spelling.
FieldInfo anchorField() {
  FieldInfo f;
  f.name = "anchor";
  f.read = [](void* o, const json& j, LoadContext&) {
    TextAnchor a{};
    if (long long v = 0; j.is_number_integer() && jsonWholeNumber(j, 0, 8, v))
      a = static_cast<TextAnchor>(v);
    else if (!j.is_string() || !parseTextAnchor(j.get<std::string>(), a))
      throw FieldError{"expected an anchor such as \"UpperLeft\" or \"MiddleCenter\", found " + jsonExcerpt(j)};
    static_cast<TextMesh*>(o)->anchor = a;
  };
  f.write = [](const void* o) { return json(textAnchorName(static_cast<const TextMesh*>(o)->anchor)); };
  f.copy = [](const void* s, void* d, const RefRemap&) {
    static_cast<TextMesh*>(d)->anchor = static_cast<const TextMesh*>(s)->anchor;
  };
  return f;
}

}  // namespace

void TextMesh::reflect([[maybe_unused]] TypeBuilder<TextMesh>& t) {
  t.base<Renderer>();
  t.field("text", &TextMesh::text);
  t.field("fontSize", &TextMesh::fontSize);
  t.field("characterSize", &TextMesh::characterSize);
  typeOf<TextMesh>().fields.push_back(anchorField());
  t.field("alignment", &TextMesh::alignment);
  t.field("lineSpacing", &TextMesh::lineSpacing);
  t.field("font", &TextMesh::font);
}

const Material& TextMesh::defaultMaterial() const {
  static const Material m = [] {
    Material d("Font Material");
    d.shading = Shading::Unlit;
    d.mode = RenderMode::Transparent;
    d.doubleSided = true;
    return d;
  }();
  return m;
}

const TextLayout& TextMesh::layoutFor(float pixelsPerEm) const {
  // Atlases come in a few sizes, so the drawn size is rounded to the one that will be used;
  // small moves of the camera then keep the cached layout.
  float atlas = 12;
  while (atlas < pixelsPerEm && atlas < 96) atlas *= 2;
  const float key[6] = {emSize(), static_cast<float>(anchor), static_cast<float>(alignment), lineSpacing, atlas, 0};
  bool same = layoutText_ == text && layoutFont_ == font;
  for (int i = 0; i < 6 && same; ++i) same = key[i] == layoutKey_[i];
  if (same) return layout_;
  layoutText_ = text;
  layoutFont_ = font;
  for (int i = 0; i < 6; ++i) layoutKey_[i] = key[i];

  // The block's vertical placement comes from the anchor and the lines' from the alignment;
  // the block is then slid so its horizontal anchor sits on the origin.
  const int row = static_cast<int>(anchor) / 3, col = static_cast<int>(alignment);
  TextStyle style;
  style.size = emSize();
  style.alignment = static_cast<TextAnchor>(row * 3 + col);
  style.lineSpacing = lineSpacing;
  style.pixelSize = atlas;
  Font::get(font)->layout(text, style, layout_);
  const float width = layout_.bounds.width;
  const float wantLeft = -textAnchorX(anchor) * width;
  const float shift = wantLeft - layout_.bounds.x;
  for (GlyphQuad& q : layout_.quads) q.position.x += shift;
  layout_.bounds.x += shift;
  return layout_;
}

Bounds TextMesh::bounds() const {
  const TextLayout& l = layoutFor(layoutKey_[4] > 0 ? layoutKey_[4] : 24);
  const Rect r = l.bounds;
  const Bounds local{{r.x + r.width / 2, r.y + r.height / 2, 0}, {r.width / 2, r.height / 2, 0}};
  return transformBounds(transform()->localToWorldMatrix(), local);
}

void TextMesh::emit(FrameBuilder& out) const {
  if (text.empty()) return;
  const Mat4& m = transform()->localToWorldMatrix();
  const RenderView& v = out.view();
  // How many screen pixels one em covers here decides which atlas is sharp enough.
  const float scale = Vec3(m.m[1][0], m.m[1][1], m.m[1][2]).magnitude();
  const float depth = std::max(0.05f, Vec3::dot(m.multiplyPoint(Vec3::zero()) - v.eye, v.forward));
  const bool ortho = v.projection.m[2][3] == 0;
  const float pixelsPerUnit = v.projection.m[1][1] * v.viewport.height * 0.5f / (ortho ? 1.0f : depth);
  const TextLayout& l = layoutFor(emSize() * scale * pixelsPerUnit);
  if (!l.texture || l.quads.empty()) return;
  const Rect r = l.bounds;
  if (!out.visible(transformBounds(m, {{r.x + r.width / 2, r.y + r.height / 2, 0}, {r.width / 2, r.height / 2, 0}})))
    return;
  const Material& mat = drawMaterial();
  const Vec3 normal = transform()->rotation() * Vec3::back();
  for (const GlyphQuad& q : l.quads) {
    const Rect p = q.position;
    const Vec3 c[4] = {m.multiplyPoint({p.x, p.y, 0}), m.multiplyPoint({p.xMax(), p.y, 0}),
                       m.multiplyPoint({p.xMax(), p.yMax(), 0}), m.multiplyPoint({p.x, p.yMax(), 0})};
    const Vec2 uv[4] = {{q.uv.x, q.uv.y}, {q.uv.xMax(), q.uv.y}, {q.uv.xMax(), q.uv.yMax()}, {q.uv.x, q.uv.yMax()}};
    out.quad(*this, mat, l.texture.get(), c, uv, color, normal, true);
  }
}

}  // namespace pitch
