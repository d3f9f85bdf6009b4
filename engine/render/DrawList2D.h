#pragma once
// Screen-space drawing handed from the user interface to the renderer: textured, coloured
// triangles in pixels with the origin at the bottom-left corner, drawn after the 3D scene in
// command order. Buffers keep their capacity between frames.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace pitch {

struct Vertex2D {
  float x, y;
  float u, v;     // 0..1, v = 0 at the bottom of the texture
  uint32_t rgba;  // packed r | g << 8 | b << 16 | a << 24
};

struct DrawCommand2D {
  const Texture* texture;  // null draws flat colour
  uint32_t firstIndex;
  uint32_t indexCount;
};

struct DrawList2D {
  std::vector<Vertex2D> vertices;
  std::vector<uint32_t> indices;
  std::vector<DrawCommand2D> commands;

  void clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  static uint32_t pack(Color c);
  // Axis-aligned quad; uv rectangle in 0..1 texture space.
  void addQuad(Rect screen, Rect uv, Color color, const Texture* texture);
  // Arbitrary quad, corners counter-clockwise from bottom-left.
  void addQuad(const Vec2 corners[4], const Vec2 uvs[4], Color color, const Texture* texture);
};

// Anything that draws on top of the 3D scene: the renderer asks every system that is one.
class OverlaySource {
 public:
  virtual ~OverlaySource() = default;
  virtual void buildOverlay(DrawList2D& out, int screenWidth, int screenHeight) = 0;
  virtual int overlayOrder() const { return 0; }
};

}  // namespace pitch
