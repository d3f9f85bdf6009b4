/*
 * Paints flag pictures from layer lists in the "flags" art document, and crests that wrap such a
 * flag in a gold-edged shield. A country's name is lowercased and looked up through the document's
 * aliases; its layers are painted in list order, each over the last, and an unlisted name gets two
 * bands picked by a hash of the name. Layers work in texture space, where v grows upward, while
 * the crest works with y growing downward. addFlags registers both generators, which settle a
 * picture's size first and pass the painting on as a callback.
 */
#include <cmath>
#include <cstring>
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

// ---- flags ---------------------------------------------------------------------------------

Image bands(const std::vector<Color>& colors, bool vertical, int w = 120, int h = 80) {
  Image img(w, h);
  const float n = static_cast<float>(colors.size());
  fill(img, [&](float u, float v) {
    // Horizontal bands count from the top, hence 1 - v. With three colours, t = 0.5 gives index 1,
    // and the min below keeps t = 1 on the last band. The list must not be empty, or size() - 1
    // wraps round; both callers see to that.
    const float t = vertical ? u : 1 - v;
    return colors[std::min(colors.size() - 1, static_cast<size_t>(t * n))];
  });
  return img;
}

// Sets the pixels whose centre (in texture space, as fill gives it) `where` picks.
template <class F>
void paintWhere(Image& img, F&& where) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(img.width);
      const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(img.height);
      // `where` may write its colour before deciding, as the cross and diamond do; a false result
      // drops it, so the pixels of earlier layers stay.
      Color c;
      if (where(u, v, c)) img.set(x, y, c);
    }
}

std::vector<Color> colours(const json& list) {
  std::vector<Color> out;
  if (list.is_array())
    for (const json& c : list) {
      // An entry that can't be read is dropped rather than replaced, so later colours move up:
      // three entries with one unreadable make two bands.
      Color k;
      if (readColor(c, k)) out.push_back(k);
    }
  return out;
}

const json& flags() { return artFile("flags").doc; }

// The flag's entry, after its alias; null for a name not listed.
const json* flagEntry(const std::string& lowerName) {
  const json& doc = flags();
  std::string name = lowerName;
  // Only one alias step is taken, so an alias must name the flag's entry itself and not another
  // alias. Both tables are searched with the lowercased name, so their keys have to be lower case.
  if (auto a = doc.find("aliases"); a != doc.end() && a->is_object())
    if (auto it = a->find(name); it != a->end() && it->is_string()) name = it->get<std::string>();
  auto f = doc.find("flags");
  if (f == doc.end() || !f->is_object()) return nullptr;
  auto it = f->find(name);
  return it == f->end() ? nullptr : &*it;
}

void flagSize(const std::string& lowerName, int& w, int& h) {
  // An entry's own size overrides the document's, which overrides 120 by 80. The clamp keeps a
  // zero or negative size from making an empty picture.
  Vec2 size{120, 80};
  readVec2(flags(), "size", size);
  if (const json* e = flagEntry(lowerName)) readVec2(*e, "size", size);
  w = std::clamp(static_cast<int>(size.x), 1, 1024);
  h = std::clamp(static_cast<int>(size.y), 1, 1024);
}

