#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "art/ArtData.h"
#include "art/Generators.h"
#include "engine/render/Paint.h"
#include "engine/render/TextureGen.h"

namespace art {

namespace {

using namespace pitch;
using namespace pitch::paint;
using pitch::textures::Args;
using pitch::textures::colorArg;
using pitch::textures::intArg;
using pitch::textures::lazyPicture;
using pitch::textures::lower;

Image shield(Color fillColor, std::string_view letter) {
  Image img(128, 128, Color::clear());
  // Signed distance-like measure to the crest outline: a flat top, straight sides, and a lower
  // half that narrows to a point.
  auto inside = [](float u, float t, float shrink) {  // u in -1..1, t 0 at top .. 1 at bottom
    const float top = 0.08f + shrink, bottom = 0.95f - shrink;
    if (t < top || t > bottom) return false;
    float half = 0.82f - shrink;
    if (t > 0.5f) {
      const float k = (t - 0.5f) / (bottom - 0.5f);
      half *= std::sqrt(std::max(0.0f, 1 - k * k));
    }
    return std::fabs(u) < half;
  };
  const Color ink = luminance(fillColor) > 0.6f ? rgb(0x14213D) : Color::white();
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // 2 x 2 samples per pixel smooth the outline.
      float cover = 0, core = 0;
      for (int s = 0; s < 4; ++s) {
        const float u = ((static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s & 1)) / 128.0f) * 2 - 1;
        const float t = (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s >> 1)) / 128.0f;
        cover += inside(u, t, 0) ? 0.25f : 0;
        core += inside(u, t, 0.07f) ? 0.25f : 0;
      }
      if (cover <= 0) continue;
      const Color c = Color::lerp(Color::white(), fillColor, core);
      img.set(x, y, {c.r, c.g, c.b, cover});
    }
  if (!letter.empty()) labelFont()->paint(img, letter.substr(0, 2), 64, 60, letter.size() > 1 ? 44.0f : 58.0f, ink, 84);
  return img;
}

Image kit(Color primary, Color secondary) {
  Image img(128, 128);
  fill(img, [&](float u, float v) {
    // Wrapped around a torso: u = 0 is the chest, 0.25 and 0.75 the flanks, v = 1 the collar.
    const bool collar = v > 0.9f || (v > 0.75f && std::fabs(u - 0.0f) < (v - 0.75f) * 0.4f) ||
                        (v > 0.75f && std::fabs(u - 1.0f) < (v - 0.75f) * 0.4f);
    const bool hem = v < 0.06f;
    const bool flank = std::fabs(u - 0.25f) < 0.025f || std::fabs(u - 0.75f) < 0.025f;
    return collar || hem || flank ? secondary : primary;
  });
  labelFont()->paint(img, "10", 64, 56, 26, luminance(primary) > 0.6f ? secondary : Color::white());
  return img;
}

// ---- pitch ---------------------------------------------------------------------------------

const json& grounds() { return artFile("grounds").doc; }

// The pitch picture is this wide whatever the pitch, and as high as its shape asks.
constexpr int kGrassWidth = 1024;
int grassHeight(float length, float width, float border) {
  return std::max(16, static_cast<int>(std::lround(1024.0f * (width + 2 * border) / (length + 2 * border))));
}

struct Segment {
  Vec2 a, b;
};
struct Arc {
  Vec2 centre;
  float radius;
  float fromDeg, toDeg;  // measured from +x toward +y
};

float distanceToSegment(Vec2 p, const Segment& s) {
  const Vec2 ab = s.b - s.a;
  const float t = math::clamp01(Vec2::dot(p - s.a, ab) / std::max(1e-6f, ab.sqrMagnitude()));
  return Vec2::distance(p, s.a + ab * t);
}

