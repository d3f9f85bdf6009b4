#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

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

bool parseWhole(std::string_view t, int& out) {
  if (t.empty() || t.size() > 4) return false;
  out = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

bool parseSize(std::string_view s, int& w, int& h) {
  const size_t x = s.find('x');
  if (x == std::string_view::npos) return false;
  return parseWhole(s.substr(0, x), w) && parseWhole(s.substr(x + 1), h) && w >= 8 && h >= 8 && w <= 2048 && h <= 2048;
}

// ---- buttons and panels --------------------------------------------------------------------

Image button(Color base, int w, int h, float radiusPx) {
  Painter p(w, h);
  const float s = static_cast<float>(std::min(w, h));
  const float W = static_cast<float>(w) / s, H = static_cast<float>(h) / s, r = radiusPx / s;
  const float lip = 5.0f / s;  // the darker edge under the face that makes it look raised
  const Vec2 c{W / 2, H / 2};
  const Box all{0, 0, W, H};
  p.fill(shape([&](Vec2 q) { return sdBox(q, c, {W / 2 - 0.5f / s, H / 2 - 0.5f / s}, r); }, all), shade(base, 0.62f));
  const Vec2 faceC{W / 2, (H - lip) / 2};
  const Vec2 faceHalf{W / 2 - 0.5f / s, (H - lip) / 2 - 0.5f / s};
  const Color top = shade(base, 1.22f), bottom = shade(base, 0.92f);
  p.fill(shape([&](Vec2 q) { return sdBox(q, faceC, faceHalf, r); }, all),
         [&](Vec2 q) { return mix(top, bottom, std::clamp(q.y / (H - lip), 0.0f, 1.0f)); });
  // A thin highlight along the top of the face.
  p.fill(shape(
             [&](Vec2 q) {
               const float outer = sdBox(q, faceC, faceHalf, r);
               const float inner = sdBox(q, {faceC.x, faceC.y + 2.5f / s}, faceHalf, r);
               return std::max(outer, -inner);
             },
             Box{0, 0, W, faceC.y - faceHalf.y + r + 4.0f / s}),
         Color{1, 1, 1, 0.35f});
  return p.image();
}

Image panel(Color base, int w, int h, float radiusPx) {
  Painter p(w, h);
  const float s = static_cast<float>(std::min(w, h));
  const float W = static_cast<float>(w) / s, H = static_cast<float>(h) / s, r = radiusPx / s;
  const Vec2 c{W / 2, H / 2}, half{W / 2 - 0.5f / s, H / 2 - 0.5f / s};
  const Color top = shade(base, 1.15f), bottom = shade(base, 0.85f);
  p.fill(shape([&](Vec2 q) { return sdBox(q, c, half, r); }, Box{0, 0, W, H}),
         [&](Vec2 q) { return mix(top, bottom, std::clamp(q.y / H, 0.0f, 1.0f)); });
  // The rim, in four strips that do not overlap, so the middle is never visited.
  const float rim = 2.0f / s, band = r + rim + 2.0f / s;
  const auto rimShape = [&](Vec2 q) {
    return std::max(sdBox(q, c, half, r), -sdBox(q, c, {half.x - rim, half.y - rim}, std::max(0.0f, r - rim)));
  };
  const Color light{1, 1, 1, 0.22f};
  const float edge = 1.0f / s;  // the painter widens each box by a pixel
  p.fill(shape(rimShape, Box{0, 0, W, band}), light);
  p.fill(shape(rimShape, Box{0, H - band, W, H}), light);
  p.fill(shape(rimShape, Box{0, band + 2 * edge, band, H - band - 2 * edge}), light);
  p.fill(shape(rimShape, Box{W - band, band + 2 * edge, W, H - band - 2 * edge}), light);
  return p.image();
}

// ---- icons -------------------------------------------------------------------------------

std::vector<Vec2> star(Vec2 c, float outer, float inner, int points = 5) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    const float a = (static_cast<float>(i) * 180.0f / static_cast<float>(points) - 90.0f) * kDeg2Rad;
    const float r = (i % 2 == 0) ? outer : inner;
    v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return v;
}