void paintLayer(Image& img, const json& layer) {
  if (!layer.is_object()) return;
  // A layer paints one shape: the first key found in the order tested here wins. Bands cover the
  // whole image, so they belong before the shapes that sit on them.
  if (auto b = layer.find("bands"); b != layer.end()) {
    const std::vector<Color> c = colours(*b);
    if (c.empty()) return;
    const bool vertical = layer.value("vertical", false);
    std::vector<float> stops;
    if (auto s = layer.find("stops"); s != layer.end() && s->is_array())
      for (const json& x : *s) {
        float f;
        if (jsonFloat(x, f)) stops.push_back(f);
      }
    if (stops.empty()) {
      img = bands(c, vertical, img.width, img.height);
      return;
    }
    fill(img, [&](float u, float v) {
      const float t = vertical ? u : 1 - v;
      // Stops must ascend, as the scan ends at the first one beyond t. With stops 0.25 and 0.75, t
      // = 0.5 takes the second colour and t = 0.75 the third; surplus stops reuse the last colour.
      size_t i = 0;
      while (i < stops.size() && t >= stops[i]) ++i;
      return c[std::min(i, c.size() - 1)];
    });
    return;
  }
  if (auto d = layer.find("disc"); d != layer.end()) {
    Vec2 at{0.5f, 0.5f};
    float radius = 0.1f;
    Color c = Color::white();
    readVec2(*d, "at", at);
    readFloat(*d, "radius", radius);
    readColor(*d, "colour", c);
    disc(img, at.x, at.y, radius, c);
    return;
  }
  if (auto x = layer.find("cross"); x != layer.end()) {
    float half = 0.1f, stretch = 1;
    Color c = Color::white();
    readFloat(*x, "half", half);
    readFloat(*x, "stretch", stretch);
    readColor(*x, "colour", c);
    paintWhere(img, [&](float u, float v, Color& out) {
      out = c;
      // `stretch` makes up for the picture's proportions. On 120 by 80 with half 0.1 and stretch
      // 1.5, the upright reaches 0.1 / 1.5 * 120 = 8 pixels from the centre and the crossbar 0.1 *
      // 80 = 8, so the arms are equally thick.
      return std::fabs(u - 0.5f) * stretch < half || std::fabs(v - 0.5f) < half;
    });
    return;
  }
  if (auto d = layer.find("diamond"); d != layer.end()) {
    Vec2 half{0.5f, 0.5f};
    Color c = Color::white();
    readVec2(*d, "half", half);
    readColor(*d, "colour", c);
    paintWhere(img, [&](float u, float v, Color& out) {
      out = c;
      return std::fabs(u - 0.5f) / half.x + std::fabs(v - 0.5f) / half.y < 1;
    });
    return;
  }
  if (auto g = layer.find("globe"); g != layer.end()) {
    float radius = 0.2f, stretch = 1, lift = 0, slope = 0, half = 0;
    Color c = Color::white(), band = Color::white();
    readFloat(*g, "radius", radius);
    readFloat(*g, "stretch", stretch);
    readColor(*g, "colour", c);
    if (auto b = g->find("band"); b != g->end()) {
      readFloat(*b, "lift", lift);
      readFloat(*b, "slope", slope);
      readFloat(*b, "half", half);
      readColor(*b, "colour", band);
    }
    paintWhere(img, [&](float u, float v, Color& out) {
      const float ru = (u - 0.5f) * stretch, rv = v - 0.5f;
      if (!(ru * ru + rv * rv < radius * radius)) return false;
      // The band's centre line is rv = ru * slope - lift, so a positive lift moves it down.
      // Without a band `half` stays 0, the strict comparison fails and the disc is one colour.
      out = std::fabs(rv + lift - ru * slope) < half ? band : c;
      return true;
    });
    return;
  }
  if (auto k = layer.find("canton"); k != layer.end()) {
    float width = 0.4f, rows = 7, of = 13;
    Color c = Color::black(), star = Color::white();
    float columns = 6, starRows = 5, size = 0.07f;
    readFloat(*k, "width", width);
    readFloat(*k, "rows", rows);
    readFloat(*k, "of", of);
    readColor(*k, "colour", c);
    if (auto s = k->find("stars"); s != k->end()) {
      readFloat(*s, "columns", columns);
      readFloat(*s, "rows", starRows);
      readFloat(*s, "size", size);
      readColor(*s, "colour", star);
    }
    const float height = rows / of;
    paintWhere(img, [&](float u, float v, Color& out) {
      const float fromTop = 1 - v;
      if (!(u < width && fromTop < height)) return false;
      // Stars as a grid of dots inside the canton.
      const float su = u / width * columns, sv = fromTop / height * starRows;
      // Offsets from the centre of the star's grid cell, from -0.5 to 0.5. `size` is compared with
      // a squared distance, so 0.07 gives dots with a radius of about 0.26 of a cell.
      const float fu = su - std::floor(su) - 0.5f, fv = sv - std::floor(sv) - 0.5f;
      out = fu * fu + fv * fv < size ? star : c;
      return true;
    });
  }
}