float distanceToArc(Vec2 p, const Arc& a) {
  const Vec2 d = p - a.centre;
  float ang = std::atan2(d.y, d.x) * kRad2Deg;
  auto within = [&](float x) {
    float from = a.fromDeg, to = a.toDeg;
    while (x < from) x += 360;
    while (x > from + 360) x -= 360;
    return x <= to;
  };
  if (within(ang)) return std::fabs(d.magnitude() - a.radius);
  auto end = [&](float deg) { return a.centre + Vec2(std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)) * a.radius; };
  return std::min(Vec2::distance(p, end(a.fromDeg)), Vec2::distance(p, end(a.toDeg)));
}

Image grass(float length, float width, float border) {
  const float totalL = length + 2 * border, totalW = width + 2 * border;
  const int w = kGrassWidth;
  const int h = grassHeight(length, width, border);
  const float hl = length / 2, hw = width / 2;
  std::vector<Segment> segs = {{{-hl, -hw}, {hl, -hw}},
                               {{hl, -hw}, {hl, hw}},
                               {{hl, hw}, {-hl, hw}},
                               {{-hl, hw}, {-hl, -hw}},
                               {{0, -hw}, {0, hw}}};
  // A pitch smaller than a full-size one (105 x 68) keeps the proportions of its markings, as
  // small-sided pitches are marked; the lines themselves keep their width.
  const float k = std::min({1.0f, length / 105.0f, width / 68.0f});
  const float circle = 9.15f * k;
  std::vector<Arc> arcs = {{{0, 0}, circle, 0, 360}};
  std::vector<Vec2> spots = {{0, 0}};
  for (float side : {-1.0f, 1.0f}) {
    const float gx = side * hl;
    auto box = [&](float depth, float halfWidth) {
      const float ix = gx - side * depth;
      segs.push_back({{gx, -halfWidth}, {ix, -halfWidth}});
      segs.push_back({{ix, -halfWidth}, {ix, halfWidth}});
      segs.push_back({{ix, halfWidth}, {gx, halfWidth}});
    };
    const float boxDepth = 16.5f * k, spotDistance = 11.0f * k;
    box(boxDepth, 20.16f * k);
    box(5.5f * k, 9.16f * k);
    // The penalty arc is the part of the circle round the spot that lies outside the box.
    const Vec2 spot{gx - side * spotDistance, 0};
    const float facing = side > 0 ? 180.0f : 0.0f;
    const float half = std::acos(math::clamp((boxDepth - spotDistance) / circle, -1.0f, 1.0f)) * kRad2Deg;
    arcs.push_back({spot, circle, facing - half, facing + half});
    spots.push_back(spot);
    arcs.push_back({{gx, -hw}, k, side > 0 ? 90.0f : 0.0f, side > 0 ? 180.0f : 90.0f});
    arcs.push_back({{gx, hw}, k, side > 0 ? 180.0f : 270.0f, side > 0 ? 270.0f : 360.0f});
  }
  const float lineHalf = 0.09f;  // 12 cm lines, widened a little so they survive mip-mapping
  const float pixel = totalL / static_cast<float>(w);
  const Color light = rgb(0x4E9A3A), dark = rgb(0x43892F), line = rgb(0xF2F2EE);
  Image img(w, h);
  fill(img, [&](float u, float) {
    const int stripe = static_cast<int>(std::floor(((u - 0.5f) * totalL + hl) / (length / 14)));
    return (stripe & 1) ? dark : light;
  });
  // Each marking is inked only over the pixels near it; most of a pitch is plain grass.
  std::vector<float> ink(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0f);
  const float reach = lineHalf + pixel;
  auto inkNear = [&](Vec2 lo, Vec2 hi, auto&& distance) {
    const int x0 = std::max(0, static_cast<int>(((lo.x - reach) / totalL + 0.5f) * static_cast<float>(w)));
    const int x1 = std::min(w - 1, static_cast<int>(((hi.x + reach) / totalL + 0.5f) * static_cast<float>(w)) + 1);
    const int y0 = std::max(0, static_cast<int>((0.5f - (hi.y + reach) / totalW) * static_cast<float>(h)));
    const int y1 = std::min(h - 1, static_cast<int>((0.5f - (lo.y - reach) / totalW) * static_cast<float>(h)) + 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const Vec2 p{((static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 0.5f) * totalL,
                     (0.5f - (static_cast<float>(y) + 0.5f) / static_cast<float>(h)) * totalW};
        const float d = distance(p);
        const float a = 1 - smooth(lineHalf - pixel * 0.5f, lineHalf + pixel * 0.5f, d + pixel * 0.25f);
        float& slot = ink[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        slot = std::max(slot, a);
      }
  };
  for (const Segment& sg : segs)
    inkNear(Vec2(std::min(sg.a.x, sg.b.x), std::min(sg.a.y, sg.b.y)),
            Vec2(std::max(sg.a.x, sg.b.x), std::max(sg.a.y, sg.b.y)),
            [&sg](Vec2 p) { return distanceToSegment(p, sg); });
  for (const Arc& a : arcs)
    inkNear(a.centre - Vec2(a.radius, a.radius), a.centre + Vec2(a.radius, a.radius),
            [&a](Vec2 p) { return distanceToArc(p, a); });
  // Spots are drawn larger than life (about 40 cm) so they still show from the stands.
  for (const Vec2& c : spots)
    inkNear(c - Vec2(0.2f, 0.2f), c + Vec2(0.2f, 0.2f),
            [&c](Vec2 p) { return std::max(0.0f, Vec2::distance(p, c) - 0.12f); });
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float a = ink[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
      if (a > 0) img.set(x, y, Color::lerp(img.get(x, y), line, a));
    }
  return img;
}

Image cricket() {
  // 6 m across by 24 m along at 16 pixels per metre; the 22-yard strip is 3.05 m wide.
  const int w = 96, h = 384;
  Image img(w, h);
  const Color turf = rgb(0x5C9E44), strip = rgb(0xD8C48E), line = Color::white(), stump = rgb(0x3B2A1A);
  fill(img, [&](float u, float v) {
    const float x = (u - 0.5f) * 6, z = (v - 0.5f) * 24;  // metres from the middle
    if (std::fabs(x) > 1.525f || std::fabs(z) > 11.0f) return turf;
    const float az = std::fabs(z);
    const float bowling = 10.06f, popping = bowling - 1.22f;
    const bool crease = std::fabs(az - bowling) < 0.05f || (std::fabs(az - popping) < 0.05f) ||
                        (std::fabs(std::fabs(x) - 1.32f) < 0.05f && az > popping - 0.1f && az < bowling + 0.9f);
    if (crease) return line;
    const bool stumps =
        std::fabs(az - bowling) < 0.12f && (std::fabs(x) < 0.06f || std::fabs(std::fabs(x) - 0.11f) < 0.04f);
    if (stumps) return stump;
    return strip;
  });
  return img;
}

// ---- ball ----------------------------------------------------------------------------------

Image ball(Color panels, Color base, int width = 256) {
  // The classic ball is a truncated icosahedron: 12 pentagons centred on the icosahedron's
  // vertices and 20 hexagons on its faces. The nearest face centre of a direction says which
  // panel it is in; a small gap to the second nearest draws the seams.
  const float g = (1 + std::sqrt(5.0f)) / 2;
  std::vector<Vec3> pent;
  for (float a : {-1.0f, 1.0f})
    for (float b : {-g, g}) {
      pent.push_back(Vec3(0, a, b).normalized());
      pent.push_back(Vec3(a, b, 0).normalized());
      pent.push_back(Vec3(b, 0, a).normalized());
    }
  std::vector<Vec3> hexes;
  for (size_t i = 0; i < pent.size(); ++i)
    for (size_t j = i + 1; j < pent.size(); ++j)
      for (size_t k = j + 1; k < pent.size(); ++k) {
        const float edge = 1.06f;  // neighbours on the icosahedron are 1.05 apart on the unit sphere
        if (Vec3::distance(pent[i], pent[j]) < edge && Vec3::distance(pent[j], pent[k]) < edge &&
            Vec3::distance(pent[i], pent[k]) < edge)
          hexes.push_back((pent[i] + pent[j] + pent[k]).normalized());
      }
  Image img(width, width / 2);
  const Color seam = Color::lerp(base, Color::black(), 0.55f);
  fill(img, [&](float u, float v) {
    const float theta = u * 2 * kPi, phi = (v - 0.5f) * kPi;
    const Vec3 d{std::cos(phi) * std::sin(theta), std::sin(phi), std::cos(phi) * std::cos(theta)};
    // Each panel's edge lies at a fixed angle from its centre (16.5 degrees for a pentagon,
    // 20.9 for a hexagon); the panel a direction is in is the one it is deepest inside.
    const float pentEdge = 16.47f * kDeg2Rad, hexEdge = 20.91f * kDeg2Rad;
    float best = 1e9f, second = 1e9f;
    bool bestPent = false;
    auto consider = [&](const Vec3& c, bool isPent) {
      const float s = std::acos(math::clamp(Vec3::dot(d, c), -1.0f, 1.0f)) / (isPent ? pentEdge : hexEdge);
      if (s < best) {
        second = best;
        best = s;
        bestPent = isPent;
      } else if (s < second) {
        second = s;
      }
    };
    for (const Vec3& c : pent) consider(c, true);
    for (const Vec3& c : hexes) consider(c, false);
    if (second - best < 0.05f) return seam;
    return bestPent ? panels : base;
  });
  return img;
}

// The ball's picture seen from the front as a lit sphere on clear, size pixels square, for menus
// ("ballicon[:<panels>:<base>[:<size>]]", 128 unless told): the same panels as the texture, read
// through each pixel's direction on the sphere.
Image ballIcon(const Image& surface, int size) {
  Image img(size, size, Color::clear());
  const Vec3 light = Vec3(-0.45f, 0.6f, -0.65f).normalized();  // toward the light: up, left, front
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float px = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
      const float py = 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2;
      const float r2 = px * px + py * py;
      if (r2 > 1) continue;
      const Vec3 n{px, py, -std::sqrt(1 - r2)};  // toward the viewer
      // Turned a little, so the picture shows a pentagon off the middle like a ball at rest.
      const Vec3 d{n.x * 0.94f + n.z * 0.34f, n.y, -n.x * 0.34f + n.z * 0.94f};
      const float u = (std::atan2(d.x, d.z) / (2 * kPi)) + 0.5f;
      const float v = std::asin(math::clamp(d.y, -1.0f, 1.0f)) / kPi + 0.5f;
      const int sx = std::clamp(static_cast<int>(u * static_cast<float>(surface.width)), 0, surface.width - 1);
      const int sy = std::clamp(static_cast<int>((1 - v) * static_cast<float>(surface.height)), 0, surface.height - 1);
      Color c = surface.get(sx, sy);
      const float shade = math::clamp(0.45f + 0.75f * std::max(0.0f, Vec3::dot(n, light)), 0.0f, 1.15f);
      c = {math::clamp(c.r * shade, 0.0f, 1.0f), math::clamp(c.g * shade, 0.0f, 1.0f),
           math::clamp(c.b * shade, 0.0f, 1.0f), std::min(1.0f, (1 - std::sqrt(r2)) * static_cast<float>(size) * 0.5f)};
      img.set(x, y, c);
    }
  return img;
}

// ---- crowds, soft shapes -------------------------------------------------------------------

Image crowd(Color tier, uint32_t seed) {
  Image img(256, 128, tier);
  const json people = grounds().value("crowd", json::object());
  const std::vector<Color> shirts = colourList(people.value("shirts", json())),
                           faces = colourList(people.value("faces", json()));
  for (int row = 0; row < 16; ++row) {
    const int y0 = row * 8;
    for (int x = 0; x < 256; ++x) img.set(x, y0 + 7, Color::lerp(tier, Color::black(), 0.35f));  // step edge
    for (int seat = 0; seat < 64; ++seat) {
      const uint32_t r = hash32(static_cast<uint32_t>(row * 977 + seat) + seed * 7919);
      if (r % 9 == 0) continue;  // an empty seat now and then
      const int x0 = seat * 4 + static_cast<int>((row & 1) * 2);
      const Color body = shirts[(r >> 4) % shirts.size()], face = faces[(r >> 9) % faces.size()];
      for (int dx = 0; dx < 3; ++dx) {
        img.set((x0 + dx) % 256, y0 + 4, body);
        img.set((x0 + dx) % 256, y0 + 5, body);
        img.set((x0 + dx) % 256, y0 + 6, body);
      }
      img.set((x0 + 1) % 256, y0 + 2, face);
      img.set((x0 + 1) % 256, y0 + 3, face);
    }
  }
  return img;
}

Image net() {
  Image img(32, 32, Color::clear());
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (x < 3 || y < 3) img.set(x, y, Color(0.95f, 0.95f, 0.95f, 1));
  return img;
}

// ---- cricket ground pieces -----------------------------------------------------------------

// Three stumps and two bails, 0.23 wide and 0.71 tall, on a clear picture 0.36 x 0.9 at 107
// pixels per unit (the ground at the bottom edge). Broken: the off stump knocked back and the
// bails in the air.
Image stumps(bool broken) {
  const int w = 40, h = 96;
  const float ppu = 107;
  Image img(w, h, Color::clear());
  const Color wood = rgb(0xF1E3BF), shade = rgb(0xC9B182), edge = rgb(0x3B2A1A);
  auto rod = [&](float x0, float y0, float x1, float y1, float half) {
    // A rod from (x0, y0) to (x1, y1) in units from the bottom centre.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Vec2 p{(static_cast<float>(x) + 0.5f) / ppu - static_cast<float>(w) / ppu / 2,
                     (static_cast<float>(h - y) - 0.5f) / ppu};
        const Vec2 a{x0, y0}, b{x1, y1};
        const Vec2 ab = b - a;
        const float t = math::clamp01(Vec2::dot(p - a, ab) / std::max(1e-6f, ab.sqrMagnitude()));
        const Vec2 q = a + ab * t;
        const float d = Vec2::distance(p, q);
        if (d > half + 1.5f / ppu) continue;
        const Vec2 across = Vec2(ab.y, -ab.x).normalized();
        const float side = Vec2::dot(p - q, across) / half;
        Color fill = side > 0.35f ? shade : wood;
        if (d > half) fill = edge;
        img.blend(x, y, fill);
      }
  };
  const float half = 0.016f, top = 0.71f;
  if (!broken) {
    for (float x : {-0.1f, 0.0f, 0.1f}) rod(x, 0, x, top, half);
    rod(-0.1f, top + 0.012f, -0.005f, top + 0.012f, 0.009f);
    rod(0.005f, top + 0.012f, 0.1f, top + 0.012f, 0.009f);
  } else {
    rod(-0.1f, 0, -0.1f, top, half);
    rod(0.0f, 0, 0.03f, top - 0.02f, half);
    rod(0.1f, 0, 0.15f, top - 0.06f, half);
    rod(-0.12f, 0.8f, -0.05f, 0.84f, 0.009f);
    rod(0.04f, 0.83f, 0.11f, 0.79f, 0.009f);
  }
  return img;
}

