/*
 * Turns the world into one frame's draw data. For each camera it opens a view, lets renderers and
 * particle systems append items, vertices and indices through FrameBuilder, then closes the view
 * by sorting its item indices into the order list. The views share the frame's arrays, so offsets
 * count from the start of the frame and not of the view. Emission must fall between beginView and
 * endView, since view() is the last view pushed and its planes, depths and sort keys depend on it.
 */
#include "engine/render/RenderFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureGen.h"

namespace pitch {

// Leaves size, sun and settings as they are; buildRenderFrame sets those again right after.
void RenderFrame::clear() {
  views.clear();
  items.clear();
  order.clear();
  vertices.clear();
  indices.clear();
  stats = {};
}

namespace {

// Resolved once, so that the lookups made for each item go by id instead of by string.
const int kPropPrimary = Material::propertyId("_Primary");
const int kPropSecondary = Material::propertyId("_Secondary");
const int kPropSkin = Material::propertyId("_Skin");
const int kPropColor = Material::propertyId("_Color");
const int kPropMainTex = Material::propertyId("_MainTex");

// Mask and None both give white, a neutral tint; for Mask, newItem passes the three colours on
// separately.
Color kitColor(const Material& m, KitPart part) {
  switch (part) {
    case KitPart::Primary:
      return m.colorById(kPropPrimary, Color::white());
    case KitPart::Secondary:
      return m.colorById(kPropSecondary, Color::white());
    case KitPart::Skin:
      return m.colorById(kPropSkin, Color::white());
    default:
      return Color::white();
  }
}

// Quantises a depth in [near, far] to 32 bits, nearest first.
// 32 bits of depth between the planes. In float, 4294967295 is 2^32 and would spill into the
// key's neighbouring field (a far transparent item sorted as the nearest).
uint64_t depthBits(float depth, float nearClip, float farClip) {
  // Depths outside the planes clamp to the ends, and the floor of 1e-6 avoids dividing by zero
  // when the planes coincide. With planes at 0 and 100, depth 50 gives t = 0.5 and 2147483647.
  const double t = math::clamp01((depth - nearClip) / std::max(1e-6f, farClip - nearClip));
  return std::min<uint64_t>(0xffffffffULL, static_cast<uint64_t>(t * 4294967295.0));
}

// Draw items keep a pointer to their material after the build has returned, so this one lives in a
// static and not on the stack.
const Material& particleMaterial() {
  static const Material m = [] {
    Material d("Particles");
    d.shading = Shading::Unlit;
    d.mode = RenderMode::Transparent;
    d.doubleSided = true;
    d.setMainTexture(textures::get("puff"));
    return d;
  }();
  return m;
}

// Particles are soft puffs turned to face the camera, one item per system.
void emitParticles(FrameBuilder& out, const ParticleSystem& ps) {
  const RenderView& v = out.view();
  const Material& m = particleMaterial();
  const Texture* tex = m.mainTexture().get();
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Vec3 normal = -v.forward;
  for (const Particle& p : ps.particles()) {
    // Half the size each way, so a particle of size 2 spans one unit to either side of its
    // position.
    const Vec3 r = v.right * (p.size * 0.5f), u = v.up * (p.size * 0.5f);
    const Vec3 c[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
    // The merged item takes its depth and key from the first particle, so the system sorts against
    // other things by that one.
    out.quad(ps, KitPart::None, 0, m, tex, c, uvs, p.color, normal, true);
  }
}

}  // namespace

// Packs the order into one integer, smallest drawn first. Bit 63 is clear for opaque and set for
// transparent items, so all opaque ones come before. Below it, opaque keys hold band, material id
// and rising depth; transparent keys hold sorting order and falling depth.
uint64_t drawSortKey(const DrawItem& item, const Material& m, int sortingOrder, float nearClip, float farClip) {
  const uint64_t depth = depthBits(item.viewDepth, nearClip, farClip);
  if (!m.transparent()) {
    // Bands double in depth (0-4, 4-12, 12-28 ... units), so nearby things go first while one
    // material's items within a band stay together.
    const float d = std::max(0.0f, item.viewDepth);
    // At depth 10, log2(1 + 10 / 4) is about 1.8, so the band is 1. The cap at 15 keeps the band
    // within bits 59 to 62, clear of the transparent flag, and the id below is cut to 27 bits so
    // that it cannot reach the band.
    const uint64_t band = static_cast<uint64_t>(std::min(15.0f, std::floor(std::log2(1 + d / 4))));
    return (band << 59) | (static_cast<uint64_t>(m.id() & 0x7ffffff) << 32) | depth;
  }
  // Shifted so that negative orders sort first (-1 becomes 32767, 0 becomes 32768) and clamped to
  // 16 bits to stay below the flag.
  const uint64_t order = static_cast<uint64_t>(std::clamp(sortingOrder + 32768, 0, 65535));
  // Inverting the depth puts far items first. Only its top 15 bits are kept, so items at nearly
  // the same depth can tie and then fall back to emission order.
  return (1ULL << 63) | (order << 47) | ((0xffffffffULL - depth) >> 17);
}

// Tests against the planes of the view last begun. The answer errs towards visible: a box near a
// corner of the view may lie outside without being wholly behind a single plane.
bool FrameBuilder::visible(const Bounds& b) const {
  const Vec3 c = b.center, e = b.extents;
  for (const auto& p : planes) {
    // The box is outside when its corner nearest the plane's inside is still outside.
    const float r = e.x * std::fabs(p[0]) + e.y * std::fabs(p[1]) + e.z * std::fabs(p[2]);
    // For the plane x + 5 >= 0 and a half-width of 2, a centre at x = -6 gives 1 and stays, while
    // -8 gives -1 and is culled. The planes need no unit length, as only the sign counts.
    if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] + r < 0) return false;
  }
  return true;
}

