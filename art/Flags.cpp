#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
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

bool starsAndStripes(const std::string& lowerName) {
  return lowerName == "eeuu" || lowerName == "usa" || lowerName == "united states";
}

Image flag(std::string_view country) {
  const std::string c = lower(country);
  const Color white = Color::white();
  if (c == "france") return bands({rgb(0x0055A4), white, rgb(0xEF4135)}, true);
  if (c == "italy") return bands({rgb(0x009246), white, rgb(0xCE2B37)}, true);
  if (c == "germany") return bands({Color::black(), rgb(0xDD0000), rgb(0xFFCE00)}, false);
  if (c == "netherlands" || c == "holland") return bands({rgb(0xAE1C28), white, rgb(0x21468B)}, false);
  if (c == "spain") return bands({rgb(0xAA151B), rgb(0xF1BF00), rgb(0xF1BF00), rgb(0xAA151B)}, false);
  if (c == "mexico") {
    Image img = bands({rgb(0x006847), white, rgb(0xCE1126)}, true);
    disc(img, 0.5f, 0.5f, 0.12f, rgb(0x8C5A2B));
    return img;
  }
  if (c == "argentina") {
    Image img = bands({rgb(0x74ACDF), white, rgb(0x74ACDF)}, false);
    disc(img, 0.5f, 0.5f, 0.11f, rgb(0xF6B40E));
    return img;
  }
  if (c == "japan") {
    Image img(120, 80, white);
    disc(img, 0.5f, 0.5f, 0.3f, rgb(0xBC002D));
    return img;
  }
  if (c == "portugal") {
    Image img(120, 80);
    fill(img, [](float u, float) { return u < 0.4f ? rgb(0x006600) : rgb(0xFF0000); });
    disc(img, 0.4f, 0.5f, 0.2f, rgb(0xFFE000));
    return img;
  }
  if (c == "england") {
    Image img(120, 80);
    fill(img, [](float u, float v) {
      const bool cross = std::fabs(u - 0.5f) * 1.5f < 0.1f || std::fabs(v - 0.5f) < 0.1f;
      return cross ? rgb(0xCE1124) : Color::white();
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
        return band ? Color::white() : rgb(0x002776);
      }
      return du + dv < 1 ? rgb(0xFFDF00) : rgb(0x009C3B);
    });
    return img;
  }
  if (starsAndStripes(c)) {
    Image img(130, 70);
    fill(img, [](float u, float v) {
      const float fromTop = 1 - v;
      if (u < 0.4f && fromTop < 7.0f / 13.0f) {
        // Stars as a grid of dots inside the canton.
        const float su = u / 0.4f * 6, sv = fromTop / (7.0f / 13.0f) * 5;
        const float fu = su - std::floor(su) - 0.5f, fv = sv - std::floor(sv) - 0.5f;
        return fu * fu + fv * fv < 0.07f ? Color::white() : rgb(0x3C3B6E);
      }
      return static_cast<int>(fromTop * 13) % 2 == 0 ? rgb(0xB22234) : Color::white();
    });
    return img;
  }
  // Any other country: two bands in colours chosen from its name, so each stays recognisable.
  static const Color palette[] = {rgb(0xC8102E),  rgb(0x003DA5), rgb(0x009A44), rgb(0xFFD100), Color::white(),
                                  Color::black(), rgb(0xFF8200), rgb(0x75AADB), rgb(0x6F263D), rgb(0x00843D)};
  const uint32_t h = hashText(c);
  const Color a = palette[h % 10];
  Color b = palette[(h / 10) % 10];
  if (b == a) b = palette[(h % 10 + 4) % 10];
  return bands({a, b}, (h >> 8) & 1);
}

// ---- team crest --------------------------------------------------------------------------

// Inside the crest outline (y down, 0..1): a flat top with rounded shoulders, straight sides and
// a lower half that narrows to a point; `shrink` insets it.
float sdCrest(Vec2 q, float shrink) {
  const float top = sdBox(q, {0.5f, 0.36f}, {0.4f - shrink, 0.28f - shrink}, 0.08f);
  const float lower = sdPolygon(q, {{0.1f + shrink, 0.5f}, {0.9f - shrink, 0.5f}, {0.5f, 0.95f - shrink * 1.6f}});
  const float round = sdCircle(q, {0.5f, 0.38f}, 0.58f - shrink);
  return std::min(top, std::max(lower, round));
}

Image crest(std::string_view country) {
  Painter p(128, 128);
  const Image fl = flag(country);
  const Color gold = rgb(0xe8b923), deep = rgb(0x8c6a0b);
  p.fill([](Vec2 q) { return sdCrest(q, 0.0f); }, deep);
  p.fill([](Vec2 q) { return sdCrest(q, 0.02f); },
         [&, light = shade(gold, 1.2f)](Vec2 q) { return mix(light, gold, std::clamp(q.y, 0.0f, 1.0f)); });
  p.fill([](Vec2 q) { return sdCrest(q, 0.085f); },
         [&](Vec2 q) {
           const float u = std::clamp((q.x - 0.16f) / 0.68f, 0.0f, 0.999f),
                       v = std::clamp((q.y - 0.15f) / 0.62f, 0.0f, 0.999f);
           return fl.get(static_cast<int>(u * static_cast<float>(fl.width)),
                         static_cast<int>(v * static_cast<float>(fl.height)));
         });
  // A gloss over the upper left and a shadow toward the point.
  p.fill([](Vec2 q) { return std::max(sdCrest(q, 0.085f), (q.x + q.y) - 0.62f); }, Color{1, 1, 1, 0.18f});
  p.fill([](Vec2 q) { return std::max(sdCrest(q, 0.085f), 0.9f - (q.y + 0.3f * q.x)); }, Color{0, 0, 0, 0.18f});
  return p.image();
}

}  // namespace

void addFlags() {
  using pitch::textures::addGenerator;
  addGenerator("flag", [](const Args& parts) -> TexturePtr {
    if (parts.size() != 2 || parts[1].empty()) return nullptr;
    const bool wide = starsAndStripes(lower(parts[1]));
    return lazyPicture(wide ? 130 : 120, wide ? 70 : 80, [country = std::string(parts[1])] { return flag(country); });
  });
  addGenerator("crest", [](const Args& parts) -> TexturePtr {
    if (parts.size() != 2 || parts[1].empty()) return nullptr;
    return lazyPicture(128, 128, [country = std::string(parts[1])] { return crest(country); });
  });
}

}  // namespace art
