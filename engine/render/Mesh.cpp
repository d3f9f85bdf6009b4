/*
 * Builds the engine's primitive triangle meshes on the CPU and keeps a mesh's bounds, normals and
 * version in step with its arrays. A shape function fills a Builder, which appends vertices first
 * and then the triangles that index them, because the winding is chosen from the vertex normals.
 * The Builder finishes with touch(), so a generated mesh is handed out with its bounds already
 * computed. The lookup by name sits on top: it makes a shape on first request and returns the same
 * pointer for the rest of the run.
 */
#include "engine/render/Mesh.h"

#include <unordered_map>

#include "engine/core/Run.h"

namespace pitch {

void Mesh::touch() {
  // The version moves even when the arrays are empty, so clearing a mesh counts as a change too.
  ++version_;
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from the first vertex rather than zero keeps the origin out of the box: x values of 2
  // and 6 give centre 4 and half size 2.
  Vec3 lo = vertices[0], hi = vertices[0];
  for (const Vec3& v : vertices) {
    lo = Vec3::min(lo, v);
    hi = Vec3::max(hi, v);
  }
  bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// Adds each face normal to its three corners, then normalises the sums. Vertices that share a
// position but not an index are not merged, so the box keeps its hard edges. Every index must lie
// within the vertex array, as nothing here checks it.
void Mesh::recalculateNormals() {
  normals.assign(vertices.size(), Vec3::zero());
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vec3 a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
    const Vec3 n = Vec3::cross(b - a, c - a);  // outward for clockwise fronts, length = 2 x area
    for (int k = 0; k < 3; ++k) normals[indices[i + static_cast<size_t>(k)]] += n;
  }
  // A vertex that no triangle uses, or whose faces cancel out, sums to zero and has no direction,
  // so it gets up instead.
  for (Vec3& n : normals) n = n.sqrMagnitude() > 0 ? n.normalized() : Vec3::up();
  touch();
}

namespace {

struct Builder {
  MeshPtr mesh = std::make_shared<Mesh>();

  // Grows the three arrays together, so one index fits them all, and returns that index for
  // building triangles.
  uint32_t vertex(Vec3 p, Vec3 n, Vec2 uv) {
    mesh->vertices.push_back(p);
    mesh->normals.push_back(n);
    mesh->uvs.push_back(uv);
    return static_cast<uint32_t>(mesh->vertices.size() - 1);
  }
  // Adds the triangle facing the way its vertex normals point, whatever order it was given in,
  // so every generator gets the clockwise convention right by construction. Slivers at the poles
  // of revolved shapes are dropped.
  void triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = mesh->vertices;
    const Vec3 n = Vec3::cross(v[b] - v[a], v[c] - v[a]);
    // The length is compared squared, so a triangle is dropped when twice its area is below 1e-7.
    if (n.sqrMagnitude() < 1e-14f) return;
    const Vec3 want = mesh->normals[a] + mesh->normals[b] + mesh->normals[c];
    // Exchanging two corners reverses the winding. The corners' normals must already be stored for
    // this test.
    if (Vec3::dot(n, want) < 0) std::swap(b, c);
    mesh->indices.insert(mesh->indices.end(), {a, b, c});
  }
  // The corners go round the edge and the split runs from a to c. Where two neighbouring corners
  // coincide, as at a pole, one triangle collapses and is dropped while the other still closes the
  // surface.
  void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }
  // A grid of (nu + 1) x (nv + 1) vertices spanning origin + u * [0, 1] + v * [0, 1].
  void grid(Vec3 origin, Vec3 u, Vec3 v, Vec3 normal, int nu, int nv) {
    // Offsetting by the vertices already present lets several grids share one mesh. Both cell
    // counts must be at least 1, since they are divisors below.
    const uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
    for (int j = 0; j <= nv; ++j)
      for (int i = 0; i <= nu; ++i) {
        const float fu = static_cast<float>(i) / static_cast<float>(nu);
        const float fv = static_cast<float>(j) / static_cast<float>(nv);
        vertex(origin + u * fu + v * fv, normal, {fu, fv});
      }
    const uint32_t row = static_cast<uint32_t>(nu + 1);
    for (int j = 0; j < nv; ++j)
      for (int i = 0; i < nu; ++i) {
        // With nu = 2 a row holds 3 vertices, so cell i = 1, j = 1 starts at base + 4 and its
        // corners are base + 4, 5, 8 and 7.
        const uint32_t a = base + static_cast<uint32_t>(j) * row + static_cast<uint32_t>(i);
        quad(a, a + 1, a + row + 1, a + row);
      }
  }