// Fills in what all items share; the caller adds geometry, depth and key. The reference holds only
// until the next item is added, which may move the array.
DrawItem& FrameBuilder::newItem(const Component& source, KitPart part, const Material& m) {
  DrawItem& it = frame_.items.emplace_back();
  it.source = &source;
  it.material = &m;
  it.texture = m.textureById(kPropMainTex);
  it.tint = kitColor(m, part);
  if (part == KitPart::Mask) {
    it.kitMask = true;
    it.kit[0] = m.colorById(kPropPrimary, Color::white());
    it.kit[1] = m.colorById(kPropSecondary, Color::white());
    it.kit[2] = m.colorById(kPropSkin, Color::white());
  }
  return it;
}

void FrameBuilder::mesh(const Renderer& r, const Mesh& mesh, const Mat4& model, const Bounds& worldBounds) {
  if (mesh.indices.empty()) return;
  if (!visible(worldBounds)) {
    ++frame_.stats.culled;
    return;
  }
  const Material& m = r.drawMaterial();
  DrawItem& it = newItem(r, r.kitPart, m);
  // Only the address is kept, so the mesh must outlive the use of the frame.
  it.mesh = &mesh;
  it.model = model;
  it.tint = it.tint * r.color;
  it.indexCount = static_cast<uint32_t>(mesh.indices.size());
  const RenderView& v = view();
  // Measured along the view direction, not as the straight distance from the eye.
  it.viewDepth = Vec3::dot(worldBounds.center - v.eye, v.forward);
  it.key = drawSortKey(it, m, r.sortingOrder, v.nearClip, v.farClip);
  frame_.stats.triangles += static_cast<int>(it.indexCount / 3);
}

void FrameBuilder::quad(const Renderer& r, const Material& m, const Texture* texture, const Vec3 corners[4],
                        const Vec2 uvs[4], Color color, Vec3 normal, bool merge) {
  quad(r, r.kitPart, r.sortingOrder, m, texture, corners, uvs, color, normal, merge);
}

// Always writes four vertices and six indices; merging only decides whether they extend the last
// item or start a new one. A merged quad leaves that item's depth and key unchanged.
void FrameBuilder::quad(const Component& source, KitPart part, int sortingOrder, const Material& m,
                        const Texture* texture, const Vec3 corners[4], const Vec2 uvs[4], Color color, Vec3 normal,
                        bool merge) {
  const uint32_t base = static_cast<uint32_t>(frame_.vertices.size());
  const uint32_t rgba = DrawList2D::pack(color);
  for (int i = 0; i < 4; ++i) frame_.vertices.push_back({corners[i], normal, uvs[i], rgba});
  // Indices are absolute in the frame's vertex stream: with base 8 the quad becomes 8, 11, 10 and
  // 8, 10, 9.
  const uint32_t first = static_cast<uint32_t>(frame_.indices.size());
  // Triangles wind clockwise seen from the front, the front-face rule of this renderer.
  for (uint32_t i : {0u, 3u, 2u, 0u, 2u, 1u}) frame_.indices.push_back(base + i);
  frame_.stats.triangles += 2;
  const RenderView& v = view();
  if (merge && !frame_.items.empty()) {
    DrawItem& last = frame_.items.back();
    // An item is one unbroken index range, so it can grow only if it ends exactly where the new
    // indices begin. Items with a mesh index that mesh's own buffers and cannot take part.
    if (last.source == &source && !last.mesh && last.texture == texture && last.material == &m &&
        last.firstIndex + last.indexCount == first) {
      last.indexCount += 6;
      return;
    }
  }
  DrawItem& it = newItem(source, part, m);
  // Replaces the material's texture set by newItem, as text or sprites may draw another one.
  it.texture = texture;
  it.firstIndex = first;
  it.indexCount = 6;
  const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
  it.viewDepth = Vec3::dot(centre - v.eye, v.forward);
  it.key = drawSortKey(it, m, sortingOrder, v.nearClip, v.farClip);
}

