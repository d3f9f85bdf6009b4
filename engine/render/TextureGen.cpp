#include "engine/render/TextureGen.h"

#include <array>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/FigureSheet.h"
#include "engine/render/UiArt.h"
#include "engine/services/Resources.h"

namespace pitch::textures {

namespace {

std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t i = 0; i <= s.size(); ++i)
    if (i == s.size() || s[i] == sep) {
      out.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  return out;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

constexpr Color hex(uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
          static_cast<float>(rgb & 255) / 255.0f, 1};
}

float smooth(float edge0, float edge1, float x) {
  const float t = math::clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

uint32_t hashText(std::string_view s) {
  uint32_t h = 2166136261U;
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619U;
  return h;
}

// Fills every pixel from a function of its centre in 0..1 texture space (v = 0 at the bottom).
void fill(Image& img, const std::function<Color(float u, float v)>& f) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(img.width);
      const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(img.height);
      img.set(x, y, f(u, v));
    }
}

// 5 x 7 capitals and digits for the letters on shields and shirts; bit 4 is the left column.
const std::array<uint8_t, 7>* glyph(char c) {
  static const std::array<uint8_t, 7> letters[26] = {
      {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},
      {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E},
      {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},
      {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},
      {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},
      {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}, {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},
      {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}, {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},
      {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},
      {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}, {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},
      {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}, {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},
      {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},
      {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},
      {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}};
  static const std::array<uint8_t, 7> digits[10] = {
      {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
      {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
      {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
      {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
      {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}};
  const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (u >= 'A' && u <= 'Z') return &letters[u - 'A'];
  if (u >= '0' && u <= '9') return &digits[u - '0'];
  return nullptr;
}

// Whether a point of a glyph box (0..1 across, 0..1 down from the top) is ink.
bool glyphInk(const std::array<uint8_t, 7>& g, float gx, float gy) {
  if (gx < 0 || gx >= 1 || gy < 0 || gy >= 1) return false;
  const int col = static_cast<int>(gx * 5), row = static_cast<int>(gy * 7);
  return (g[static_cast<size_t>(row)] >> (4 - col)) & 1;
}

// Draws text centred at (cx, cy) in pixels, `scale` pixels per font cell.
void drawText(Image& img, std::string_view text, float cx, float cy, float scale, Color ink) {
  const float advance = 6 * scale;
  const float width = advance * static_cast<float>(text.size()) - scale;
  const float x0 = cx - width / 2, y0 = cy - 3.5f * scale;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto* g = glyph(text[i]);
    if (!g) continue;
    const float gx0 = x0 + advance * static_cast<float>(i);
    for (int y = static_cast<int>(y0); y < static_cast<int>(y0 + 7 * scale) + 1; ++y)
      for (int x = static_cast<int>(gx0); x < static_cast<int>(gx0 + 5 * scale) + 1; ++x)
        if (glyphInk(*g, (static_cast<float>(x) + 0.5f - gx0) / (5 * scale),
                     (static_cast<float>(y) + 0.5f - y0) / (7 * scale)))
          img.set(x, y, ink);
  }
}

// ---- flags ---------------------------------------------------------------------------------

Image bands(const std::vector<Color>& colors, bool vertical, int w = 120, int h = 80) {
  Image img(w, h);
  const float n = static_cast<float>(colors.size());
  fill(img, [&](float u, float v) {
    const float t = vertical ? u : 1 - v;
    return colors[std::min(colors.size() - 1, static_cast<size_t>(t * n))];
  });
  return img;
}

void disc(Image& img, float cu, float cv, float radiusV, Color c) {
  const float aspect = static_cast<float>(img.width) / static_cast<float>(img.height);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(img.width);
      const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(img.height);
      const float du = (u - cu) * aspect, dv = v - cv;
      const float d = std::sqrt(du * du + dv * dv);
      const float a = 1 - smooth(radiusV - 0.01f, radiusV + 0.01f, d);
      if (a > 0) img.blend(x, y, {c.r, c.g, c.b, c.a * a});
    }
}

Image flag(std::string_view country) {
  const std::string c = lower(country);
  const Color white = Color::white();
  if (c == "france") return bands({hex(0x0055A4), white, hex(0xEF4135)}, true);
  if (c == "italy") return bands({hex(0x009246), white, hex(0xCE2B37)}, true);
  if (c == "germany") return bands({Color::black(), hex(0xDD0000), hex(0xFFCE00)}, false);
  if (c == "netherlands" || c == "holland") return bands({hex(0xAE1C28), white, hex(0x21468B)}, false);
  if (c == "spain") return bands({hex(0xAA151B), hex(0xF1BF00), hex(0xF1BF00), hex(0xAA151B)}, false);
  if (c == "mexico") {
    Image img = bands({hex(0x006847), white, hex(0xCE1126)}, true);
    disc(img, 0.5f, 0.5f, 0.12f, hex(0x8C5A2B));
    return img;
  }
  if (c == "argentina") {
    Image img = bands({hex(0x74ACDF), white, hex(0x74ACDF)}, false);
    disc(img, 0.5f, 0.5f, 0.11f, hex(0xF6B40E));
    return img;
  }
  if (c == "japan") {
    Image img(120, 80, white);
    disc(img, 0.5f, 0.5f, 0.3f, hex(0xBC002D));
    return img;
  }
  if (c == "portugal") {
    Image img(120, 80);
    fill(img, [](float u, float) { return u < 0.4f ? hex(0x006600) : hex(0xFF0000); });
    disc(img, 0.4f, 0.5f, 0.2f, hex(0xFFE000));
    return img;
  }
  if (c == "england") {
    Image img(120, 80);
    fill(img, [](float u, float v) {
      const bool cross = std::fabs(u - 0.5f) * 1.5f < 0.1f || std::fabs(v - 0.5f) < 0.1f;
      return cross ? hex(0xCE1124) : Color::white();
    });
    return img;
  }
  if (c == "brazil") {
    Image img(120, 80);
    fill(img, [](float u, float v) {
      const float du = std::fabs(u - 0.5f) / 0.42f, dv = std::fabs(v - 0.5f) / 0.4f;
      const float ru = (u - 0.5f) * 1.5f, rv = v - 0.5f;
      if (ru * ru + rv * rv < 0.21f * 0.21f) {
        const bool band = std::fabs(rv + 0.03f - ru * 0.25f) < 0.025f;
        return band ? Color::white() : hex(0x002776);
      }
      return du + dv < 1 ? hex(0xFFDF00) : hex(0x009C3B);
    });
    return img;
  }
  if (c == "eeuu" || c == "usa" || c == "united states") {
    Image img(130, 70);
    fill(img, [](float u, float v) {
      const float fromTop = 1 - v;
      if (u < 0.4f && fromTop < 7.0f / 13.0f) {
        // Stars as a grid of dots inside the canton.
        const float su = u / 0.4f * 6, sv = fromTop / (7.0f / 13.0f) * 5;
        const float fu = su - std::floor(su) - 0.5f, fv = sv - std::floor(sv) - 0.5f;
        return fu * fu + fv * fv < 0.07f ? Color::white() : hex(0x3C3B6E);
      }
      return static_cast<int>(fromTop * 13) % 2 == 0 ? hex(0xB22234) : Color::white();
    });
    return img;
  }
  // Any other country: two bands in colours chosen from its name, so each stays recognisable.
  static const Color palette[] = {hex(0xC8102E),  hex(0x003DA5), hex(0x009A44), hex(0xFFD100), Color::white(),
                                  Color::black(), hex(0xFF8200), hex(0x75AADB), hex(0x6F263D), hex(0x00843D)};
  const uint32_t h = hashText(c);
  const Color a = palette[h % 10];
  Color b = palette[(h / 10) % 10];
  if (b == a) b = palette[(h % 10 + 4) % 10];
  return bands({a, b}, (h >> 8) & 1);
}

// ---- shield, kit ---------------------------------------------------------------------------

float luminance(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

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
  const Color ink = luminance(fillColor) > 0.6f ? hex(0x14213D) : Color::white();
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
  if (!letter.empty()) drawText(img, letter.substr(0, 2), 64, 60, letter.size() > 1 ? 5.0f : 7.0f, ink);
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
  drawText(img, "10", 64, 56, 3.0f, luminance(primary) > 0.6f ? secondary : Color::white());
  return img;
}

// ---- pitch ---------------------------------------------------------------------------------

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
  const int w = 1024;
  const int h = std::max(16, static_cast<int>(std::lround(1024.0f * totalW / totalL)));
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
  const Color light = hex(0x4E9A3A), dark = hex(0x43892F), line = hex(0xF2F2EE);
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
  const Color turf = hex(0x5C9E44), strip = hex(0xD8C48E), line = Color::white(), stump = hex(0x3B2A1A);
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

// The ball's picture seen from the front as a lit sphere on clear, for menus: the same panels
// as the texture, read through each pixel's direction on the sphere.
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
  static const Color shirts[] = {hex(0xD62828), hex(0x1D3557), hex(0xF1FAEE), hex(0xF4A261), hex(0x2A9D8F),
                                 hex(0xE9C46A), hex(0x264653), hex(0x9B2226), hex(0x457B9D), hex(0xFFFFFF)};
  static const Color faces[] = {hex(0xF1C27D), hex(0xC68642), hex(0x8D5524), hex(0xFFDBAC)};
  for (int row = 0; row < 16; ++row) {
    const int y0 = row * 8;
    for (int x = 0; x < 256; ++x) img.set(x, y0 + 7, Color::lerp(tier, Color::black(), 0.35f));  // step edge
    for (int seat = 0; seat < 64; ++seat) {
      const uint32_t r = hash32(static_cast<uint32_t>(row * 977 + seat) + seed * 7919);
      if (r % 9 == 0) continue;  // an empty seat now and then
      const int x0 = seat * 4 + static_cast<int>((row & 1) * 2);
      const Color body = shirts[(r >> 4) % 10], face = faces[(r >> 9) % 4];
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

Image radial(Color c, float inner) {
  Image img(64, 64);
  fill(img, [&](float u, float v) {
    const float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2;
    return Color(c.r, c.g, c.b, 1 - smooth(inner, 1.0f, d));
  });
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
  const Color wood = hex(0xF1E3BF), shade = hex(0xC9B182), edge = hex(0x3B2A1A);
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
  const Color light = hex(0x5FA646), dark = hex(0x52963B), apron = hex(0x3F7D30), white = hex(0xF4F4EE);
  const float pixel = size / static_cast<float>(n);
  fill(img, [&](float u, float v) {
    const float x = (u - 0.5f) * size, z = (v - 0.5f) * size;
    const float r = std::sqrt(x * x + z * z);
    if (std::fabs(r - rope) < 0.3f) return white;
    if (r > rope) return Color::lerp(apron, dark, 0.15f * static_cast<float>(static_cast<int>(std::floor(x / 4)) & 1));
    const int band = static_cast<int>(std::floor((x + 3) / 6));
    Color c = (band & 1) ? dark : light;
    // A slightly lighter ring of wear round the square.
    c = Color::lerp(c, hex(0x6BAF52), 0.25f * (1 - smooth(6, 18, r)));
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

// ---- controls, markers, icons, panels ------------------------------------------------------

// Coverage of a disc edge at distance d (in texture units across the half-size) from a radius r,
// over about a pixel of a 128-pixel texture.
float edge(float r, float d) { return 1 - smooth(r - 0.012f, r + 0.012f, d); }

// Distance from the texture centre, 0 in the middle and 1 at the middle of an edge.
float centreDistance(float u, float v) { return std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2; }

// A bright ring with a soft glow around it, transparent inside and out: the marker under the
// controlled player, the base of the stick.
Image ring(Color c) {
  Image img(128, 128, Color::clear());
  fill(img, [&](float u, float v) {
    const float d = centreDistance(u, v);
    const float band = edge(0.86f, d) * (1 - edge(0.68f, d));
    const float glow = (1 - smooth(0.0f, 0.14f, std::fabs(d - 0.77f))) * 0.35f;
    const float a = std::max(band, glow);
    const Color rim = Color::lerp(c, Color::white(), 0.35f * band);
    return Color(rim.r, rim.g, rim.b, c.a * std::min(1.0f, a));
  });
  return img;
}

// A round knob: a face in the colour with a light top, a darker rim.
Image knob(Color c) {
  Image img(128, 128, Color::clear());
  fill(img, [&](float u, float v) {
    const float d = centreDistance(u, v);
    const float a = edge(0.96f, d);
    const Color rim = Color::lerp(c, Color::black(), 0.35f);
    const float light = std::max(0.0f, 1 - centreDistance(u + 0.12f, v - 0.16f) * 1.4f) * 0.45f;
    const Color face = Color::lerp(Color::lerp(rim, c, edge(0.84f, d)), Color::white(), light);
    return Color(face.r, face.g, face.b, a);
  });
  return img;
}

// A round button face: the colour inside a white rim, a short text across the middle.
Image roundButton(Color c, std::string_view text) {
  Image img(128, 128, Color::clear());
  fill(img, [&](float u, float v) {
    const float d = centreDistance(u, v);
    const float shade = 0.18f * std::max(0.0f, (0.5f - v) * 2);  // a little darker toward the bottom
    const Color face = Color::lerp(Color::lerp(Color::white(), c, edge(0.86f, d)), Color::black(), shade);
    return Color(face.r, face.g, face.b, edge(0.97f, d));
  });
  const std::string_view label = text.substr(0, 6);
  const float scale = label.size() <= 1 ? 7.0f : std::min(4.0f, 96.0f / (6.0f * static_cast<float>(label.size())));
  drawText(img, label, 64, 64, scale, luminance(c) > 0.6f ? hex(0x14213D) : Color::white());
  return img;
}

// Icons on a round face of colour `c`: "pause" (two bars), "play" (a triangle pointing right),
// "home" (a house), "left" and "right" (arrows).
std::unique_ptr<Image> icon(std::string_view name, Color c) {
  const std::string n = lower(name);
  std::function<bool(float, float)> ink;  // x, y in -1..1, y up
  if (n == "pause") {
    ink = [](float x, float y) { return std::fabs(y) < 0.42f && std::fabs(std::fabs(x) - 0.2f) < 0.1f; };
  } else if (n == "play") {
    ink = [](float x, float y) { return x > -0.28f && x < 0.4f && std::fabs(y) < (0.4f - x) * 0.6f; };
  } else if (n == "home") {
    ink = [](float x, float y) {
      const bool roof = y > 0.05f && y < 0.5f && std::fabs(x) < (0.5f - y) * 1.1f;
      const bool body = y > -0.42f && y <= 0.08f && std::fabs(x) < 0.34f && !(std::fabs(x) < 0.1f && y < -0.12f);
      return roof || body;
    };
  } else if (n == "left" || n == "right") {
    const float s = n == "left" ? -1.0f : 1.0f;
    ink = [s](float x, float y) {
      x *= s;
      const bool head = x > 0.05f && x < 0.5f && std::fabs(y) < (0.5f - x) * 1.1f;
      const bool shaft = x > -0.45f && x <= 0.1f && std::fabs(y) < 0.13f;
      return head || shaft;
    };
  } else {
    return nullptr;
  }
  auto img = std::make_unique<Image>(128, 128, Color::clear());
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      float cover = 0;
      for (int k = 0; k < 4; ++k) {
        const float px = ((static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(k & 1)) / 128.0f) * 2 - 1;
        const float py = 1 - ((static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(k >> 1)) / 128.0f) * 2;
        cover += ink(px, py) ? 0.25f : 0;
      }
      const float u = (static_cast<float>(x) + 0.5f) / 128.0f, v = 1 - (static_cast<float>(y) + 0.5f) / 128.0f;
      const float d = centreDistance(u, v);
      const Color face = Color::lerp(Color::lerp(Color::white(), c, edge(0.86f, d)), Color::white(), cover);
      img->set(x, y, {face.r, face.g, face.b, edge(0.97f, d) * c.a});
    }
  return img;
}

// A card with rounded corners and a thin light rim, for panels and panel buttons.
Image panel(Color c) {
  Image img(128, 64, Color::clear());
  const float r = 14;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 128; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      const float qx = std::max(0.0f, std::fabs(px - 64) - (64 - r)),
                  qy = std::max(0.0f, std::fabs(py - 32) - (32 - r));
      const float d = std::sqrt(qx * qx + qy * qy) - r;  // signed distance to the rounded outline
      const float a = 1 - smooth(-0.7f, 0.7f, d);
      if (a <= 0) continue;
      const float rim = smooth(-2.6f, -1.4f, d);  // 1 on the last pixels inside the outline
      const float light = 0.12f * (1 - py / 64);
      const Color face = Color::lerp(Color::lerp(c, Color::white(), light), Color::white(), 0.45f * rim);
      img.set(x, y, {face.r, face.g, face.b, c.a * a});
    }
  return img;
}

// Two looks of a key side by side, each a 64-pixel cell for nine-slice drawing with a border of
// up to 20: on the left the key standing up (a light top, a dark lip below it), on the right
// pressed down (darker, the lip gone, a shadow under its top edge).
Image looks(Color c) {
  Image img(128, 64, Color::clear());
  const float r = 14;
  const Color lip = Color::lerp(c, Color::black(), 0.45f);
  for (int cell = 0; cell < 2; ++cell) {
    const bool pressed = cell == 1;
    const float top = pressed ? 6.0f : 2.0f;  // the face's top edge, in pixels from the top
    const float faceBottom = 56, lipBottom = pressed ? 56.0f : 62.0f;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        // Signed distance to a rounded box from (2, y0) to (62, y1).
        auto box = [&](float y0, float y1) {
          const float cx = 32, cy = (y0 + y1) / 2, hx = 30, hy = (y1 - y0) / 2;
          const float qx = std::max(0.0f, std::fabs(px - cx) - (hx - r)),
                      qy = std::max(0.0f, std::fabs(py - cy) - (hy - r));
          return std::sqrt(qx * qx + qy * qy) - r;
        };
        const float dFace = box(top, faceBottom), dLip = box(top + 4, lipBottom);
        const float aFace = 1 - smooth(-0.7f, 0.7f, dFace), aLip = 1 - smooth(-0.7f, 0.7f, dLip);
        const float a = std::max(aFace, aLip);
        if (a <= 0) continue;
        const float rim = smooth(-2.6f, -1.4f, dFace);
        const float t = (py - top) / (faceBottom - top);
        Color face = pressed ? Color::lerp(c, Color::black(), 0.22f + 0.2f * (1 - smooth(0.0f, 0.25f, t)))
                             : Color::lerp(c, Color::white(), 0.28f * (1 - t));
        face = Color::lerp(face, Color::white(), (pressed ? 0.2f : 0.5f) * rim);
        const Color out = Color::lerp(lip, face, aFace);
        img.set(cell * 64 + x, y, {out.r, out.g, out.b, c.a * a});
      }
  }
  return img;
}

// Advertising boards: a strip of panels, each a colour of its own with a made-up name on it.
Image boards(uint32_t seed) {
  static const Color grounds[] = {hex(0x1D3557), hex(0xD62828), hex(0xF4A261), hex(0x2A9D8F), hex(0x111111),
                                  hex(0xFFFFFF), hex(0x6A2C91), hex(0xF5D215), hex(0x0B5D1E)};
  static const char* names[] = {"KORVO", "ZELTA", "PITCHSIDE", "AMBRA", "VOLTIX", "ORBEN", "TULKA", "MERIDA"};
  constexpr int kPanels = 4, kW = 512, kH = 32;
  Image img(kW, kH);
  for (int p = 0; p < kPanels; ++p) {
    const uint32_t r = hash32(seed * 131 + static_cast<uint32_t>(p));
    const Color ground = grounds[r % 9];
    const Color ink = luminance(ground) > 0.6f ? hex(0x14213D) : Color::white();
    const int x0 = p * kW / kPanels;
    for (int y = 0; y < kH; ++y)
      for (int x = x0; x < x0 + kW / kPanels; ++x) {
        const bool band = (r >> 8) % 3 == 0 && y > kH - 7;
        img.set(x, y, band ? Color::lerp(ground, ink, 0.5f) : ground);
      }
    const char* name = names[(r >> 12) % 8];
    const float len = static_cast<float>(std::strlen(name));
    drawText(img, name, static_cast<float>(x0) + kW / kPanels / 2.0f, kH / 2.0f - 2, std::min(3.0f, 110.0f / (6 * len)),
             ink);
  }
  return img;
}

Image magenta() { return Image(8, 8, Color::magenta()); }

bool colorArg(const std::vector<std::string_view>& parts, size_t i, Color& out) {
  if (i >= parts.size()) return false;
  auto c = parseColor(parts[i]);
  if (!c) return false;
  out = *c;
  return true;
}

int intArg(const std::vector<std::string_view>& parts, size_t i, int fallback) {
  if (i >= parts.size() || parts[i].empty()) return fallback;
  int v = 0;
  for (char ch : parts[i]) {
    if (ch < '0' || ch > '9') return -1;
    v = v * 10 + (ch - '0');
  }
  return v;
}

// Null for a description no generator understands.
std::unique_ptr<Image> build(std::string_view description) {
  const std::vector<std::string_view> parts = split(trim(description), ':');
  const std::string kind = lower(parts[0]);
  auto make = [](Image img) { return std::make_unique<Image>(std::move(img)); };
  Color a, b;
  if (kind == "white" && parts.size() == 1) return make(Image(4, 4, Color::white()));
  if (kind == "black" && parts.size() == 1) return make(Image(4, 4, Color::black()));
  if (kind == "solid" && parts.size() == 2 && colorArg(parts, 1, a)) return make(Image(4, 4, a));
  if ((kind == "stripes" || kind == "checker") && parts.size() >= 3 && colorArg(parts, 1, a) && colorArg(parts, 2, b)) {
    const int n = intArg(parts, 3, kind == "stripes" ? 6 : 8);
    if (n <= 0 || n > 64) return nullptr;
    const bool horizontal = parts.size() > 4 && lower(parts[4]) == "h";
    if (parts.size() > 5 || (parts.size() == 5 && !horizontal) || (kind == "checker" && parts.size() > 4))
      return nullptr;
    Image img(64, 64);
    fill(img, [&](float u, float v) {
      const int iu = static_cast<int>(u * static_cast<float>(n)), iv = static_cast<int>(v * static_cast<float>(n));
      if (kind == "checker") return ((iu + iv) & 1) ? b : a;
      return ((horizontal ? static_cast<int>((1 - v) * static_cast<float>(n)) : iu) & 1) ? b : a;
    });
    return make(std::move(img));
  }
  if (kind == "gradient" && parts.size() == 3 && colorArg(parts, 1, a) && colorArg(parts, 2, b)) {
    Image img(4, 128);
    fill(img, [&](float, float v) { return Color::lerp(b, a, v); });
    return make(std::move(img));
  }
  if (kind == "flag" && parts.size() == 2 && !parts[1].empty()) return make(flag(parts[1]));
  if (kind == "shield" && parts.size() == 3 && colorArg(parts, 1, a)) return make(shield(a, parts[2]));
  if (kind == "kit" && parts.size() == 3 && colorArg(parts, 1, a) && colorArg(parts, 2, b)) return make(kit(a, b));
  if (kind == "grass" && parts.size() <= 3) {
    float length = 105, width = 68, border = 3;
    if (parts.size() >= 2) {
      const auto dims = split(parts[1], 'x');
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
    return make(grass(length, width, border));
  }
  if (kind == "ball" && (parts.size() == 1 || (parts.size() == 3 && colorArg(parts, 1, a) && colorArg(parts, 2, b))))
    return make(parts.size() == 1 ? ball(hex(0x111111), Color::white()) : ball(a, b));
  if (kind == "ballicon" && (parts.size() == 1 || ((parts.size() == 3 || parts.size() == 4) && colorArg(parts, 1, a) &&
                                                   colorArg(parts, 2, b)))) {
    const int size = intArg(parts, 3, 128);
    if (size < 16 || size > 1024) return nullptr;
    // A larger picture reads a finer surface, so the panels' edges stay smooth.
    const int surface = size <= 128 ? 256 : size * 4;
    return make(parts.size() == 1 ? ballIcon(ball(hex(0x111111), Color::white(), surface), size)
                                  : ballIcon(ball(a, b, surface), size));
  }
  if ((kind == "cricket" || kind == "cricket pitch" || kind == "cricket_pitch") && parts.size() == 1)
    return make(cricket());
  if (kind == "crowd" && parts.size() <= 3) {
    Color tier = hex(0x4A4E57);
    if (parts.size() >= 2 && !colorArg(parts, 1, tier)) return nullptr;
    const int seed = intArg(parts, 2, 0);
    if (seed < 0) return nullptr;
    return make(crowd(tier, static_cast<uint32_t>(seed)));
  }
  if (kind == "ring" && parts.size() <= 2) {
    Color c = Color::white();
    if (parts.size() == 2 && !colorArg(parts, 1, c)) return nullptr;
    return make(ring(c));
  }
  if (kind == "knob" && parts.size() <= 2) {
    Color c = Color::white();
    if (parts.size() == 2 && !colorArg(parts, 1, c)) return nullptr;
    return make(knob(c));
  }
  if (kind == "button" && parts.size() == 3 && colorArg(parts, 1, a)) return make(roundButton(a, parts[2]));
  if (kind == "icon" && (parts.size() == 2 || parts.size() == 3)) {
    Color c = hex(0x2F7DE1);
    if (parts.size() == 3 && !colorArg(parts, 2, c)) return nullptr;
    return icon(parts[1], c);
  }
  if (kind == "panel" && parts.size() == 2 && colorArg(parts, 1, a)) return make(panel(a));
  if (kind == "looks" && parts.size() == 2 && colorArg(parts, 1, a)) return make(looks(a));
  if (kind == "boards" && parts.size() <= 2) {
    const int seed = intArg(parts, 1, 0);
    if (seed < 0) return nullptr;
    return make(boards(static_cast<uint32_t>(seed)));
  }

  if (kind == "net" && parts.size() == 1) return make(net());
  if (kind == "stumps" && parts.size() <= 2) {
    if (parts.size() == 2 && lower(parts[1]) != "broken") return nullptr;
    return make(stumps(parts.size() == 2));
  }
  if (kind == "outfield" && parts.size() == 1) return make(outfield());
  if (kind == "shirt" && parts.size() == 1) return make(shirt());
  if (kind == "blob" && parts.size() == 1) return make(radial(Color::black(), 0.2f));
  if (kind == "puff" && parts.size() == 1) return make(radial(Color::white(), 0.0f));
  return buildUiArt(kind, parts);
}

std::unordered_map<std::string, TexturePtr>& cache() {
  static std::unordered_map<std::string, TexturePtr> c;
  return c;
}

// LED hoardings: eight frames of 256 x 32 pixels cycling through messages and colours, each
// message sliding along as the frames go by.
TexturePtr hoarding() {
  const int fw = 256, fh = 32, count = 8;
  auto t = std::make_shared<Texture>();
  t->image = Image(fw, fh * count, Color::black());
  t->repeat = false;
  static const char* words[] = {"PITCHSIDE", "SIX", "CRICKET", "FOUR", "PITCHSIDE", "BOWLED", "HOWZAT", "CUP"};
  static const uint32_t back[] = {0x0B3D91, 0xC8102E, 0x006847, 0xF4A300, 0x14213D, 0x6A2C91, 0x00843D, 0x1D3557};
  static const uint32_t ink[] = {0xFFFFFF, 0xFFE15A, 0xFFFFFF, 0x14213D, 0xF4A300, 0xFFFFFF, 0xFFE15A, 0xFFFFFF};
  for (int f = 0; f < count; ++f) {
    const Color b = hex(back[f]), glow = Color::lerp(b, Color::white(), 0.18f);
    for (int y = 0; y < fh; ++y)
      for (int x = 0; x < fw; ++x) {
        const bool led = (x % 3 != 2) && (y % 3 != 2);
        const float band = static_cast<float>(y) / fh;
        t->image.set(x, f * fh + y, led ? Color::lerp(glow, b, band) : Color::lerp(b, Color::black(), 0.4f));
      }
    Image frame(fw, fh, Color::clear());
    const float slide = static_cast<float>((f * 19) % 60) - 30;
    drawText(frame, words[f], fw / 2.0f + slide, fh / 2.0f, 3.0f, hex(ink[f]));
    for (int y = 0; y < fh; ++y)
      for (int x = 0; x < fw; ++x)
        if (frame.get(x, y).a > 0) t->image.set(x, f * fh + y, frame.get(x, y));
    t->frames.push_back({0, static_cast<float>((count - 1 - f) * fh), static_cast<float>(fw), static_cast<float>(fh)});
  }
  return t;
}

// Textures that are sheets of frames rather than one picture; null when the description is not one.
TexturePtr buildSheet(std::string_view description) {
  const std::vector<std::string_view> parts = split(trim(description), ':');
  const std::string kind = lower(parts[0]);
  if (kind == "figures" && parts.size() == 2) return generateFigureSheet(lower(parts[1]));
  if (kind == "hoarding" && parts.size() == 1) return hoarding();
  return nullptr;
}

TexturePtr wrap(Image img, std::string_view description) {
  auto t = std::make_shared<Texture>();
  t->image = std::move(img);
  t->description = std::string(description);
  return t;
}

}  // namespace

std::optional<Color> parseColor(std::string_view token) {
  token = trim(token);
  if (!token.empty() && token[0] == '#') {
    if (token.size() != 7 && token.size() != 9) return std::nullopt;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < token.size(); i += 2, ++k) {
      auto digit = [](char ch) {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
      };
      const int hi = digit(token[i]), lo = digit(token[i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color(c[0], c[1], c[2], c[3]);
  }
  static const std::unordered_map<std::string, Color> names = {
      {"white", Color::white()},    {"black", Color::black()}, {"red", hex(0xD81E1E)},    {"green", hex(0x1E8C3A)},
      {"blue", hex(0x1E4FD8)},      {"yellow", hex(0xF5D215)}, {"orange", hex(0xF58A1E)}, {"navy", hex(0x14213D)},
      {"sky", hex(0x74ACDF)},       {"gold", hex(0xD4AF37)},   {"grey", hex(0x808080)},   {"gray", hex(0x808080)},
      {"maroon", hex(0x7A1F2B)},    {"purple", hex(0x6A2C91)}, {"pink", hex(0xF49AC2)},   {"brown", hex(0x6B4226)},
      {"darkgreen", hex(0x0B5D1E)}, {"lime", hex(0x9BE32D)},   {"cyan", hex(0x1EC8D8)},   {"magenta", Color::magenta()},
      {"silver", hex(0xC0C0C0)},    {"clear", Color::clear()}};
  auto it = names.find(lower(token));
  if (it == names.end()) return std::nullopt;
  return it->second;
}

TexturePtr generate(std::string_view description) {
  if (TexturePtr sheet = buildSheet(description)) {
    sheet->description = std::string(description);
    if (sheet->kitLayer) sheet->kitLayer->description = std::string(description) + " (kit)";
    return sheet;
  }
  auto img = build(description);
  if (!img) return nullptr;
  return wrap(std::move(*img), description);
}

TexturePtr get(std::string_view description) {
  auto& c = cache();
  const std::string key(description);
  if (auto it = c.find(key); it != c.end()) return it->second;
  TexturePtr t;
  if (key.find('/') != std::string::npos) {
    // A resource holding a description; Resources has already logged a missing one.
    if (auto text = Resources::loadText(key)) {
      t = generate(trim(*text));
      if (!t) log::warning("texture: resource '{}' holds an unknown texture description '{}'", key, trim(*text));
    }
  } else {
    t = generate(key);
    if (!t) log::warning("texture: unknown description '{}'", key);
  }
  if (!t)
    t = wrap(magenta(), description);
  else
    t->description = key;
  c.emplace(key, t);
  return t;
}

void clearCache() { cache().clear(); }

void forgetResourceTextures() {
  // Generated pictures depend on their description alone and are made once per process; those
  // read from resources depend on the resource folder, which tests point elsewhere.
  std::erase_if(cache(), [](const auto& entry) { return entry.first.find('/') != std::string::npos; });
}

}  // namespace pitch::textures

namespace pitch {

namespace {
[[noreturn]] void fieldFail(const std::string& m) { throw FieldError{m}; }
}  // namespace

SpritePtr makeSprite(TexturePtr texture, float pixelsPerUnit, Vec2 pivot) {
  auto s = std::make_shared<Sprite>();
  if (texture) s->rect = {0, 0, static_cast<float>(texture->image.width), static_cast<float>(texture->image.height)};
  // A sprite read from a resource path is named like the file ("Shields/France" is "France").
  if (texture) {
    const std::string& d = texture->description;
    s->name = d.find('/') != std::string::npos ? d.substr(d.rfind('/') + 1) : d;
  }
  s->texture = std::move(texture);
  s->pixelsPerUnit = pixelsPerUnit;
  s->pivot = pivot;
  return s;
}

void FieldTraits<TexturePtr>::read(TexturePtr& out, const json& j, LoadContext&) {
  if (j.is_null()) {
    out.reset();
    return;
  }
  if (!j.is_string()) fieldFail("expected a texture description, found " + j.dump());
  out = textures::get(j.get<std::string>());
}

json FieldTraits<TexturePtr>::write(const TexturePtr& v) { return v ? json(v->description) : json(nullptr); }

void FieldTraits<SpritePtr>::read(SpritePtr& out, const json& j, LoadContext&) {
  if (j.is_null()) {
    out.reset();
    return;
  }
  if (j.is_string()) {
    out = makeSprite(textures::get(j.get<std::string>()));
    return;
  }
  if (!j.is_object() || !j.contains("texture") || !j["texture"].is_string())
    fieldFail("expected a texture description or { \"texture\": ..., \"rect\": ... }, found " + j.dump());
  auto s = makeSprite(textures::get(j["texture"].get<std::string>()));
  for (auto it = j.begin(); it != j.end(); ++it) {
    try {
      if (it.key() == "texture") continue;
      if (it.key() == "rect")
        readJson(s->rect, it.value());
      else if (it.key() == "pivot")
        readJson(s->pivot, it.value());
      else if (it.key() == "pixelsPerUnit")
        readJson(s->pixelsPerUnit, it.value());
      else if (it.key() == "name")
        readJson(s->name, it.value());
      else
        fieldFail("unknown sprite key");
    } catch (FieldError& e) {
      e.message = it.key() + ": " + e.message;
      throw;
    }
  }
  if (s->pixelsPerUnit <= 0) fieldFail("pixelsPerUnit: must be above 0");
  out = s;
}

json FieldTraits<SpritePtr>::write(const SpritePtr& v) {
  if (!v) return nullptr;
  json j = json::object();
  j["texture"] = v->texture ? json(v->texture->description) : json(nullptr);
  j["rect"] = writeJson(v->rect);
  j["pivot"] = writeJson(v->pivot);
  j["pixelsPerUnit"] = v->pixelsPerUnit;
  if (!v->name.empty()) j["name"] = v->name;
  return j;
}

}  // namespace pitch
