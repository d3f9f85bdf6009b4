/*
 * Resolves texture descriptions and sprite names to pictures, through the current run's providers
 * when set and otherwise through flat colour textures built here. The providers and the flat
 * texture cache both live in the current Run, so a provider applies only to the run that was
 * current when it was set.
 */
#include "engine/ui/UiAssets.h"

#include <string>
#include <unordered_map>

#include "engine/core/Run.h"

namespace pitch::ui {

namespace {
int hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Writes out only when the whole string parses, so a caller's default survives a failure.
// "#ff8000" gives 1, 0.502, 0 and an alpha of 1.
bool parseHexColour(std::string_view s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
    const int hi = hex(s[i]), lo = hex(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

// Flat textures are shared by description: many buttons name the same colour.
struct FlatTextures {
  std::unordered_map<std::string, TexturePtr> byDescription;
};

TexturePtr builtInTexture(std::string_view description) {
  auto& cache = Run::current().get<FlatTextures>().byDescription;
  std::string key(description);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  Color c = Color::white();
  // The result is ignored on purpose: a description that is no colour leaves c white.
  parseHexColour(description, c);
  auto t = std::make_shared<Texture>();
  t->setImage(Image(4, 4, c));
  // Copied before the key is moved into the cache below.
  t->description = key;
  t->nearestFilter = true;
  cache.emplace(std::move(key), t);
  return t;
}

// Goes through resolveTexture, so an installed texture provider also feeds sprites while no sprite
// provider is set. Each call makes a new Sprite covering the whole texture; null when there is no
// texture.
SpritePtr builtInSprite(std::string_view name) {
  TexturePtr t = resolveTexture(name);
  if (!t) return nullptr;
  auto s = std::make_shared<Sprite>();
  s->texture = t;
  s->rect = {0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())};
  s->name = std::string(name);
  return s;
}

// Where the run's interface gets its pictures; without, the flat ones above.
struct Providers {
  TextureProvider texture;
  SpriteProvider sprite;
};

TextureProvider& textureProvider() { return Run::current().get<Providers>().texture; }
SpriteProvider& spriteProvider() { return Run::current().get<Providers>().sprite; }
}  // namespace

void setTextureProvider(TextureProvider provider) { textureProvider() = std::move(provider); }
void setSpriteProvider(SpriteProvider provider) { spriteProvider() = std::move(provider); }

TexturePtr resolveTexture(std::string_view description) {
  if (description.empty()) return nullptr;
  if (textureProvider()) return textureProvider()(description);
  return builtInTexture(description);
}

SpritePtr resolveSprite(std::string_view name) {
  if (name.empty()) return nullptr;
  if (spriteProvider()) return spriteProvider()(name);
  return builtInSprite(name);
}

}  // namespace pitch::ui