void FrameBuilder::streamMesh(const Component& source, const Renderer& r, const Mesh& mesh, const Mat4& model,
                              Vec3 centre) {
  if (mesh.indices.empty()) return;
  const Material& m = r.drawMaterial();
  const Texture* texture = m.textureById(kPropMainTex);
  const Color tint = kitColor(m, r.kitPart) * r.color;
  const uint32_t base = static_cast<uint32_t>(frame_.vertices.size());
  // Normals go through the inverse transpose of the linear part, as the shader would do.
  const Mat4& a = model;
  const float m00 = a.m[0][0], m01 = a.m[1][0], m02 = a.m[2][0];
  const float m10 = a.m[0][1], m11 = a.m[1][1], m12 = a.m[2][1];
  const float m20 = a.m[0][2], m21 = a.m[1][2], m22 = a.m[2][2];
  const Vec3 c0{m11 * m22 - m12 * m21, m12 * m20 - m10 * m22, m10 * m21 - m11 * m20};
  const Vec3 c1{m02 * m21 - m01 * m22, m00 * m22 - m02 * m20, m01 * m20 - m00 * m21};
  const Vec3 c2{m01 * m12 - m02 * m11, m02 * m10 - m00 * m12, m00 * m11 - m01 * m10};
  const size_t n = mesh.vertices.size();
  const uint32_t plain = DrawList2D::pack(tint);
  // An attribute array shorter than the vertices is ignored as a whole: normals become up, uvs
  // zero and colours the plain tint.
  const bool normals = mesh.normals.size() >= n, uvs = mesh.uvs.size() >= n, colors = mesh.colors.size() >= n;
  frame_.vertices.resize(base + n);
  // Taken after the resize, which may move the array.
  RenderVertex* out = frame_.vertices.data() + base;
  // Placement matrices are affine: a point is the linear part plus the translation.
  const Vec3 ax{a.m[0][0], a.m[0][1], a.m[0][2]}, ay{a.m[1][0], a.m[1][1], a.m[1][2]},
      az{a.m[2][0], a.m[2][1], a.m[2][2]};
  const Vec3 at{a.m[3][0], a.m[3][1], a.m[3][2]};
  for (size_t i = 0; i < n; ++i) {
    const Vec3 v = mesh.vertices[i];
    const Vec3 nn = normals ? mesh.normals[i] : Vec3::up();
    Vec3 wn = c0 * nn.x + c1 * nn.y + c2 * nn.z;
    const float len2 = wn.sqrMagnitude();
    if (len2 > 1e-24f) wn = wn * (1.0f / std::sqrt(len2));
    out[i] = {ax * v.x + ay * v.y + az * v.z + at, wn, uvs ? mesh.uvs[i] : Vec2{},
              colors ? DrawList2D::pack(mesh.colors[i] * tint) : plain};
  }
  const uint32_t first = static_cast<uint32_t>(frame_.indices.size());
  const uint32_t count = static_cast<uint32_t>(mesh.indices.size());
  frame_.indices.resize(first + count);
  uint32_t* idx = frame_.indices.data() + first;
  // Mesh indices count from the mesh's own first vertex, so with base 100, index 3 becomes 103.
  for (uint32_t k = 0; k < count; ++k) idx[k] = base + mesh.indices[k];
  frame_.stats.triangles += static_cast<int>(count / 3);
  if (!frame_.items.empty()) {
    DrawItem& last = frame_.items.back();
    if (last.source == &source && !last.mesh && last.texture == texture && last.material == &m &&
        last.firstIndex + last.indexCount == first) {
      last.indexCount += count;
      return;
    }
  }
  // None keeps the item's tint white: kit and renderer colours are already in the vertices and
  // would otherwise count twice.
  DrawItem& it = newItem(source, KitPart::None, m);
  it.texture = texture;
  it.firstIndex = first;
  it.indexCount = count;
  const RenderView& v = view();
  it.viewDepth = Vec3::dot(centre - v.eye, v.forward);
  it.key = drawSortKey(it, m, r.sortingOrder, v.nearClip, v.farClip);
}