// A round cricket ground seen from above, 120 x 120 units with the pitch's middle at the centre:
// mown bands along the pitch, a dotted inner circle at 27 and the boundary rope at 44, darker
// turf beyond it.
Image outfield() {
  const int n = 1024;
  const float size = 120, rope = 44, inner = 27.4f;
  Image img(n, n);
  const Color light = rgb(0x5FA646), dark = rgb(0x52963B), apron = rgb(0x3F7D30), white = rgb(0xF4F4EE);
  const float pixel = size / static_cast<float>(n);
  fill(img, [&](float u, float v) {
    const float x = (u - 0.5f) * size, z = (v - 0.5f) * size;
    const float r = std::sqrt(x * x + z * z);
    if (std::fabs(r - rope) < 0.3f) return white;
    if (r > rope) return Color::lerp(apron, dark, 0.15f * static_cast<float>(static_cast<int>(std::floor(x / 4)) & 1));
    const int band = static_cast<int>(std::floor((x + 3) / 6));
    Color c = (band & 1) ? dark : light;
    // A slightly lighter ring of wear round the square.
    c = Color::lerp(c, rgb(0x6BAF52), 0.25f * (1 - smooth(6, 18, r)));
    if (std::fabs(r - inner) < 0.18f + pixel * 0.5f) {
      const float ang = std::atan2(z, x) * inner;  // arc length
      if (std::fmod(std::fabs(ang), 2.2f) < 0.9f) return Color::lerp(c, white, 0.85f);
    }
    return c;
  });
  return img;
}

