#pragma once
// The 3D draw data of one frame, built on the CPU from the world and handed to a backend. Per
// camera (in rising depth) it holds the view and a sorted run of draw items: opaque items front
// to back in coarse depth bands and by material within a band (few state changes, and early
// depth rejection still saves the software rasteriser most of the overdraw), then transparent
// items by sorting order and back to front. Sprites, text, blob shadows and particles are
// written as world-space quads into one shared vertex stream; meshes are drawn from their own
// buffers with a model matrix.
//
// Every buffer keeps its capacity between frames, so a steady scene builds its frame without
// allocating.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace pitch {

class World;

struct RenderVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  uint32_t rgba;  // packed like Vertex2D
};

struct DrawItem {
  const Component* source = nullptr;  // the renderer (or particle system) that emitted it
  const Mesh* mesh = nullptr;         // null: a range of the frame's vertex stream, in world space
  const Material* material = nullptr;
  const Texture* texture = nullptr;  // the main texture, or what the renderer draws instead
  Mat4 model;
  Color tint;    // the renderer's colour and its kit colour
  Color kit[3];  // primary, secondary, skin when kitMask
  bool kitMask = false;
  uint32_t firstIndex = 0, indexCount = 0;  // into the frame's index stream (dynamic items)
  float viewDepth = 0;                      // distance ahead of the camera of the item's centre
  uint64_t key = 0;
};

struct RenderView {
  Mat4 view, projection, viewProjection;
  Vec3 eye, forward, right, up;
  Rect viewport;  // pixels, origin bottom-left
  CameraClear clear = CameraClear::SolidColor;
  Color clearColor;
  float nearClip = 0.3f, farClip = 1000;
  uint32_t first = 0, count = 0;  // range of RenderFrame::order
};

struct RenderStats {
  int views = 0, items = 0, culled = 0, triangles = 0;
};

struct RenderFrame {
  int width = 0, height = 0;
  std::vector<RenderView> views;
  std::vector<DrawItem> items;
  std::vector<uint32_t> order;  // item indices, each view's run sorted
  std::vector<RenderVertex> vertices;
  std::vector<uint32_t> indices;
  Vec3 sunDirection{0, -1, 0};  // where the light travels
  Color sunColor = Color::white();
  RenderSettings settings;  // fog and ambient as they were when the frame was built
  RenderStats stats;

  void clear();
};

// What renderers see while the frame is built: the view, and calls that add draw items.
class FrameBuilder {
 public:
  explicit FrameBuilder(RenderFrame& frame) : frame_(frame) {}
  const RenderView& view() const { return frame_.views.back(); }
  // False when a world-space box is wholly outside the view.
  bool visible(const Bounds& worldBounds) const;

  // A mesh under a model matrix; culled when worldBounds is outside the view.
  void mesh(const Renderer& r, const Mesh& mesh, const Mat4& model, const Bounds& worldBounds);
  // A world-space quad, corners counter-clockwise from bottom-left as seen from its front.
  // With `merge`, it joins the previous quad's item when that came from the same renderer with
  // the same texture (the glyphs of one text).
  void quad(const Renderer& r, const Material& m, const Texture* texture, const Vec3 corners[4], const Vec2 uvs[4],
            Color color, Vec3 normal, bool merge = false);
  // A renderer's mesh drawn from the vertex stream: its vertices go through `model` into world
  // space now, with the renderer's tint baked into their colour, and join the previous item when
  // that came from the same `source` with the same material and texture (a figure's limbs).
  // Sorted by `centre`. Not culled here: the source culls the whole.
  void streamMesh(const Component& source, const Renderer& r, const Mesh& mesh, const Mat4& model, Vec3 centre);
  void countCulled() { ++frame_.stats.culled; }
  // The same for emitters that are not renderers (particle systems).
  void quad(const Component& source, KitPart part, int sortingOrder, const Material& m, const Texture* texture,
            const Vec3 corners[4], const Vec2 uvs[4], Color color, Vec3 normal, bool merge);

  // Used by the frame build itself.
  void beginView(const RenderView& v);
  void endView();
  float planes[6][4] = {};

 private:
  DrawItem& newItem(const Component& source, KitPart part, const Material& m);
  RenderFrame& frame_;
};

// Builds the frame of every enabled camera of the world, at the current Screen size.
void buildRenderFrame(World& world, RenderFrame& frame);
// Sort key of an item in a view (exposed for tests of the order).
uint64_t drawSortKey(const DrawItem& item, const Material& m, int sortingOrder, float nearClip, float farClip);

}  // namespace pitch