void FrameBuilder::beginView(const RenderView& v) {
  frame_.views.push_back(v);
  RenderView& view = frame_.views.back();
  // Holds the first item index only while the view is open; endView turns it into a position in
  // the order list.
  view.first = static_cast<uint32_t>(frame_.items.size());
  // Clip planes from the view-projection rows (clip = M * p, each row dotted with p).
  const Mat4& m = view.viewProjection;
  auto row = [&](int r, float out[4]) {
    for (int c = 0; c < 4; ++c) out[c] = m.m[c][r];
  };
  float r0[4], r1[4], r2[4], r3[4];
  row(0, r0);
  row(1, r1);
  row(2, r2);
  row(3, r3);
  // A point is inside while x, y and z lie between -w and w in clip space. For instance x >= -w
  // becomes (r3 + r0) dotted with p >= 0, giving left, right, bottom, top, near and far in turn.
  for (int c = 0; c < 4; ++c) {
    planes[0][c] = r3[c] + r0[c];
    planes[1][c] = r3[c] - r0[c];
    planes[2][c] = r3[c] + r1[c];
    planes[3][c] = r3[c] - r1[c];
    planes[4][c] = r3[c] + r2[c];
    planes[5][c] = r3[c] - r2[c];
  }
}

// Sorts indices rather than the items themselves, which stay in emission order.
void FrameBuilder::endView() {
  RenderView& view = frame_.views.back();
  const uint32_t firstItem = view.first;
  const uint32_t end = static_cast<uint32_t>(frame_.items.size());
  view.first = static_cast<uint32_t>(frame_.order.size());
  for (uint32_t i = firstItem; i < end; ++i) frame_.order.push_back(i);
  view.count = end - firstItem;
  const auto& items = frame_.items;
  // Ties keep the order things were emitted in (std::stable_sort would allocate every frame).
  std::sort(frame_.order.begin() + view.first, frame_.order.end(), [&items](uint32_t a, uint32_t b) {
    return items[a].key != items[b].key ? items[a].key < items[b].key : a < b;
  });
}

void buildRenderFrame(World& world, RenderFrame& frame) {
  frame.clear();
  frame.width = Screen::width();
  frame.height = Screen::height();
  frame.settings = RenderSettings::get();
  // Without a sun, a fixed slanting light in light grey stands in, so shaded things are still lit.
  if (const Light* sun = Light::sunOf(world)) {
    frame.sunDirection = sun->transform()->forward().normalized();
    frame.sunColor = sun->color * sun->intensity;
  } else {
    frame.sunDirection = Vec3(0.3f, -1.0f, 0.6f).normalized();
    frame.sunColor = Color(0.85f, 0.85f, 0.85f, 1);
  }

  static thread_local std::vector<Camera*> cameras;
  Camera::camerasOf(world, cameras);
  // By depth, ties in enable order; an insertion sort, as there are only a few.
  for (size_t i = 1; i < cameras.size(); ++i)
    for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j) std::swap(cameras[j], cameras[j - 1]);
  const auto& renderers = Renderer::enabledIn(world);
  static thread_local std::vector<ParticleSystem*> particleSystems;
  // The vector lasts between frames to keep its capacity, so last frame's pointers are dropped
  // first.
  particleSystems.clear();
  world.findObjectsOfType(particleSystems);
  FrameBuilder builder(frame);
  for (Camera* cam : cameras) {
    RenderView v;
    const Transform* t = cam->transform();
    v.view = cam->worldToCameraMatrix();
    v.projection = cam->projectionMatrix();
    v.viewProjection = v.projection * v.view;
    v.eye = t->position();
    const Quat q = t->rotation();
    v.forward = q * Vec3::forward();
    v.right = q * Vec3::right();
    v.up = q * Vec3::up();
    v.viewport = cam->pixelRect();
    v.clear = cam->clearFlags;
    v.clearColor = cam->clearColor;
    v.nearClip = cam->nearClipPlane;
    v.farClip = cam->farClipPlane;
    builder.beginView(v);
    const uint32_t mask = static_cast<uint32_t>(cam->cullingMask);
    for (Renderer* r : renderers) {
      const int layer = r->gameObject()->layer();
      // One mask bit per layer: a mask of 5 shows layers 0 and 2. Layers outside 0 to 31 have no
      // bit and are not filtered; the range test also keeps the shift valid.
      if (layer >= 0 && layer < 32 && !(mask & (1u << layer))) continue;
      r->emit(builder);
    }
    for (const ParticleSystem* ps : particleSystems) {
      const int layer = ps->gameObject()->layer();
      // Unlike the renderers, which come from a list of enabled ones, these come from a search by
      // type, so enabled is tested here.
      if (!ps->enabled() || ps->particles().empty()) continue;
      if (layer >= 0 && layer < 32 && !(mask & (1u << layer))) continue;
      emitParticles(builder, *ps);
    }
    builder.endView();
  }
  // Totals over all views: a mesh drawn by two cameras counts as two items.
  frame.stats.views = static_cast<int>(frame.views.size());
  frame.stats.items = static_cast<int>(frame.items.size());
}

}  // namespace pitch