// Every symbol icon() draws.
constexpr std::string_view kSymbols[] = {"play",       "football",    "cricket", "target",  "gloves", "trophy", "cart",
                                         "coin",       "gear",        "back",    "close",   "home",   "star",   "info",
                                         "globe",      "tv",          "lock",    "levels",  "grid",   "pause",  "check",
                                         "arrow_left", "arrow_right", "shield",  "whistle", "music",  "person"};

std::optional<Image> icon(std::string_view name, Color ink) {
  Painter p(128, 128);
  auto circle = [](Vec2 c, float r) {
    return shape([=](Vec2 q) { return sdCircle(q, c, r); }, Box{c.x - r, c.y - r, c.x + r, c.y + r});
  };
  auto ring = [](Vec2 c, float r, float t) {
    return shape([=](Vec2 q) { return std::fabs(sdCircle(q, c, r)) - t; },
                 Box{c.x - r - t, c.y - r - t, c.x + r + t, c.y + r + t});
  };
  auto seg = [](Vec2 a, Vec2 b, float r) {
    return shape([=](Vec2 q) { return sdSegment(q, a, b, r); },
                 Box{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r});
  };
  auto box = [](Vec2 c, Vec2 h, float r) {
    return shape([=](Vec2 q) { return sdBox(q, c, h, r); }, Box{c.x - h.x, c.y - h.y, c.x + h.x, c.y + h.y});
  };
  auto poly = [](std::vector<Vec2> v) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 q : v) b = {std::min(b.x0, q.x), std::min(b.y0, q.y), std::max(b.x1, q.x), std::max(b.y1, q.y)};
    return shape([v = std::move(v)](Vec2 q) { return sdPolygon(q, v); }, b);
  };

  if (name == "play") {
    p.fill(poly({{0.33f, 0.2f}, {0.82f, 0.5f}, {0.33f, 0.8f}}), ink);
  } else if (name == "football") {
    const Color dark = rgb(0x1b1f2a);
    const Vec2 c{0.5f, 0.5f};
    p.fill(circle(c, 0.42f), Color::white());
    for (int i = 0; i < 5; ++i) {
      const float a = 72.0f * static_cast<float>(i);
      p.fill(seg(rotate({0.5f, 0.37f}, c, a), rotate({0.5f, 0.2f}, c, a), 0.016f), dark);
      p.fill(poly(star(rotate({0.5f, 0.1f}, c, a), 0.11f, 0.11f * 0.81f)), dark);
    }
    p.fill(poly(star(c, 0.14f, 0.14f * 0.81f)), dark);
    p.erase([c](Vec2 q) { return -sdCircle(q, c, 0.42f); });
    p.fill(ring(c, 0.42f, 0.015f), dark);
  } else if (name == "cricket") {
    p.fill(poly({{0.16f, 0.76f}, {0.26f, 0.86f}, {0.66f, 0.44f}, {0.56f, 0.34f}}), ink);
    p.fill(seg({0.6f, 0.4f}, {0.8f, 0.18f}, 0.035f), ink);
    p.fill(circle({0.74f, 0.74f}, 0.11f), rgb(0xd32f2f));
    p.fill(seg({0.66f, 0.74f}, {0.82f, 0.74f}, 0.01f), Color::white());
  } else if (name == "target") {
    p.fill(circle({0.5f, 0.5f}, 0.43f), ink);
    p.erase(circle({0.5f, 0.5f}, 0.34f));
    p.fill(circle({0.5f, 0.5f}, 0.25f), ink);
    p.erase(circle({0.5f, 0.5f}, 0.16f));
    p.fill(circle({0.5f, 0.5f}, 0.08f), ink);
  } else if (name == "gloves") {
    p.fill(box({0.5f, 0.62f}, {0.2f, 0.2f}, 0.08f), ink);
    for (int i = 0; i < 4; ++i) {
      const float x = 0.35f + 0.1f * static_cast<float>(i);
      p.fill(seg({x, 0.5f}, {x, 0.18f + (i == 0 || i == 3 ? 0.06f : 0.0f)}, 0.045f), ink);
    }
    p.fill(seg({0.3f, 0.66f}, {0.17f, 0.46f}, 0.05f), ink);
    p.fill(box({0.5f, 0.86f}, {0.19f, 0.05f}, 0.02f), shade(ink, 0.8f));
  } else if (name == "trophy") {
    p.fill([](Vec2 q) { return std::max(sdCircle(q, {0.5f, 0.22f}, 0.3f), q.y - 0.22f - 0.3f); }, ink);
    p.fill(box({0.5f, 0.3f}, {0.26f, 0.14f}, 0.0f), ink);
    p.erase(box({0.5f, 0.1f}, {0.4f, 0.04f}, 0.0f));
    p.fill(ring({0.22f, 0.33f}, 0.1f, 0.03f), ink);
    p.fill(ring({0.78f, 0.33f}, 0.1f, 0.03f), ink);
    p.fill(box({0.5f, 0.62f}, {0.05f, 0.1f}, 0.02f), ink);
    p.fill(box({0.5f, 0.8f}, {0.2f, 0.07f}, 0.03f), ink);
    p.fill(poly(star({0.5f, 0.32f}, 0.1f, 0.045f)), Color{1, 1, 1, 0.55f});
  } else if (name == "cart") {
    p.fill(poly({{0.2f, 0.3f}, {0.86f, 0.3f}, {0.78f, 0.62f}, {0.3f, 0.62f}}), ink);
    p.fill(seg({0.08f, 0.2f}, {0.2f, 0.2f}, 0.035f), ink);
    p.fill(seg({0.2f, 0.2f}, {0.32f, 0.7f}, 0.035f), ink);
    p.fill(seg({0.32f, 0.7f}, {0.8f, 0.7f}, 0.035f), ink);
    p.fill(circle({0.38f, 0.83f}, 0.07f), ink);
    p.fill(circle({0.74f, 0.83f}, 0.07f), ink);
  } else if (name == "coin") {
    const Color gold = rgb(0xf7c531), deep = rgb(0xc98a0c);
    p.fill(circle({0.5f, 0.5f}, 0.44f), deep);
    p.fill(circle({0.5f, 0.47f}, 0.42f), gold);
    p.fill(ring({0.5f, 0.47f}, 0.32f, 0.025f), deep);
    p.fill(poly(star({0.5f, 0.48f}, 0.2f, 0.09f)), shade(gold, 1.15f));
  } else if (name == "gear") {
    for (int i = 0; i < 8; ++i)
      p.fill(
          [i](Vec2 q) {
            return sdBox(rotate(q, {0.5f, 0.5f}, 45.0f * static_cast<float>(i)), {0.5f, 0.13f}, {0.08f, 0.1f}, 0.02f);
          },
          ink);
    p.fill(circle({0.5f, 0.5f}, 0.3f), ink);
    p.erase(circle({0.5f, 0.5f}, 0.12f));
  } else if (name == "back" || name == "arrow_left" || name == "arrow_right") {
    const bool right = name == "arrow_right";
    const float k = right ? -1.0f : 1.0f;
    if (name == "back") p.fill(seg({0.28f, 0.5f}, {0.78f, 0.5f}, 0.06f), ink);
    const Vec2 tip{name == "back" ? 0.25f : 0.5f - 0.14f * k, 0.5f};
    p.fill(seg(tip, {tip.x + 0.24f * k, 0.24f}, 0.065f), ink);
    p.fill(seg(tip, {tip.x + 0.24f * k, 0.76f}, 0.065f), ink);
  } else if (name == "close") {
    p.fill(seg({0.25f, 0.25f}, {0.75f, 0.75f}, 0.07f), ink);
    p.fill(seg({0.75f, 0.25f}, {0.25f, 0.75f}, 0.07f), ink);
  } else if (name == "home") {
    p.fill(poly({{0.5f, 0.14f}, {0.9f, 0.5f}, {0.1f, 0.5f}}), ink);
    p.fill(box({0.5f, 0.66f}, {0.28f, 0.2f}, 0.02f), ink);
    p.erase(box({0.5f, 0.74f}, {0.08f, 0.13f}, 0.02f));
  } else if (name == "star") {
    p.fill(poly(star({0.5f, 0.53f}, 0.44f, 0.19f)), ink);
  } else if (name == "info") {
    p.fill(circle({0.5f, 0.5f}, 0.43f), ink);
    p.erase(circle({0.5f, 0.3f}, 0.06f));
    p.erase(box({0.5f, 0.6f}, {0.05f, 0.18f}, 0.02f));
  } else if (name == "globe") {
    p.fill(ring({0.5f, 0.5f}, 0.38f, 0.04f), ink);
    p.fill(
        [](Vec2 q) {
          return std::fabs(sdCircle({(q.x - 0.5f) * 2.4f + 0.5f, q.y}, {0.5f, 0.5f}, 0.38f)) / 2.4f - 0.03f;
        },
        ink);
    p.fill(seg({0.5f, 0.12f}, {0.5f, 0.88f}, 0.03f), ink);
    p.fill(seg({0.13f, 0.5f}, {0.87f, 0.5f}, 0.03f), ink);
    p.fill(seg({0.2f, 0.33f}, {0.8f, 0.33f}, 0.025f), ink);
    p.fill(seg({0.2f, 0.67f}, {0.8f, 0.67f}, 0.025f), ink);
    p.erase([](Vec2 q) { return -sdCircle(q, {0.5f, 0.5f}, 0.42f); });
  } else if (name == "tv") {
    p.fill(box({0.5f, 0.54f}, {0.4f, 0.28f}, 0.06f), ink);
    p.erase(box({0.5f, 0.54f}, {0.32f, 0.2f}, 0.03f));
    p.fill(poly({{0.44f, 0.44f}, {0.6f, 0.54f}, {0.44f, 0.64f}}), ink);
    p.fill(seg({0.5f, 0.26f}, {0.36f, 0.1f}, 0.025f), ink);
    p.fill(seg({0.5f, 0.26f}, {0.64f, 0.1f}, 0.025f), ink);
  } else if (name == "lock") {
    p.fill([](Vec2 q) { return std::max(std::fabs(sdCircle(q, {0.5f, 0.42f}, 0.2f)) - 0.05f, q.y - 0.45f); }, ink);
    p.fill(box({0.5f, 0.65f}, {0.3f, 0.22f}, 0.05f), ink);
    p.erase(circle({0.5f, 0.62f}, 0.05f));
    p.erase(box({0.5f, 0.7f}, {0.02f, 0.07f}, 0.01f));
  } else if (name == "levels") {
    p.fill(box({0.22f, 0.72f}, {0.12f, 0.14f}, 0.03f), ink);
    p.fill(box({0.5f, 0.6f}, {0.12f, 0.26f}, 0.03f), ink);
    p.fill(box({0.78f, 0.46f}, {0.12f, 0.4f}, 0.03f), ink);
  } else if (name == "grid") {
    for (int i = 0; i < 4; ++i)
      p.fill(box({0.3f + 0.4f * static_cast<float>(i % 2), 0.3f + 0.4f * static_cast<float>(i / 2)}, {0.15f, 0.15f},
                 0.05f),
             ink);
  } else if (name == "pause") {
    p.fill(box({0.35f, 0.5f}, {0.09f, 0.3f}, 0.03f), ink);
    p.fill(box({0.65f, 0.5f}, {0.09f, 0.3f}, 0.03f), ink);
  } else if (name == "check") {
    p.fill(seg({0.2f, 0.52f}, {0.42f, 0.74f}, 0.07f), ink);
    p.fill(seg({0.42f, 0.74f}, {0.82f, 0.28f}, 0.07f), ink);
  } else if (name == "shield") {
    p.fill(
        [](Vec2 q) {
          const float top = sdBox(q, {0.5f, 0.35f}, {0.34f, 0.23f}, 0.04f);
          const float bottom = sdPolygon(q, {{0.16f, 0.45f}, {0.84f, 0.45f}, {0.5f, 0.9f}});
          return std::min(top, bottom);
        },
        ink);
  } else if (name == "whistle") {
    p.fill(circle({0.4f, 0.58f}, 0.24f), ink);
    p.fill(box({0.62f, 0.42f}, {0.26f, 0.08f}, 0.03f), ink);
    p.erase(circle({0.4f, 0.58f}, 0.08f));
  } else if (name == "music") {
    p.fill(circle({0.33f, 0.74f}, 0.12f), ink);
    p.fill(circle({0.71f, 0.66f}, 0.12f), ink);
    p.fill(seg({0.43f, 0.72f}, {0.43f, 0.22f}, 0.03f), ink);
    p.fill(seg({0.81f, 0.64f}, {0.81f, 0.14f}, 0.03f), ink);
    p.fill(poly({{0.4f, 0.2f}, {0.84f, 0.1f}, {0.84f, 0.24f}, {0.4f, 0.34f}}), ink);
  } else if (name == "person") {
    p.fill(circle({0.5f, 0.3f}, 0.16f), ink);
    p.fill([](Vec2 q) { return std::max(sdCircle(q, {0.5f, 0.9f}, 0.36f), 0.88f - q.y); }, ink);
    p.fill(box({0.5f, 0.8f}, {0.34f, 0.1f}, 0.08f), ink);
  } else {
    return std::nullopt;
  }
  return p.image();
}

