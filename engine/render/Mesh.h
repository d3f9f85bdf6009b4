#pragma once
// Triangle meshes as plain arrays on the CPU. The primitives have fixed sizes, which an object's
// scale multiplies: plane 10 x 10, unit box, sphere of diameter 1, capsule and cylinder of
// height 2 and diameter 1, unit quad. Front faces wind clockwise seen from outside, as in a
// left-handed, y-up world.
//
// A component that edits a mesh (the goal net bulging around the ball) writes the arrays and
// calls touch(); the renderer uploads again when the version moves.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace pitch {

class Mesh {
 public:
  std::string name;
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;      // one per vertex, unit length
  std::vector<Vec2> uvs;          // one per vertex; v = 0 at the bottom of the texture
  std::vector<Color> colors;      // optional; empty reads as white
  std::vector<uint32_t> indices;  // triangles, clockwise front faces

  // Call after editing the arrays: recomputes the bounds and bumps the version.
  void touch();
  void setVertices(const std::vector<Vec3>& v) {
    vertices = v;
    touch();
  }
  uint32_t version() const { return version_; }
  const Bounds& bounds() const { return bounds_; }
  int vertexCount() const { return static_cast<int>(vertices.size()); }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  // Smooth normals from the triangles (area weighted).
  void recalculateNormals();

  // Owned by the renderer backend.
  mutable uint32_t gpuHandle = 0;
  mutable uint32_t gpuVersion = 0;

 private:
  Bounds bounds_;
  uint32_t version_ = 1;
};
using MeshPtr = std::shared_ptr<Mesh>;

namespace meshes {
// 10 x 10 units in the xz plane facing up, `cells` quads along each side.
MeshPtr plane(int cells = 10);
// Unit cube centred on the origin, four vertices per face so edges stay sharp.
MeshPtr box();
// Diameter 1.
MeshPtr sphere(int segments = 24, int rings = 16);
// Along y, total height `height`, radius `radius`.
MeshPtr capsule(float height = 2, float radius = 0.5f, int segments = 16, int capRings = 6);
// Along y, height 2, diameter 1, with caps.
MeshPtr cylinder(int segments = 20);
// 1 x 1 in the xy plane facing -z (towards a camera looking along +z).
MeshPtr quad();
// A football goal net: back, roof and two sides of a box `width` x `height` x `depth`, open at
// the front (z = 0) and below, the back at z = depth. Normals face into the goal so a ball inside
// is on the positive side of every vertex. Many cells, so it can bulge.
MeshPtr goalNet(float width = 7.32f, float height = 2.44f, float depth = 1.5f, float cell = 0.25f);

// The shared instance of a primitive by name: "plane", "box" (or "cube"), "sphere", "capsule",
// "cylinder", "quad", "net", and the coarse "sphere-low", "capsule-low", "cylinder-low" for
// things small on screen. Null for any other name. Edit a copy, never these.
MeshPtr builtin(std::string_view name);
}  // namespace meshes

}  // namespace pitch
