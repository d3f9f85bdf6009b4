/*
 * Builds meshes and checks their geometry rather than how they look on screen. A table of built-in
 * primitives is walked for counts, bounds, unit normals and winding. A second test edits the copy
 * that a renderer hands out and confirms that the shared primitive keeps its shape. The last one
 * asks a goal net of given size whether its normals turn inwards.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

using namespace pitch;

namespace {

struct PrimitiveCase {
  const char* name;
  // Zero here skips the check of both counts, as in the net row.
  int vertices;
  int triangles;
  Vec3 center;
  Vec3 extents;
  bool closed;  // a solid whose normals all point away from its centre
};

// Extents are half sizes: the net's y extent of 1.22 about a centre of 1.22 spans 0 to 2.44. The
// ten-sided sphere's x extent is 0.5 * cos(18 degrees) = 0.4755, because its nearest corners lie
// 18 degrees off the x axis.
const PrimitiveCase kPrimitives[] = {
    {"plane", 121, 200, {0, 0, 0}, {5, 0, 5}, false},
    {"box", 24, 12, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true},
    {"sphere", 425, 720, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true},
    {"capsule", 238, 384, {0, 0, 0}, {0.5f, 1, 0.5f}, true},
    {"cylinder", 86, 80, {0, 0, 0}, {0.5f, 1, 0.5f}, true},
    {"quad", 4, 2, {0, 0, 0}, {0.5f, 0.5f, 0}, false},
    {"sphere-low", 77, 100, {0, 0, 0}, {0.4755283f, 0.5f, 0.5f}, true},  // ten sides: x misses the tips
    {"capsule-low", 54, 64, {0, 0, 0}, {0.5f, 1, 0.5f}, true},
    {"cylinder-low", 38, 32, {0, 0, 0}, {0.5f, 1, 0.5f}, true},
    {"net", 0, 0, {0, 1.22f, 0.75f}, {3.66f, 1.22f, 0.75f}, false},  // counts depend on cell size
};

}  // namespace

TEST(RenderMesh, PrimitivesHaveTheirSizesCountsAndOutwardClockwiseFaces) {
  for (const PrimitiveCase& c : kPrimitives) {
    SCOPED_TRACE(c.name);
    MeshPtr m = meshes::builtin(c.name);
    ASSERT_TRUE(m);
    if (c.vertices) {
      EXPECT_EQ(m->vertexCount(), c.vertices);
      EXPECT_EQ(m->triangleCount(), c.triangles);
    }
    // Fatal, because the loops below index normals with vertex numbers.
    ASSERT_EQ(m->normals.size(), m->vertices.size());
    ASSERT_EQ(m->uvs.size(), m->vertices.size());
    ASSERT_EQ(m->indices.size() % 3, 0u);
    EXPECT_TRUE(m->bounds().center == c.center) << m->bounds().center.x << " " << m->bounds().center.y;
    EXPECT_TRUE(m->bounds().extents == c.extents) << m->bounds().extents.x << " " << m->bounds().extents.y;
    for (size_t i = 0; i < m->vertices.size(); ++i) {
      EXPECT_NEAR(m->normals[i].magnitude(), 1.0f, 1e-4f);
      if (c.closed) {
        EXPECT_GE(Vec3::dot(m->normals[i], m->vertices[i] - c.center), -1e-4f) << "vertex " << i;
      }
    }
    for (size_t i = 0; i < m->indices.size(); i += 3) {
      const uint32_t a = m->indices[i], b = m->indices[i + 1], d = m->indices[i + 2];
      ASSERT_LT(std::max({a, b, d}), m->vertices.size());
      // Clockwise seen from the front: the left-handed cross product points along the normals.
      const Vec3 n = Vec3::cross(m->vertices[b] - m->vertices[a], m->vertices[d] - m->vertices[a]);
      // The strict comparison also rejects a triangle without area, whose cross product is zero.
      EXPECT_GT(Vec3::dot(n, m->normals[a] + m->normals[b] + m->normals[d]), 0) << "triangle " << i / 3;
    }
  }
  // Compares pointers, so both names must give the same shared mesh, not two equal ones.
  EXPECT_EQ(meshes::builtin("cube"), meshes::builtin("box"));
  EXPECT_EQ(meshes::builtin("teapot"), nullptr);
}

TEST(RenderMesh, EditsBumpTheVersionAndBoundsAndStayOnTheRenderersOwnCopy) {
  World w;
  auto* r = w.createObject("net")->addComponent<MeshRenderer>();
  r->sharedMesh = meshes::builtin("quad");
  const MeshPtr shared = r->sharedMesh;
  Mesh* own = r->mesh();
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(r->mesh(), own) << "one copy, made on first access";

  const uint32_t before = own->version();
  std::vector<Vec3> moved = own->vertices;
  for (Vec3& v : moved) v += Vec3(0, 0, 2);
  own->setVertices(moved);
  EXPECT_GT(own->version(), before);
  EXPECT_TRUE(own->bounds().center == Vec3(0, 0, 2));
  EXPECT_TRUE(shared->bounds().center == Vec3::zero()) << "the shared primitive is untouched";

  // A direct write bypasses setVertices(), so touch() has to follow before the bounds are read.
  own->vertices[0] = {-3, -3, 2};
  own->touch();
  EXPECT_FLOAT_EQ(own->bounds().min().x, -3);

  // The moved corner is still at z = 2, so the quad stays flat and one normal fits its vertices.
  own->recalculateNormals();
  for (const Vec3& n : own->normals) EXPECT_TRUE(n == Vec3::back()) << n.x << " " << n.y << " " << n.z;
}

TEST(RenderMesh, GoalNetNormalsFaceIntoTheGoal) {
  MeshPtr net = meshes::goalNet(7.32f, 2.44f, 1.5f, 0.5f);
  const Vec3 inside{0, 1.0f, 0.7f};
  int facing = 0;
  // Each comparison adds 0 or 1, which makes the sum a count of inward-facing vertices.
  for (size_t i = 0; i < net->vertices.size(); ++i) facing += Vec3::dot(inside - net->vertices[i], net->normals[i]) > 0;
  EXPECT_EQ(facing, net->vertexCount()) << "a ball inside is on the positive side of every vertex";
}