// ---- backdrops ---------------------------------------------------------------------------

Image stadium() {
  const int W = 512, H = 288;
  Image img(W, H);
  const Color skyTop = rgb(0x050b1f), skyLow = rgb(0x1b3366);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / W, v = (static_cast<float>(y) + 0.5f) / H;
      Color c = mix(skyTop, skyLow, std::clamp(v / 0.3f, 0.0f, 1.0f));
      if (v > 0.14f && v < 0.56f) {
        // The stands: a roof line, then tiers of spectators lit from the pitch side.
        const float roof = 0.14f + 0.02f * std::sin(u * 6.283f);
        if (v < roof + 0.05f) {
          c = rgb(0x0d1424);
        } else {
          const int cx = x * 4 / 10, cy = y * 4 / 10;
          const uint32_t h = hash32(static_cast<uint32_t>(cx * 7919 + cy * 104729));
          static const Color shirts[] = {rgb(0xe53935), rgb(0xfdd835), rgb(0x1e88e5), rgb(0xffffff),
                                         rgb(0x43a047), rgb(0xfb8c00), rgb(0x8e24aa), rgb(0x263238)};
          const Color tier = ((cy / 8) % 2) ? rgb(0x1a2030) : rgb(0x151a27);
          const bool person = (h & 3) != 0 && (x * 4 % 10) >= 4 && (y * 4 % 10) < 6;
          const float lit = 0.3f + 0.4f * std::clamp((v - 0.2f) / 0.36f, 0.0f, 1.0f);
          c = person ? shade(shirts[(h >> 4) % 8], lit) : shade(tier, lit);
        }
      } else if (v >= 0.56f) {
        // The pitch in perspective: stripes that widen toward the viewer.
        const float depth = (v - 0.56f) / 0.44f;
        const float z = 1.0f / (0.15f + depth);
        const bool light = static_cast<int>(z * 3.0f) % 2 == 0;
        c = light ? rgb(0x3f9e45) : rgb(0x358a3b);
        c = shade(c, 0.72f + 0.4f * depth);
        const float line = std::fabs(v - 0.585f);
        if (line < 0.004f) c = mix(c, Color::white(), 0.85f);
        // The centre circle as an ellipse.
        const float ex = (u - 0.5f) / 0.34f, ey = (v - 0.8f) / 0.14f;
        const float e = std::fabs(std::sqrt(ex * ex + ey * ey) - 1.0f);
        if (e < 0.025f) c = mix(c, Color::white(), 0.75f);
        if (std::fabs(u - 0.5f) < 0.002f + 0.003f * depth) c = mix(c, Color::white(), 0.75f);
      }
      // Floodlights: four glows above the roof, their light falling across the stands.
      for (float fx : {0.12f, 0.37f, 0.63f, 0.88f}) {
        if (std::fabs(u - fx) > 0.25f || v > 0.5f) continue;  // beyond that the glow is below a byte
        const float dx = (u - fx) * 1.78f, dy = v - 0.09f;
        const float d2 = dx * dx + dy * dy;
        const float g = std::exp(-d2 / 0.0016f) + 0.25f * std::exp(-d2 / 0.02f);
        c = c + Color{1.0f, 0.97f, 0.85f, 0} * g;
      }
      // A vignette keeps text over the middle legible.
      const float du = u - 0.5f, dv = v - 0.5f;
      c = shade(c, 1.0f - 0.55f * std::clamp(du * du + dv * dv * 1.4f, 0.0f, 1.0f));
      c.a = 1;
      img.set(x, y, {std::min(1.0f, c.r), std::min(1.0f, c.g), std::min(1.0f, c.b), 1});
    }
  return img;
}

