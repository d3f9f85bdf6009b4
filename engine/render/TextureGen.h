#pragma once
// Textures generated from short descriptions, so the repository holds no pictures. A
// description is a kind and its arguments separated by ':'; colours are "#rrggbb", "#rrggbbaa"
// or a name (white, black, red, green, blue, yellow, orange, navy, sky, gold, grey, maroon,
// purple, pink, brown, darkgreen, lime, cyan, magenta, silver, clear). The engine makes the
// plain kinds:
//
//   solid:<colour>                       one colour
//   stripes:<a>:<b>[:<count>[:h]]        vertical bands (horizontal with "h"), 6 by default
//   checker:<a>:<b>[:<count>]            squares, 8 per side by default
//   gradient:<top>:<bottom>              vertical blend (skies, boards)
//   blob                                 a soft round shadow, black with alpha falling outward
//   puff                                 a soft white particle
//   white, black                         the solid colours
//
// Every other kind (the game's flags, kits, pitches, icons, figure sheets...) comes from a
// generator the game registers for it with addGenerator; a sprite sheet's generator fills the
// texture's frames and kit layer too.
//
// A description with a '/' is a resource path instead ("Textures/player_Spain_texture"): the
// text resource there holds the description. An unknown description logs one line and gives a
// magenta texture, so a typo shows on screen and in the log.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/render/Image.h"

namespace pitch::textures {

// The texture for a description, generated once and shared by every later request.
TexturePtr get(std::string_view description);
// Generates a fresh, unshared texture; null for an unknown description (and no log line).
TexturePtr generate(std::string_view description);
// Parses a colour token as described above.
std::optional<Color> parseColor(std::string_view token);
// A description split at ':'; the first part is the kind.
using Args = std::vector<std::string_view>;
// Makes the texture for a description of one kind, or null when its arguments do not fit.
using Generator = std::function<TexturePtr(const Args& parts)>;
// Registers (or replaces) the generator of a kind, kinds matching without regard to case; an
// empty function removes it. Raise `version` whenever the pictures of the kind change: the
// pictures kept on disk (PictureCache.h) are keyed by it.
void addGenerator(std::string_view kind, Generator make, uint32_t version = 1);
// The same for a generator whose pictures also follow content read at run time: `version` is
// asked when a picture is made, and folds in that content.
void addGenerator(std::string_view kind, Generator make, std::function<uint32_t()> version);

// For generators: a texture holding a picture; the colour argument at i (false when missing or
// not a colour); the whole number at i, `fallback` when missing or empty, -1 when not a number.
TexturePtr picture(Image img);
// A texture of w x h pixels whose picture `make` paints on its first read (an upload, a test):
// the size and the frames are there at once, the pixels only when something needs them.
TexturePtr lazyPicture(int w, int h, std::function<Image()> make);
bool colorArg(const Args& parts, size_t i, Color& out);
int intArg(const Args& parts, size_t i, int fallback);
std::vector<std::string_view> split(std::string_view s, char sep);
std::string lower(std::string_view s);
std::string_view trim(std::string_view s);

// Reads the pending pictures among `pending` that the disk cache holds side by side on worker
// threads, so that a frame about to upload them finds them made; what the cache lacks is left to
// its maker, on the caller's thread, when the picture is first read.
void prefetch(const std::vector<const Texture*>& pending);
// Forgets every shared texture (tests start clean).
void clearCache();
// Drops only the textures made from resources (the process reset between tests).
void forgetResourceTextures();

}  // namespace pitch::textures

namespace pitch {

// Content encoding of texture fields: a description string.
template <>
struct FieldTraits<TexturePtr> {
  static void read(TexturePtr& out, const json& j, LoadContext& ctx);
  static json write(const TexturePtr& v);
  static void copy(const TexturePtr& src, TexturePtr& dst, const RefRemap&) { dst = src; }
};

// Sprites: a description (the whole texture, pivot in the middle, 100 pixels per unit) or an
// object { "texture": <description>, "rect": [x, y, w, h] in texture pixels from the bottom-left,
// "pivot": [0.5, 0.5], "pixelsPerUnit": 100, "name": "" }.
template <>
struct FieldTraits<SpritePtr> {
  static void read(SpritePtr& out, const json& j, LoadContext& ctx);
  static json write(const SpritePtr& v);
  static void copy(const SpritePtr& src, SpritePtr& dst, const RefRemap&) { dst = src; }
};

// A sprite over the whole of a texture.
SpritePtr makeSprite(TexturePtr texture, float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f});

}  // namespace pitch
