/*
 * Holds materials as small lists of colours and textures keyed by property number, plus a library
 * of named materials belonging to the current run. Content enters through FieldTraits: a plain
 * name goes to named(), an object with a name to define(), and any other object becomes a material
 * of its own. A name used before its definition gets a blank entry, whose recorded version later
 * tells define() whether it may still fill it. Changes made through the setters and readProperties
 * raise version_.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Registry.h"
#include "engine/core/Run.h"
#include "engine/render/TextureGen.h"

namespace pitch {

namespace {

std::vector<std::string>& propertyNames() {
  static std::vector<std::string> names;
  return names;
}

// The run's named materials. Property names and material ids stay the process's and are never
// reset: they are numbers kept in every material and in look-ups made once, which must go on
// meaning the same whichever run reads them.
struct Library {
  std::unordered_map<std::string, MaterialPtr> named;
  // Entries a reference made blank before any definition, with their version then: a definition
  // fills such an entry while the game has not touched it.
  std::unordered_map<std::string, uint32_t> undefined;
};

std::unordered_map<std::string, MaterialPtr>& library() { return Run::current().get<Library>().named; }
std::unordered_map<std::string, uint32_t>& undefined() { return Run::current().get<Library>().undefined; }

[[noreturn]] void fail(const std::string& message) { throw FieldError{message}; }

const char* shadingName(Shading s) { return s == Shading::Lit ? "lit" : "unlit"; }
const char* modeName(RenderMode m) {
  switch (m) {
    case RenderMode::Opaque:
      return "Opaque";
    case RenderMode::Cutout:
      return "Cutout";
    case RenderMode::Transparent:
      return "Transparent";
    case RenderMode::Additive:
      return "Additive";
  }
  return "Opaque";
}

}  // namespace

uint32_t Material::nextId() {
  static uint32_t next = 1;
  return next++;
}

// The copy gets a new id, while the assignment copies the look and the name. Textures are shared
// with the source, not duplicated, and the copy is not entered in the library even though it
// carries the same name.
Material::Material(const Material& o) : id_(nextId()) { *this = o; }

Material& Material::operator=(const Material& o) {
  if (this == &o) return *this;
  name = o.name;
  shading = o.shading;
  mode = o.mode;
  alphaCutoff = o.alphaCutoff;
  doubleSided = o.doubleSided;
  ditherFade = o.ditherFade;
  mainTextureOffset = o.mainTextureOffset;
  mainTextureScale = o.mainTextureScale;
  colors_ = o.colors_;
  textures_ = o.textures_;
  ++version_;
  return *this;
}

// A number is the name's index in a list that only grows, so numbers stay valid once given. Asking
// about an unknown name also registers it, even from getColor or hasTexture. The search is linear,
// so per-frame code should keep the number and use colorById or textureById.
int Material::propertyId(std::string_view property) {
  auto& names = propertyNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == property) return static_cast<int>(i);
  names.emplace_back(property);
  return static_cast<int>(names.size() - 1);
}

void Material::setColor(std::string_view property, Color c) {
  const int id = propertyId(property);
  // Raised even when the new value equals the old one; define() then treats a blank entry as
  // changed by the game.
  ++version_;
  for (ColorProp& p : colors_)
    if (p.id == id) {
      p.value = c;
      return;
    }
  colors_.push_back({id, c});
}

Color Material::colorById(int property, Color fallback) const {
  for (const ColorProp& p : colors_)
    if (p.id == property) return p.value;
  return fallback;
}

Color Material::getColor(std::string_view property) const { return colorById(propertyId(property), Color::white()); }

bool Material::hasColor(std::string_view property) const {
  const int id = propertyId(property);
  for (const ColorProp& p : colors_)
    if (p.id == id) return true;
  return false;
}

// A null texture keeps its slot in the list: hasTexture then answers false, and writeProperties
// writes the property as null.
void Material::setTexture(std::string_view property, TexturePtr texture) {
  const int id = propertyId(property);
  ++version_;
  for (TextureProp& p : textures_)
    if (p.id == id) {
      p.value = std::move(texture);
      return;
    }
  textures_.push_back({id, std::move(texture)});
}

const Texture* Material::textureById(int property) const {
  for (const TextureProp& p : textures_)
    if (p.id == property) return p.value.get();
  return nullptr;
}

TexturePtr Material::getTexture(std::string_view property) const {
  const int id = propertyId(property);
  for (const TextureProp& p : textures_)
    if (p.id == id) return p.value;
  return nullptr;
}

bool Material::hasTexture(std::string_view property) const { return getTexture(property) != nullptr; }

MaterialPtr Material::named(std::string_view materialName) {
  auto& lib = library();
  const std::string key(materialName);
  if (auto it = lib.find(key); it != lib.end()) return it->second;
  auto m = std::make_shared<Material>(key);
  lib.emplace(key, m);
  // Remembers the version of the blank entry, 1 for a new material, for define() to compare
  // against.
  undefined().emplace(key, m->version_);
  return m;
}

MaterialPtr Material::define(const std::string& materialName, const json& j) {
  auto& lib = library();
  auto& blank = undefined();
  const auto it = lib.find(materialName);
  const auto waiting = blank.find(materialName);
  if (it != lib.end()) {
    // An entry may be filled only if it began as a blank reference and its version has not moved
    // since. An entry made by an earlier definition has no record in the blank list, so it is
    // returned unchanged and the new object is not even read.
    const bool untouched = waiting != blank.end() && waiting->second == it->second->version_;
    if (!untouched) return it->second;  // defined already, or changed by the game: keep what it made
  }
  auto m = std::make_shared<Material>(materialName);
  // Reading goes into a separate material because readProperties can throw halfway through; the
  // library and any blank entry are then still as they were.
  m->readProperties(j);
  if (it == lib.end()) {
    lib.emplace(materialName, m);
    return m;
  }
  // Fill the entry the early references hold; its identity stays, its version moves on so that
  // anything that cached its look sees the change.
  Material& entry = *it->second;
  const uint32_t id = entry.id_, version = entry.version_;
  entry = *m;
  entry.id_ = id;
  // Going past both versions makes the number new to every holder of the entry. For example, a
  // blank at 1 filled from an object with one colour, which reads up to version 3, ends at 4.
  entry.version_ = std::max(version, m->version_) + 1;
  // With the record gone, later definitions of this name leave the entry alone.
  blank.erase(waiting);
  return it->second;
}

// Unlike named(), a miss returns null and adds nothing to the library.
MaterialPtr Material::findNamed(std::string_view materialName) {
  auto& lib = library();
  auto it = lib.find(std::string(materialName));
  return it != lib.end() ? it->second : nullptr;
}

// Both maps are emptied together, since a leftover record would be compared with a later,
// unrelated material of the same name. Materials still held elsewhere live on outside the library.
void Material::clearLibrary() {
  library().clear();
  undefined().clear();
}

// Changes only the keys present and leaves other properties as they are. An unknown key throws,
// and keys applied before an error stay applied, so a caller that needs all or nothing must read
// into a spare material.
void Material::readProperties(const json& j) {
  if (!j.is_object()) fail("expected a material name or object, found " + j.dump());
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const json& v = it.value();
    try {
      if (key == "name") {
        if (!v.is_string()) fail("expected a text");
        name = v.get<std::string>();
      } else if (key == "shading") {
        const std::string s = v.is_string() ? v.get<std::string>() : "";
        if (s == "lit")
          shading = Shading::Lit;
        else if (s == "unlit")
          shading = Shading::Unlit;
        else
          fail("expected \"lit\" or \"unlit\", found " + v.dump());
      } else if (key == "mode") {
        const std::string s = v.is_string() ? v.get<std::string>() : "";
        if (s == "Opaque")
          mode = RenderMode::Opaque;
        else if (s == "Cutout")
          mode = RenderMode::Cutout;
        else if (s == "Transparent")
          mode = RenderMode::Transparent;
        else if (s == "Additive")
          mode = RenderMode::Additive;
        else
          fail("expected \"Opaque\", \"Cutout\", \"Transparent\" or \"Additive\", found " + v.dump());
      } else if (key == "doubleSided") {
        readJson(doubleSided, v);
      } else if (key == "ditherFade") {
        readJson(ditherFade, v);
      } else if (key == "alphaCutoff") {
        readJson(alphaCutoff, v);
      } else if (key == "offset") {
        readJson(mainTextureOffset, v);
      } else if (key == "scale") {
        readJson(mainTextureScale, v);
      } else if (!key.empty() && key[0] == '_') {
        // An array or a text starting with '#' is a colour; any other text, the empty one
        // included, is passed on as a texture description.
        if (v.is_array() || (v.is_string() && !v.get<std::string>().empty() && v.get<std::string>()[0] == '#')) {
          Color c;
          readJson(c, v);
          setColor(key, c);
        } else if (v.is_string()) {
          setTexture(key, textures::get(v.get<std::string>()));
        } else {
          fail("expected a colour or a texture description, found " + v.dump());
        }
      } else {
        fail("unknown material key");
      }
    } catch (FieldError& e) {
      // The key is put in front so the message says which property was wrong.
      e.message = key + ": " + e.message;
      throw;
    }
  }
  // The public fields, such as mode or scale, are assigned without touching version_, so this step
  // covers them.
  ++version_;
}

json Material::writeProperties() const {
  json j = json::object();
  if (!name.empty()) j["name"] = name;
  j["shading"] = shadingName(shading);
  j["mode"] = modeName(mode);
  if (doubleSided) j["doubleSided"] = true;
  if (ditherFade) j["ditherFade"] = true;
  // The cutoff is written only in cutout mode; a value set in another mode is not kept in the
  // output.
  if (mode == RenderMode::Cutout) j["alphaCutoff"] = alphaCutoff;
  if (mainTextureOffset.x != 0 || mainTextureOffset.y != 0) j["offset"] = writeJson(mainTextureOffset);
  if (mainTextureScale.x != 1 || mainTextureScale.y != 1) j["scale"] = writeJson(mainTextureScale);
  auto& names = propertyNames();
  // Turns each number back into its name, which works because names are never removed from the
  // list.
  for (const ColorProp& p : colors_) j[names[static_cast<size_t>(p.id)]] = writeJson(p.value);
  for (const TextureProp& p : textures_)
    j[names[static_cast<size_t>(p.id)]] = p.value ? json(p.value->description) : json(nullptr);
  return j;
}

void FieldTraits<MaterialPtr>::read(MaterialPtr& out, const json& j, LoadContext&) {
  if (j.is_null()) {
    out.reset();
    return;
  }
  if (j.is_string()) {
    out = Material::named(j.get<std::string>());
    return;
  }
  if (!j.is_object()) fail("expected a material name or object, found " + j.dump());
  auto nameIt = j.find("name");
  if (nameIt != j.end() && nameIt->is_string()) {
    out = Material::define(nameIt->get<std::string>(), j);
    return;
  }
  // Without a text name nothing can refer to this material again, so each read makes a separate
  // one outside the library.
  auto m = std::make_shared<Material>();
  m->readProperties(j);
  out = m;
}

json FieldTraits<MaterialPtr>::write(const MaterialPtr& v) {
  if (!v) return nullptr;
  // The name alone is enough only when the library holds this very object. A copy that merely
  // shares the name is written out in full, so its own changes are not lost.
  if (!v->name.empty() && Material::findNamed(v->name) == v) return v->name;
  return v->writeProperties();
}

}  // namespace pitch
