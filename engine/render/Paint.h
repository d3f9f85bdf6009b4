#pragma once
// Drawing primitives for pictures made on the CPU: colours from hex, smooth steps, stable
// hashes, per-pixel fills, discs, and a painter of antialiased shapes given
// as signed distances. Generators of textures (the engine's own plain kinds and the game's art)
// draw with these; nothing here knows what a picture shows.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace pitch::paint {

constexpr Color rgb(uint32_t v) {
  return {static_cast<float>((v >> 16) & 255) / 255.0f, static_cast<float>((v >> 8) & 255) / 255.0f,
          static_cast<float>(v & 255) / 255.0f, 1};
}

inline float smooth(float edge0, float edge1, float x) {
  const float t = math::clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

// A stable hash, so that generated "random" detail never draws from the game's seeded generator.
inline uint32_t hash32(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// FNV-1a of a text.
uint32_t hashText(std::string_view s);

inline float luminance(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Brighter (k > 1) or darker, each channel capped at 1; alpha kept.
inline Color shade(Color c, float k) {
  return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

// Unclamped and inline: it runs for every pixel of a gradient.
inline Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Fills every pixel from a function of its centre in 0..1 texture space (v = 0 at the bottom).
void fill(Image& img, const std::function<Color(float u, float v)>& f);

// Blends a soft-edged disc over the picture: centre in texture space, radius in units of the
// picture's height.
void disc(Image& img, float cu, float cv, float radiusV, Color c);

// ---- signed-distance shapes ----------------------------------------------------------------
// Shapes are signed distances in the picture's unit square (x right, y down, the shorter side
// spanning 0..1); the painter turns them into antialiased coverage one pixel wide. Each shape
// carries the box it lies in, so only those pixels are visited, and the picture is painted in
// floating point and turned into bytes once.

struct Box {
  float x0, y0, x1, y1;
};
constexpr Box kEverywhere{-1e9f, -1e9f, 1e9f, 1e9f};

template <class F>
struct Shape {
  F d;
  Box box;
};
template <class F>
Shape<F> shape(F f, Box box = kEverywhere) {
  return {std::move(f), box};
}

inline float sdCircle(Vec2 p, Vec2 c, float r) { return (p - c).magnitude() - r; }

inline float sdBox(Vec2 p, Vec2 c, Vec2 half, float radius) {
  const Vec2 d{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
  const Vec2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
  return outside.magnitude() + std::min(std::max(d.x, d.y), 0.0f) - radius;
}

inline float sdSegment(Vec2 p, Vec2 a, Vec2 b, float r) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(Vec2::dot(pa, ba) / std::max(1e-9f, Vec2::dot(ba, ba)), 0.0f, 1.0f);
  return (pa - ba * h).magnitude() - r;
}

// Any simple polygon, corners in order.
float sdPolygon(Vec2 p, const std::vector<Vec2>& v);

inline Vec2 rotate(Vec2 p, Vec2 about, float degrees) {
  const float a = degrees * kDeg2Rad, c = std::cos(a), s = std::sin(a);
  const Vec2 d = p - about;
  return {about.x + d.x * c - d.y * s, about.y + d.x * s + d.y * c};
}

class Painter {
 public:
  Painter(int w, int h)
      : w_(w), h_(h), scale_(static_cast<float>(std::min(w, h))), px_(static_cast<size_t>(w * h), Color::clear()) {}

  Vec2 unit(int x, int y) const {
    return {(static_cast<float>(x) + 0.5f) / scale_, (static_cast<float>(y) + 0.5f) / scale_};
  }

  // Fills with one colour, or with a colour that depends on the point (gradients, flags).
  template <class F, class C>
  void fill(const Shape<F>& s, const C& colour) {
    each(s, [&](Color& dst, Vec2 p, float cover) {
      Color c;
      if constexpr (std::is_invocable_r_v<Color, C, Vec2>)
        c = colour(p);
      else
        c = colour;
      over(dst, c, cover);
    });
  }
  template <class F, class C>
  requires std::is_invocable_r_v<float, F, Vec2>
  void fill(F f, const C& colour) { fill(shape(std::move(f)), colour); }

  // Cuts the shape out of what is there.
  template <class F>
  void erase(const Shape<F>& s) {
    each(s, [](Color& dst, Vec2, float cover) { dst.a *= 1 - cover; });
  }
  template <class F>
  requires std::is_invocable_r_v<float, F, Vec2>
  void erase(F f) { erase(shape(std::move(f))); }

  Image image() const;

 private:
  static void over(Color& d, Color c, float cover) {
    const float sa = c.a * cover, a = sa + d.a * (1 - sa);
    if (a <= 0) {
      d = Color::clear();
      return;
    }
    d = {(c.r * sa + d.r * d.a * (1 - sa)) / a, (c.g * sa + d.g * d.a * (1 - sa)) / a,
         (c.b * sa + d.b * d.a * (1 - sa)) / a, a};
  }
  template <class F, class Op>
  void each(const Shape<F>& s, Op&& op) {
    // The box plus a pixel of antialiasing, clipped to the picture (before it becomes pixels, so
    // an unbounded box stays in range).
    const float maxX = static_cast<float>(w_) / scale_, maxY = static_cast<float>(h_) / scale_;
    const auto px = [this](float u) { return static_cast<int>(std::floor(u * scale_)); };
    const int x0 = std::max(0, px(std::clamp(s.box.x0, 0.0f, maxX)) - 1);
    const int y0 = std::max(0, px(std::clamp(s.box.y0, 0.0f, maxY)) - 1);
    const int x1 = std::min(w_, px(std::clamp(s.box.x1, 0.0f, maxX)) + 2);
    const int y1 = std::min(h_, px(std::clamp(s.box.y1, 0.0f, maxY)) + 2);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Vec2 p = unit(x, y);
        const float cover = std::clamp(0.5f - s.d(p) * scale_, 0.0f, 1.0f);
        if (cover > 0) op(px_[static_cast<size_t>(y * w_ + x)], p, cover);
      }
  }
  int w_, h_;
  float scale_;
  std::vector<Color> px_;
};

}  // namespace pitch::paint
