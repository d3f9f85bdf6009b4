/*
 * Appends quads to shared vertex and index buffers, extending the last draw command while the
 * texture stays the same, so a run of such quads needs one command.
 */
#include "engine/render/DrawList2D.h"

namespace pitch {

uint32_t DrawList2D::pack(Color c) {
  // Adding 0.5 rounds to the nearest step: 0.5 becomes 128. The clamp keeps each channel within
  // its 8 bits.
  auto b = [](float v) { return static_cast<uint32_t>(math::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

void DrawList2D::addQuad(Rect s, Rect uv, Color color, const Texture* texture) {
  const Vec2 corners[4] = {{s.x, s.y}, {s.xMax(), s.y}, {s.xMax(), s.yMax()}, {s.x, s.yMax()}};
  const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
  addQuad(corners, uvs, color, texture);
}

void DrawList2D::addQuad(const Vec2 corners[4], const Vec2 uvs[4], Color color, const Texture* texture) {
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  const uint32_t rgba = pack(color);
  for (int i = 0; i < 4; ++i) vertices.push_back({corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, rgba});
  const uint32_t first = static_cast<uint32_t>(indices.size());
  // Indices are offset by the vertices already present, so a second quad uses 4, 5, 6, 4, 6, 7.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
  if (!commands.empty() && commands.back().texture == texture &&
      commands.back().firstIndex + commands.back().indexCount == first)
    commands.back().indexCount += 6;
  else
    commands.push_back({texture, first, 6});
}

}  // namespace pitch
