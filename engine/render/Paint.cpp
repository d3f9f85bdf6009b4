/*
 * Implements the whole-image fills, the polygon distance and the painter's final conversion to
 * bytes. The image functions walk every pixel and sample at its centre.
 */
#include "engine/render/Paint.h"

namespace pitch::paint {

uint32_t hashText(std::string_view s) {
  uint32_t h = 2166136261U;
  // The cast makes bytes above 127 hash alike whether char is signed or not.
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619U;
  return h;
}

void fill(Image& img, const std::function<Color(float u, float v)>& f) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(img.width);
      // Row 0 is the top of the picture while v grows upwards: with 4 rows it samples v = 0.875.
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
      // Scaling by the aspect measures both axes in picture heights, so the disc stays round.
      const float du = (u - cu) * aspect, dv = v - cv;
      const float d = std::sqrt(du * du + dv * dv);
      const float a = 1 - smooth(radiusV - 0.01f, radiusV + 0.01f, d);
      if (a > 0) img.blend(x, y, {c.r, c.g, c.b, c.a * a});
    }
}

// Needs at least one corner. The distance stays squared until the end, and the sign flips at each
// edge crossed, so inside is negative: the centre of a unit square gives -0.5.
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
  // Adding a half rounds to nearest, so 0.5 becomes 128.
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