// A plain shirt shape in white on clear, to be tinted with a team's colour.
Image shirt() {
  Image img(64, 64, Color::clear());
  const float c = std::cos(35 * kDeg2Rad), sn = std::sin(35 * kDeg2Rad);
  fill(img, [&](float u, float v) {
    const float x = std::fabs(u - 0.5f), y = 1 - v;  // y from the top
    const float dx = x - 0.17f, dy = y - 0.14f;
    const float along = dx * c + dy * sn, across = -dx * sn + dy * c;
    const bool body = x < 0.24f && y > 0.14f && y < 0.93f;
    const bool sleeve = along > 0 && along < 0.3f && across > 0 && across < 0.17f;
    const bool neck = x * x + (y - 0.1f) * (y - 0.1f) < 0.011f;
    return (body || sleeve) && !neck ? Color::white() : Color::clear();
  });
  return img;
}

// Advertising boards: a strip of panels, each a colour of its own with a made-up name on it.
Image boards(uint32_t seed) {
  const json content = grounds().value("boards", json::object());
  const std::vector<Color> colours = colourList(content.value("colours", json()));
  std::vector<std::string> names;
  for (const json& n : content.value("names", json::array()))
    if (n.is_string()) names.push_back(n.get<std::string>());
  if (names.empty()) names.emplace_back();
  constexpr int kPanels = 4, kW = 512, kH = 32;
  Image img(kW, kH);
  for (int p = 0; p < kPanels; ++p) {
    const uint32_t r = hash32(seed * 131 + static_cast<uint32_t>(p));
    const Color ground = colours[r % colours.size()];
    const Color ink = luminance(ground) > 0.6f ? rgb(0x14213D) : Color::white();
    const int x0 = p * kW / kPanels;
    for (int y = 0; y < kH; ++y)
      for (int x = x0; x < x0 + kW / kPanels; ++x) {
        const bool band = (r >> 8) % 3 == 0 && y > kH - 7;
        img.set(x, y, band ? Color::lerp(ground, ink, 0.5f) : ground);
      }
    const std::string& name = names[(r >> 12) % names.size()];
    labelFont()->paint(img, name, static_cast<float>(x0) + kW / kPanels / 2.0f, kH / 2.0f - 2, 22, ink, 110);
  }
  return img;
}