  // Revolves a profile about the y axis. Each profile point is (radius, y) with its normal in the
  // profile plane (outward, up) and the texture v it maps to.
  struct ProfilePoint {
    float radius, y, nRadial, nUp, v;
  };
  void lathe(const std::vector<ProfilePoint>& profile, int segments) {
    const uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
    const uint32_t cols = static_cast<uint32_t>(segments + 1);  // the seam is doubled for the uvs
    for (const ProfilePoint& p : profile)
      for (int s = 0; s <= segments; ++s) {
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        // The angle starts at +z and turns towards +x; the last column lands on the first again,
        // but with u = 1 instead of 0.
        const float a = u * 2 * kPi;
        const float sa = std::sin(a), ca = std::cos(a);
        vertex({p.radius * sa, p.y, p.radius * ca}, Vec3(p.nRadial * sa, p.nUp, p.nRadial * ca).normalized(), {u, p.v});
      }
    // Writing the bound as k + 1 keeps an empty profile from wrapping the unsigned size around.
    for (uint32_t k = 0; k + 1 < profile.size(); ++k)
      for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        const uint32_t a = base + k * cols + s;
        quad(a, a + 1, a + cols + 1, a + cols);
      }
  }
  void disc(float y, float radius, float ny, int segments) {
    // The disc has its own rim vertices with a flat normal, so a cap does not blend into the side
    // it closes. The sign of ny alone decides which way it faces, through triangle().
    const uint32_t centre = vertex({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
      const float a = static_cast<float>(s) / static_cast<float>(segments) * 2 * kPi;
      vertex({radius * std::sin(a), y, radius * std::cos(a)}, {0, ny, 0},
             {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int s = 0; s < segments; ++s)
      triangle(centre, centre + 1 + static_cast<uint32_t>(s), centre + 2 + static_cast<uint32_t>(s));
  }

  MeshPtr done(const char* meshName) {
    mesh->name = meshName;
    mesh->touch();
    return mesh;
  }
};

}  // namespace

namespace meshes {

MeshPtr plane(int cells) {
  cells = std::max(1, cells);
  Builder b;
  b.grid({-5, 0, -5}, {10, 0, 0}, {0, 0, 10}, Vec3::up(), cells, cells);
  return b.done("plane");
}

MeshPtr box() {
  Builder b;
  struct Face {
    Vec3 n, u, v;
  };
  const Face faces[6] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                         {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                         {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
  // Steps from the face centre back to its corner: the first face starts at (-0.5, -0.5, -0.5) and
  // spans one unit in x and y.
  for (const Face& f : faces) b.grid(f.n * 0.5f - f.u * 0.5f - f.v * 0.5f, f.u, f.v, f.n, 1, 1);
  return b.done("box");
}

MeshPtr sphere(int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  std::vector<Builder::ProfilePoint> profile;
  for (int r = 0; r <= rings; ++r) {
    const float t = static_cast<float>(r) / static_cast<float>(rings);  // 0 at the bottom pole
    // Runs from -90 to 90 degrees, so rings = 2 gives just a pole, the equator and the other pole.
    const float phi = -kPi / 2 + t * kPi;
    profile.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi), t});
  }
  Builder b;
  b.lathe(profile, segments);
  return b.done("sphere");
}

MeshPtr capsule(float height, float radius, int segments, int capRings) {
  segments = std::max(3, segments);
  capRings = std::max(1, capRings);
  radius = std::max(1e-4f, radius);
  // A height below two radii leaves no straight part, and the result is a sphere of the given
  // radius, taller than asked.
  const float half = std::max(0.0f, height * 0.5f - radius);  // half length of the straight part
  const float total = 2 * (half + radius);
  std::vector<Builder::ProfilePoint> profile;
  auto push = [&](float phi, float centreY) {
    const float y = centreY + radius * std::sin(phi);
    profile.push_back({radius * std::cos(phi), y, std::cos(phi), std::sin(phi), (y + half + radius) / total});
  };
  for (int r = 0; r <= capRings; ++r) push(-kPi / 2 + kPi / 2 * static_cast<float>(r) / capRings, -half);
  // Both caps include their equator, and the quads between those two rings form the straight side.
  // With the default sizes the equators lie at y = -0.5 and 0.5, which map to texture v 0.25 and
  // 0.75.
  for (int r = 0; r <= capRings; ++r) push(kPi / 2 * static_cast<float>(r) / capRings, half);
  Builder b;
  b.lathe(profile, segments);
  return b.done("capsule");
}

MeshPtr cylinder(int segments) {
  segments = std::max(3, segments);
  Builder b;
  b.lathe({{0.5f, -1, 1, 0, 0}, {0.5f, 1, 1, 0, 1}}, segments);
  b.disc(1, 0.5f, 1, segments);
  b.disc(-1, 0.5f, -1, segments);
  return b.done("cylinder");
}

MeshPtr quad() {
  Builder b;
  b.grid({-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, Vec3::back(), 1, 1);
  return b.done("quad");
}

MeshPtr goalNet(float width, float height, float depth, float cell) {
  cell = std::max(0.01f, cell);
  // Rounds to whole cells, at least one, so the real cell size can differ a little: 7.32 / 0.25 =
  // 29.28 gives 29 cells across the width.
  auto cells = [cell](float len) { return std::max(1, static_cast<int>(std::lround(len / cell))); };
  const float hw = width * 0.5f;
  Builder b;
  b.grid({-hw, 0, depth}, {width, 0, 0}, {0, height, 0}, Vec3::back(), cells(width), cells(height));
  b.grid({-hw, height, 0}, {width, 0, 0}, {0, 0, depth}, Vec3::down(), cells(width), cells(depth));
  b.grid({-hw, 0, 0}, {0, 0, depth}, {0, height, 0}, Vec3::right(), cells(depth), cells(height));
  b.grid({hw, 0, 0}, {0, 0, depth}, {0, height, 0}, Vec3::left(), cells(depth), cells(height));
  return b.done("net");
}

namespace {
// The run's primitives, made once each.
struct Builtins {
  std::unordered_map<std::string, MeshPtr> byName;
};
}  // namespace

MeshPtr builtin(std::string_view name) {
  auto& cache = Run::current().get<Builtins>().byName;
  // Mapping the alias before the lookup makes both names share one instance.
  const std::string key(name == "cube" ? "box" : name);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  MeshPtr m;
  if (key == "plane")
    m = plane();
  else if (key == "box")
    m = box();
  else if (key == "sphere")
    m = sphere();
  else if (key == "capsule")
    m = capsule();
  else if (key == "cylinder")
    m = cylinder();
  else if (key == "quad")
    m = quad();
  else if (key == "net")
    m = goalNet();
  // Coarser solids for things that are small on screen, such as the limbs of figures.
  else if (key == "sphere-low")
    m = sphere(10, 6);
  else if (key == "capsule-low")
    m = capsule(2, 0.5f, 8, 2);
  else if (key == "cylinder-low")
    m = cylinder(8);
  // An unknown name stays null and is not cached. The key replaces the generator's name, so a
  // coarse sphere is called "sphere-low" rather than "sphere".
  if (m) {
    m->name = key;
    cache.emplace(key, m);
  }
  return m;
}

}  // namespace meshes
}  // namespace pitch