Image glow(Color c) {
  Image img(64, 64, Color::clear());
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / 32 - 1, dy = (static_cast<float>(y) + 0.5f) / 32 - 1;
      const float a = std::exp(-(dx * dx + dy * dy) * 4.0f) * std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      img.set(x, y, {c.r, c.g, c.b, c.a * a});
    }
  return img;
}

TexturePtr menuArt(const std::string& kind, const Args& parts) {
  auto colour = [&](size_t i, Color fallback) -> std::optional<Color> {
    if (i >= parts.size()) return fallback;
    return pitch::textures::parseColor(parts[i]);
  };
  if ((kind == "menubutton" || kind == "menupanel") && (parts.size() == 3 || parts.size() == 4)) {
    const auto c = colour(1, Color::white());
    int w = 0, h = 0;
    if (!c || !parseSize(parts[2], w, h)) return nullptr;
    float radius = kind == "menubutton" ? static_cast<float>(h) / 2 : 18.0f;
    if (parts.size() == 4) {
      int r = 0;
      if (!parseWhole(parts[3], r)) return nullptr;
      radius = static_cast<float>(std::min(r, std::min(w, h) / 2));
    }
    if (kind == "menubutton") return lazyPicture(w, h, [c = *c, w, h, radius] { return button(c, w, h, radius); });
    return lazyPicture(w, h, [c = *c, w, h, radius] { return panel(c, w, h, radius); });
  }
  if (kind == "symbol" && (parts.size() == 2 || parts.size() == 3)) {
    const auto c = colour(2, Color::white());
    if (!c) return nullptr;
    const std::string name(parts[1]);
    if (std::find(std::begin(kSymbols), std::end(kSymbols), name) == std::end(kSymbols)) return nullptr;
    return lazyPicture(128, 128, [name, c = *c] { return std::move(*icon(name, c)); });
  }
  if (kind == "backdrop" && parts.size() == 2 && parts[1] == "stadium")
    return lazyPicture(512, 288, [] { return stadium(); });
  if (kind == "glow" && parts.size() <= 2) {
    const auto c = colour(1, Color::white());
    if (!c) return nullptr;
    return lazyPicture(64, 64, [c = *c] { return glow(c); });
  }
  return nullptr;
}

}  // namespace

void addMenuArt() {
  using pitch::textures::addGenerator;
  for (const char* kind : {"menubutton", "menupanel", "symbol", "backdrop", "glow"})
    addGenerator(kind, [kind = std::string(kind)](const Args& parts) { return menuArt(kind, parts); });
}

}  // namespace art