// LED hoardings: eight frames of 256 x 32 pixels cycling through messages and colours, each
// message sliding along as the frames go by.
constexpr int kHoardingW = 256, kHoardingH = 32;

struct Message {
  std::string text;
  Color back = Color::black(), ink = Color::white();
};

// The messages in a language: its own word where a message has one ("texts": {"Spanish": ...}),
// else the message's "text"; no language reads "text" alone.
std::vector<Message> messages(std::string_view language = {}) {
  std::vector<Message> out;
  for (const json& m : grounds().value("hoarding", json::array())) {
    Message msg;
    if (!m.is_object()) continue;
    if (m.value("text", json()).is_string()) msg.text = m["text"].get<std::string>();
    if (const json& own = m.value("texts", json()); !language.empty() && own.is_object()) {
      const auto word = own.find(std::string(language));
      if (word != own.end() && word->is_string()) msg.text = word->get<std::string>();
    }
    readColor(m, "back", msg.back);
    readColor(m, "ink", msg.ink);
    out.push_back(std::move(msg));
  }
  if (out.empty()) out.push_back({});
  return out;
}

Image hoarding(const std::string& language) {
  const std::vector<Message> words = messages(language);
  const int fw = kHoardingW, fh = kHoardingH, count = static_cast<int>(words.size());
  Image img(fw, fh * count, Color::black());
  for (int f = 0; f < count; ++f) {
    const Message& m = words[static_cast<size_t>(f)];
    const Color b = m.back, glow = Color::lerp(b, Color::white(), 0.18f);
    for (int y = 0; y < fh; ++y)
      for (int x = 0; x < fw; ++x) {
        const bool led = (x % 3 != 2) && (y % 3 != 2);
        const float band = static_cast<float>(y) / fh;
        img.set(x, f * fh + y, led ? Color::lerp(glow, b, band) : Color::lerp(b, Color::black(), 0.4f));
      }
    Image frame(fw, fh, Color::clear());
    const float slide = static_cast<float>((f * 19) % 60) - 30;
    labelFont()->paint(frame, m.text, fw / 2.0f + slide, fh / 2.0f, 24, m.ink, 200);
    // The message lights the board's LEDs only, so it reads as a dot matrix with smooth edges.
    for (int y = 0; y < fh; ++y)
      for (int x = 0; x < fw; ++x)
        if (frame.get(x, y).a > 0 && x % 3 != 2 && y % 3 != 2) img.blend(x, f * fh + y, frame.get(x, y));
  }
  return img;
}