Image flag(std::string_view country) {
  const std::string c = lower(country);
  int w = 120, h = 80;
  // The generator sizes its picture through the same call with the same lowercased name, so the
  // two must stay in step.
  flagSize(c, w, h);
  if (const json* e = flagEntry(c)) {
    const json& layers = e->is_object() ? e->value("layers", json::array()) : *e;
    Image img(w, h);
    if (layers.is_array())
      for (const json& layer : layers) paintLayer(img, layer);
    return img;
  }
  // Any other country: two bands in colours chosen from its name, so each stays recognisable.
  std::vector<Color> palette = colours(flags().value("others", json::array()));
  if (palette.empty()) palette = {Color::white(), Color::black()};
  const size_t n = palette.size();
  // The remainder and the quotient of the same hash choose the two colours, so a name gives the
  // same pair while the palette is unchanged. With 7 colours and a hash of 38, a is entry 3 and b
  // is entry 5.
  const uint32_t hash = hashText(c);
  const Color a = palette[hash % n];
  Color b = palette[(hash / n) % n];
  if (b == a) b = palette[(hash % n + 4) % n];
  return bands({a, b}, (hash >> 8) & 1, w, h);
}

// ---- team crest --------------------------------------------------------------------------

// Inside the crest outline (y down, 0..1): a flat top with rounded shoulders, straight sides and
// a lower half that narrows to a point; `shrink` insets it.
float sdCrest(Vec2 q, float shrink) {
  // Distances are negative inside, so min joins shapes and max intersects them. The box ends at y
  // = 0.64 and the polygon starts at 0.5, an overlap that leaves no seam between the halves.
  const float top = sdBox(q, {0.5f, 0.36f}, {0.4f - shrink, 0.28f - shrink}, 0.08f);
  const float lower = sdPolygon(q, {{0.1f + shrink, 0.5f}, {0.9f - shrink, 0.5f}, {0.5f, 0.95f - shrink * 1.6f}});
  const float round = sdCircle(q, {0.5f, 0.38f}, 0.58f - shrink);
  return std::min(top, std::max(lower, round));
}

Image crest(std::string_view country) {
  Painter p(128, 128);
  const Image fl = flag(country);
  const Color gold = rgb(0xe8b923), deep = rgb(0x8c6a0b);
  // Three nested fills, each over the last: the insets 0, 0.02 and 0.085 leave a thin dark rim and
  // a wider gold one around the flag.
  p.fill([](Vec2 q) { return sdCrest(q, 0.0f); }, deep);
  p.fill([](Vec2 q) { return sdCrest(q, 0.02f); },
         [&, light = shade(gold, 1.2f)](Vec2 q) { return mix(light, gold, std::clamp(q.y, 0.0f, 1.0f)); });
  p.fill([](Vec2 q) { return sdCrest(q, 0.085f); },
         [&](Vec2 q) {
           // Maps the shield's window, x from 0.16 to 0.84 and y from 0.15 to 0.77, onto the whole
           // flag. Below the window the clamp repeats the flag's bottom row into the point, and
           // 0.999 keeps the index inside the picture: 0.999 * 120 gives column 119.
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
  // Raise with any change to how flags and crests are painted; their layouts stamp themselves.
  constexpr uint32_t kVersion = 1;
  // Mixes the code's version with the layout document's stamp, so a change to either changes the
  // result. Crests share it because they are painted from flags.
  const auto version = [] { return kVersion * 2654435761U ^ artFile("flags").stamp; };
  addGenerator(
      "flag",
      [](const Args& parts) -> TexturePtr {
        if (parts.size() != 2 || parts[1].empty()) return nullptr;
        int w = 0, h = 0;
        flagSize(lower(parts[1]), w, h);
        // The callback holds its own copy of the name, so it doesn't depend on `parts` outliving
        // this call.
        return lazyPicture(w, h, [country = std::string(parts[1])] { return flag(country); });
      },
      version);
  addGenerator(
      "crest",
      [](const Args& parts) -> TexturePtr {
        if (parts.size() != 2 || parts[1].empty()) return nullptr;
        return lazyPicture(128, 128, [country = std::string(parts[1])] { return crest(country); });
      },
      version);
}

}  // namespace art
