/*
 * Loads JSON documents into a cache kept by the current run and reads typed values out of them.
 * artFile turns a name into an asset path and parses the file on the first request only. The
 * vector and colour readers fill a local value first and copy it out once every component has
 * read, so a caller's default survives a bad entry.
 */
#include "art/ArtData.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/render/TextureGen.h"
#include "engine/services/Resources.h"

namespace art {

using pitch::json;

namespace {
// The files the run has read, by path: a run that moves its assets folder reads its own.
struct Files {
  // Map nodes stay in place, so references artFile has handed out survive later insertions.
  std::map<std::string, ArtFile, std::less<>> byPath;
};
}  // namespace

const ArtFile& artFile(std::string_view name) {
  auto& files = pitch::Run::current().get<Files>().byPath;
  const std::string path = pitch::Resources::assetPath("art/" + std::string(name) + ".json");
  if (auto it = files.find(path); it != files.end()) return it->second;
  ArtFile f;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  json doc;
  if (!in) {
    pitch::log::warning("art: cannot read {}", path);
  } else if (!pitch::parseJsonText(text.str(), doc, error) || !doc.is_object()) {
    pitch::log::warning("art: {} is not a JSON object: {}", path, error.empty() ? "another kind of value" : error);
  } else {
    f.doc = std::move(doc);
    uint32_t h = 2166136261U;
    // The cast keeps bytes above 127 from sign-extending, so the stamp does not depend on whether
    // char is signed. Whitespace counts as well.
    for (char c : text.str()) h = (h ^ static_cast<unsigned char>(c)) * 16777619U;
    f.stamp = h;
  }
  // Failures are stored too, as an empty object with stamp 0: the warning comes once, and a file
  // that appears later in the run is not picked up.
  return files.emplace(path, std::move(f)).first->second;
}

namespace {
const json* member(const json& j, std::string_view key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}
}  // namespace

bool readFloat(const json& j, std::string_view key, float& out) {
  const json* v = member(j, key);
  return v && pitch::jsonFloat(*v, out);
}

bool readVec2(const json& j, std::string_view key, pitch::Vec2& out) {
  const json* v = member(j, key);
  pitch::Vec2 r;
  if (!v || !v->is_array() || v->size() != 2 || !pitch::jsonFloat((*v)[0], r.x) || !pitch::jsonFloat((*v)[1], r.y))
    return false;
  out = r;
  return true;
}

bool readVec3(const json& j, std::string_view key, pitch::Vec3& out) {
  const json* v = member(j, key);
  pitch::Vec3 r;
  if (!v || !v->is_array() || v->size() != 3 || !pitch::jsonFloat((*v)[0], r.x) || !pitch::jsonFloat((*v)[1], r.y) ||
      !pitch::jsonFloat((*v)[2], r.z))
    return false;
  out = r;
  return true;
}

bool readColor(const json& j, pitch::Color& out) {
  if (j.is_string()) {
    auto c = pitch::textures::parseColor(j.get<std::string>());
    if (!c) return false;
    out = *c;
    return true;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
  // Alpha starts at 1, so [1, 0, 0] reads as opaque (1, 0, 0, 1).
  float c[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < j.size(); ++i)
    if (!pitch::jsonFloat(j[i], c[i])) return false;
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

bool readColor(const json& j, std::string_view key, pitch::Color& out) {
  const json* v = member(j, key);
  return v && readColor(*v, out);
}

// Unreadable entries are dropped and later ones move up: [[1,0,0], 5, [0,0,1]] gives two colours,
// with blue at index 1.
std::vector<pitch::Color> colourList(const json& list) {
  std::vector<pitch::Color> out;
  if (list.is_array())
    for (const json& c : list) {
      pitch::Color k;
      if (readColor(c, k)) out.push_back(k);
    }
  if (out.empty()) out.push_back(pitch::Color::magenta());
  return out;
}

}  // namespace art