TexturePtr hoardingSheet(std::string language) {
  const int count = static_cast<int>(messages().size());
  auto t = lazyPicture(kHoardingW, kHoardingH * count, [language = std::move(language)] { return hoarding(language); });
  t->repeat = false;
  for (int f = 0; f < count; ++f)
    t->frames.push_back({0, static_cast<float>((count - 1 - f) * kHoardingH), static_cast<float>(kHoardingW),
                         static_cast<float>(kHoardingH)});
  return t;
}

}  // namespace

void addPictures() {
  // Raise with any change to how these are painted; the grounds' dressing stamps itself.
  constexpr uint32_t kVersion = 1;
  const auto dressed = [] { return kVersion * 2654435761U ^ artFile("grounds").stamp; };
  using pitch::textures::addGenerator;
  addGenerator("shield", [](const Args& parts) -> TexturePtr {
    Color a;
    if (parts.size() == 3 && colorArg(parts, 1, a))
      return lazyPicture(128, 128, [a, letter = std::string(parts[2])] { return shield(a, letter); });
    return nullptr;
  });
  addGenerator("kit", [](const Args& parts) -> TexturePtr {
    Color a, b;
    if (parts.size() == 3 && colorArg(parts, 1, a) && colorArg(parts, 2, b))
      return lazyPicture(128, 128, [a, b] { return kit(a, b); });
    return nullptr;
  });
  addGenerator("grass", [](const Args& parts) -> TexturePtr {
    if (parts.size() > 3) return nullptr;
    float length = 105, width = 68, border = 3;
    if (parts.size() >= 2) {
      const auto dims = pitch::textures::split(parts[1], 'x');
      if (dims.size() != 2) return nullptr;
      const int l = intArg(dims, 0, -1), wd = intArg(dims, 1, -1);
      if (l < 20 || wd < 10 || l > 200 || wd > 200) return nullptr;
      length = static_cast<float>(l);
      width = static_cast<float>(wd);
    }
    if (parts.size() == 3) {
      const int bd = intArg(parts, 2, -1);
      if (bd < 0 || bd > 50) return nullptr;
      border = static_cast<float>(bd);
    }
    return lazyPicture(kGrassWidth, grassHeight(length, width, border),
                       [length, width, border] { return grass(length, width, border); });
  });
  for (const char* kind : {"ball", "ballicon"})
    addGenerator(kind, [icon = std::string_view(kind) == "ballicon"](const Args& parts) -> TexturePtr {
      Color a, b;
      if (parts.size() == 1) {
        a = rgb(0x111111);
        b = Color::white();
      } else if ((parts.size() != 3 && !(icon && parts.size() == 4)) || !colorArg(parts, 1, a) ||
                 !colorArg(parts, 2, b)) {
        return nullptr;
      }
      if (icon) {
        const int size = intArg(parts, 3, 128);
        if (size < 16 || size > 1024) return nullptr;
        // A larger picture reads a finer surface, so that the panels' edges stay smooth.
        const int surface = size <= 128 ? 256 : size * 4;
        return lazyPicture(size, size, [a, b, size, surface] { return ballIcon(ball(a, b, surface), size); });
      }
      return lazyPicture(256, 128, [a, b] { return ball(a, b); });
    });
  for (const char* kind : {"cricket", "cricket pitch", "cricket_pitch"})
    addGenerator(kind, [](const Args& parts) {
      return parts.size() == 1 ? lazyPicture(96, 384, [] { return cricket(); }) : nullptr;
    });
  addGenerator(
      "crowd",
      [](const Args& parts) -> TexturePtr {
        if (parts.size() > 3) return nullptr;
        Color tier = rgb(0x4A4E57);
        if (parts.size() >= 2 && !colorArg(parts, 1, tier)) return nullptr;
        const int seed = intArg(parts, 2, 0);
        if (seed < 0) return nullptr;
        return lazyPicture(256, 128, [tier, seed] { return crowd(tier, static_cast<uint32_t>(seed)); });
      },
      dressed);
  addGenerator(
      "boards",
      [](const Args& parts) -> TexturePtr {
        if (parts.size() > 2) return nullptr;
        const int seed = intArg(parts, 1, 0);
        if (seed < 0) return nullptr;
        return lazyPicture(512, 32, [seed] { return boards(static_cast<uint32_t>(seed)); });
      },
      dressed);
  addGenerator(
      "net", [](const Args& parts) { return parts.size() == 1 ? lazyPicture(32, 32, [] { return net(); }) : nullptr; });
  addGenerator("stumps", [](const Args& parts) -> TexturePtr {
    if (parts.size() > 2 || (parts.size() == 2 && lower(parts[1]) != "broken")) return nullptr;
    return lazyPicture(40, 96, [broken = parts.size() == 2] { return stumps(broken); });
  });
  addGenerator("outfield", [](const Args& parts) {
    return parts.size() == 1 ? lazyPicture(1024, 1024, [] { return outfield(); }) : nullptr;
  });
  addGenerator("shirt", [](const Args& parts) {
    return parts.size() == 1 ? lazyPicture(64, 64, [] { return shirt(); }) : nullptr;
  });
  addGenerator(
      "hoarding",
      [](const Args& parts) -> TexturePtr {
        // "hoarding:Spanish": the same boards with the messages' words in that language.
        if (parts.size() > 2 || (parts.size() == 2 && parts[1].empty())) return nullptr;
        return hoardingSheet(parts.size() == 2 ? std::string(parts[1]) : std::string());
      },
      dressed);
}

}  // namespace art
