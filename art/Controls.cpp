#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "art/Generators.h"
#include "engine/render/Font.h"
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
  labelFont()->paint(img, text, 64, 64, 60, luminance(c) > 0.6f ? rgb(0x14213D) : Color::white(), 88);
  return img;
}

// Icons on a round face of colour `c`: "pause" (two bars), "play" (a triangle pointing right),
// "home" (a house), "left" and "right" (arrows).
// The white shape of an icon (x, y in -1..1, y up); empty for an unknown name.
std::function<bool(float, float)> iconInk(std::string_view n) {
  std::function<bool(float, float)> ink;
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
  }
  return ink;
}

Image icon(const std::function<bool(float, float)>& ink, Color c) {
  Image img(128, 128, Color::clear());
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
      img.set(x, y, {face.r, face.g, face.b, edge(0.97f, d) * c.a});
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

}  // namespace

void addControls() {
  using pitch::textures::addGenerator;
  for (const char* kind : {"ring", "knob"})
    addGenerator(kind, [isRing = std::string_view(kind) == "ring"](const Args& parts) -> TexturePtr {
      Color c = Color::white();
      if (parts.size() > 2 || (parts.size() == 2 && !colorArg(parts, 1, c))) return nullptr;
      return lazyPicture(128, 128, [isRing, c] { return isRing ? ring(c) : knob(c); });
    });
  addGenerator("button", [](const Args& parts) -> TexturePtr {
    Color a;
    if ((parts.size() == 2 || parts.size() == 3) && colorArg(parts, 1, a))
      return lazyPicture(128, 128,
                         [a, text = std::string(parts.size() == 3 ? parts[2] : "")] { return roundButton(a, text); });
    return nullptr;
  });
  addGenerator("icon", [](const Args& parts) -> TexturePtr {
    if (parts.size() != 2 && parts.size() != 3) return nullptr;
    Color c = rgb(0x2F7DE1);
    if (parts.size() == 3 && !colorArg(parts, 2, c)) return nullptr;
    auto ink = iconInk(lower(parts[1]));
    if (!ink) return nullptr;
    return lazyPicture(128, 128, [ink = std::move(ink), c] { return icon(ink, c); });
  });
  addGenerator("panel", [](const Args& parts) -> TexturePtr {
    Color a;
    if (parts.size() == 2 && colorArg(parts, 1, a)) return lazyPicture(128, 64, [a] { return panel(a); });
    return nullptr;
  });
  addGenerator("looks", [](const Args& parts) -> TexturePtr {
    Color a;
    if (parts.size() == 2 && colorArg(parts, 1, a)) return lazyPicture(128, 64, [a] { return looks(a); });
    return nullptr;
  });
}

}  // namespace art
