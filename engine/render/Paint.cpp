#include "engine/render/Paint.h"

#include <array>
#include <cctype>

namespace pitch::paint {

uint32_t hashText(std::string_view s) {
  uint32_t h = 2166136261U;
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619U;
  return h;
}

void fill(Image& img, const std::function<Color(float u, float v)>& f) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(img.width);
      const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(img.height);
      img.set(x, y, f(u, v));
    }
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

namespace {

// 5 x 7 capitals and digits; bit 4 is the left column.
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

}  // namespace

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

float sdPolygon(Vec2 p, const std::vector<Vec2>& v) {
  float d = Vec2::dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * std::clamp(Vec2::dot(w, e) / std::max(1e-9f, Vec2::dot(e, e)), 0.0f, 1.0f);
    d = std::min(d, Vec2::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

Image Painter::image() const {
  Image img(w_, h_, Color::clear());
  auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f)); };
  for (size_t i = 0; i < px_.size(); ++i) {
    const Color& c = px_[i];
    uint8_t* out = &img.pixels[i * 4];
    out[0] = byte(c.r);
    out[1] = byte(c.g);
    out[2] = byte(c.b);
    out[3] = byte(c.a);
  }
  return img;
}

}  // namespace pitch::paint
