/*
 * Turns text descriptions such as "checker:red:white:8" into textures, and JSON fields into
 * sprites. get() looks in the run's cache, follows a key with a slash to a resource that holds the
 * description, and passes the description to generate(), which tries the built-in kinds before the
 * registered generators. When a disk cache folder is set, a generated picture that is still
 * unpainted gets a maker that loads it from there or paints and stores it, and prefetch() fulfils
 * several of these ahead of their use. The field readers go through get() too, and the writers
 * save a texture as its description.
 */
#include "engine/render/TextureGen.h"

#include <cctype>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Run.h"
#include "engine/core/SideBySide.h"
#include "engine/render/Paint.h"
#include "engine/render/PictureCache.h"
#include "engine/services/Resources.h"

namespace pitch::textures {

using paint::rgb;

// The loop runs one step past the end so that the last piece is pushed too: "solid:red" gives two
// pieces, "a:" gives "a" and an empty one, and an empty string gives one empty piece. The result
// thus has at least one element, which generate() relies on when it reads parts[0]. The pieces are
// views into s and must not outlive its characters.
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
  // The cast matters because tolower is undefined for negative values other than EOF, which a
  // plain char can hold for bytes above 127.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

namespace {

Image magenta() { return Image(8, 8, Color::magenta()); }

Image radial(Color c, float inner) {
  Image img(64, 64);
  paint::fill(img, [&](float u, float v) {
    // Doubling makes the distance 1 at the middle of each edge and about 1.41 in the corners. Only
    // the alpha depends on it; the colour is the same in every pixel.
    const float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2;
    return Color(c.r, c.g, c.b, 1 - paint::smooth(inner, 1.0f, d));
  });
  return img;
}

// The plain kinds every build has; the game adds its art with addGenerator.
TexturePtr plain(const std::string& kind, const Args& parts) {
  Color a, b;
  if (kind == "white" && parts.size() == 1) return picture(Image(4, 4, Color::white()));
  if (kind == "black" && parts.size() == 1) return picture(Image(4, 4, Color::black()));
  if (kind == "solid" && parts.size() == 2 && colorArg(parts, 1, a)) return picture(Image(4, 4, a));
  if ((kind == "stripes" || kind == "checker") && parts.size() >= 3 && colorArg(parts, 1, a) && colorArg(parts, 2, b)) {
    // A missing or empty count falls back to 6 stripes or 8 cells a side. A malformed one comes
    // back as -1 and is turned down by the range test, whose upper limit of 64 keeps a band at
    // least one pixel wide.
    const int n = intArg(parts, 3, kind == "stripes" ? 6 : 8);
    if (n <= 0 || n > 64) return nullptr;
    const bool horizontal = parts.size() > 4 && lower(parts[4]) == "h";
    if (parts.size() > 5 || (parts.size() == 5 && !horizontal) || (kind == "checker" && parts.size() > 4))
      return nullptr;
    Image img(64, 64);
    paint::fill(img, [&](float u, float v) {
      const int iu = static_cast<int>(u * static_cast<float>(n)), iv = static_cast<int>(v * static_cast<float>(n));
      // Cells with an odd sum take b. With n = 8, u = 0.2 and v = 0.4 give cells 1 and 3, whose
      // sum 4 is even, so the pixel takes a.
      if (kind == "checker") return ((iu + iv) & 1) ? b : a;
      // Horizontal bands are counted from the v = 1 edge, so a comes first there, as it does in
      // the gradient below.
      return ((horizontal ? static_cast<int>((1 - v) * static_cast<float>(n)) : iu) & 1) ? b : a;
    });
    return picture(std::move(img));
  }
  if (kind == "gradient" && parts.size() == 3 && colorArg(parts, 1, a) && colorArg(parts, 2, b)) {
    Image img(4, 128);
    paint::fill(img, [&](float, float v) { return Color::lerp(b, a, v); });
    return picture(std::move(img));
  }
  if (kind == "blob" && parts.size() == 1) return picture(radial(Color::black(), 0.2f));
  if (kind == "puff" && parts.size() == 1) return picture(radial(Color::white(), 0.0f));
  return nullptr;
}

// The version is a function asked each time a disk key is built, so its answer may change while
// the program runs.
struct Registered {
  Generator make;
  std::function<uint32_t()> version;
};

// Registrations, like the component types: the modules add them as the program starts, so they
// are the process's and no run's.
std::unordered_map<std::string, Registered>& generators() {
  static std::unordered_map<std::string, Registered> g;
  return g;
}

// A pending picture read from the disk cache when it is there, and kept there once painted.
void keepOnDisk(Texture& t, const std::string& key) {
  if (t.made()) return;
  const int w = t.width(), h = t.height();
  t.diskKey = key;
  // The original maker moves into the new one and runs only when the load finds nothing. Key and
  // size are captured by value because the picture may be made long after this call returns.
  t.setLazy(w, h, [paint = t.takeMaker(), key, w, h] {
    if (auto kept = pictures::load(key, w, h)) return std::move(*kept);
    Image img = paint();
    pictures::store(key, img);
    return img;
  });
}

// The run's pictures by description.
struct Pictures {
  std::unordered_map<std::string, TexturePtr> byDescription;
};

// Belongs to the current run, so a new run starts with no pictures, while the generators above
// stay registered.
std::unordered_map<std::string, TexturePtr>& cache() { return Run::current().get<Pictures>().byDescription; }

TexturePtr wrap(Image img, std::string_view description) {
  auto t = std::make_shared<Texture>(std::move(img));
  t->description = std::string(description);
  return t;
}

}  // namespace

void prefetch(const std::vector<const Texture*>& pending) {
  if (pictures::folder().empty()) return;
  std::vector<const Texture*> wanted;
  // Many draw items can share one texture; the set reduces them to a single read and a single
  // fulfil().
  std::unordered_set<const Texture*> seen;
  for (const Texture* t : pending)
    if (t && !t->made() && !t->diskKey.empty() && seen.insert(t).second) wanted.push_back(t);
  // A single read gains nothing from a worker.
  if (wanted.size() < 2) return;
  // Reading back touches only the files and the folder already set, never the run's other state,
  // so the reads may run side by side; the pixels are handed over on this thread.
  std::vector<std::optional<Image>> got(wanted.size());
  // Each read writes only its own element of got, which is sized beforehand, so the workers need
  // no lock. A failed read leaves its element empty, and that picture keeps its maker and is made
  // later in the usual way.
  sideBySide(wanted.size(), 8,
             [&](size_t i) { got[i] = pictures::load(wanted[i]->diskKey, wanted[i]->width(), wanted[i]->height()); });
  for (size_t i = 0; i < wanted.size(); ++i)
    if (got[i]) wanted[i]->fulfil(std::move(*got[i]));
}

TexturePtr picture(Image img) { return std::make_shared<Texture>(std::move(img)); }

TexturePtr lazyPicture(int w, int h, std::function<Image()> make) {
  auto t = std::make_shared<Texture>();
  t->setLazy(w, h, std::move(make));
  return t;
}

// Writes out only on success, so a missing or unreadable colour leaves the caller's value as it
// was.
bool colorArg(const Args& parts, size_t i, Color& out) {
  if (i >= parts.size()) return false;
  auto c = parseColor(parts[i]);
  if (!c) return false;
  out = *c;
  return true;
}

// Builds the number digit by digit: "12" goes through 1 to 12. A sign, a space or another
// non-digit gives -1, which lets a caller tell a malformed number from one left out, for which it
// gets the fallback.
int intArg(const Args& parts, size_t i, int fallback) {
  if (i >= parts.size() || parts[i].empty()) return fallback;
  int v = 0;
  for (char ch : parts[i]) {
    if (ch < '0' || ch > '9') return -1;
    v = v * 10 + (ch - '0');
  }
  return v;
}

void addGenerator(std::string_view kind, Generator make, uint32_t version) {
  addGenerator(kind, std::move(make), [version] { return version; });
}

// An empty maker removes the kind, and adding a kind again replaces its entry. Names are stored in
// lower case because generate() lowers the kind before looking it up.
void addGenerator(std::string_view kind, Generator make, std::function<uint32_t()> version) {
  if (make)
    generators()[lower(kind)] = {std::move(make), std::move(version)};
  else
    generators().erase(lower(kind));
}

std::optional<Color> parseColor(std::string_view token) {
  token = trim(token);
  if (!token.empty() && token[0] == '#') {
    if (token.size() != 7 && token.size() != 9) return std::nullopt;
    float c[4] = {1, 1, 1, 1};
    // Reads two digits per channel: "#FF8000" gives 255, 128 and 0, so about 1, 0.5 and 0, and
    // alpha keeps its preset 1 unless a fourth pair is there. The length test above keeps token[i
    // + 1] in range.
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
      {"white", Color::white()},    {"black", Color::black()}, {"red", rgb(0xD81E1E)},    {"green", rgb(0x1E8C3A)},
      {"blue", rgb(0x1E4FD8)},      {"yellow", rgb(0xF5D215)}, {"orange", rgb(0xF58A1E)}, {"navy", rgb(0x14213D)},
      {"sky", rgb(0x74ACDF)},       {"gold", rgb(0xD4AF37)},   {"grey", rgb(0x808080)},   {"gray", rgb(0x808080)},
      {"maroon", rgb(0x7A1F2B)},    {"purple", rgb(0x6A2C91)}, {"pink", rgb(0xF49AC2)},   {"brown", rgb(0x6B4226)},
      {"darkgreen", rgb(0x0B5D1E)}, {"lime", rgb(0x9BE32D)},   {"cyan", rgb(0x1EC8D8)},   {"magenta", Color::magenta()},
      {"silver", rgb(0xC0C0C0)},    {"clear", Color::clear()}};
  auto it = names.find(lower(token));
  if (it == names.end()) return std::nullopt;
  return it->second;
}

TexturePtr generate(std::string_view description) {
  const Args parts = split(trim(description), ':');
  const std::string kind = lower(parts[0]);
  // Built-in kinds win over registered ones of the same name, but one with arguments that plain()
  // refuses still goes on to the generators. Built-in pictures are painted at once and never reach
  // the disk cache.
  TexturePtr t = plain(kind, parts);
  if (t) {
    t->description = std::string(description);
    return t;
  }
  auto it = generators().find(kind);
  if (it == generators().end()) return nullptr;
  t = it->second.make(parts);
  if (!t) return nullptr;
  t->description = std::string(description);
  if (t->kitLayer) t->kitLayer->description = std::string(description) + " (kit)";
  if (!pictures::folder().empty()) {
    // A version of 3 and the description "crest:red" make the key "3|crest:red", so raising the
    // version leaves older entries unmatched. The kit layer adds a suffix because it shares the
    // description and would otherwise share the base picture's entry.
    const std::string key = std::to_string(it->second.version ? it->second.version() : 0) + "|" + t->description;
    keepOnDisk(*t, key);
    if (t->kitLayer) keepOnDisk(*t->kitLayer, key + " (kit)");
  }
  return t;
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
  // A failure is cached as a magenta picture, so the warning is not repeated at each request. On
  // success the description becomes the key asked for, which for a resource is its path: the
  // writers then save the path, and makeSprite() can name the sprite after the file. The disk key
  // was already built from the description inside the resource.
  if (!t)
    t = wrap(magenta(), description);
  else
    t->description = key;
  c.emplace(key, t);
  return t;
}

// Drops only the cache's references; a texture still held by a sprite or material lives on.
void clearCache() { cache().clear(); }

void forgetResourceTextures() {
  // Generated pictures depend on their description alone and are made once per run; those read
  // from resources depend on the resource folder, which tests point elsewhere.
  std::erase_if(cache(), [](const auto& entry) { return entry.first.find('/') != std::string::npos; });
}

}  // namespace pitch::textures

namespace pitch {

namespace {
[[noreturn]] void fieldFail(const std::string& m) { throw FieldError{m}; }
}  // namespace

// Without a texture the rect and the name keep their defaults. The pointer is moved into the
// sprite only after its size and description have been read.
SpritePtr makeSprite(TexturePtr texture, float pixelsPerUnit, Vec2 pivot) {
  auto s = std::make_shared<Sprite>();
  if (texture) s->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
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
  // An unknown description is no error here: get() answers with the magenta picture, and only a
  // value of the wrong JSON type fails the load.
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
  // Starts from a sprite covering the whole texture, and the other keys then override single
  // members. It is assigned to out at the very end, so a failure on the way leaves the old sprite
  // in place.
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
      // Puts the key in front so the message tells which member was wrong, as in "pivot: ...". The
      // exception is caught by reference and rethrown bare, so the changed message travels on.
      e.message = it.key() + ": " + e.message;
      throw;
    }
  }
  // Tested after the loop, so it covers the default as well as a value from the JSON.
  if (s->pixelsPerUnit <= 0) fieldFail("pixelsPerUnit: must be above 0");
  out = s;
}

// Uses the object form even for a sprite read from a plain string, so a rect, pivot or scale
// changed since then is kept.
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
