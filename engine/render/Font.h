#pragma once
// Fonts for screen text and 3D text meshes: TrueType outlines rasterised into glyph atlases on
// demand, and a line layout with alignment and word wrapping. Nothing here touches the GPU: an
// atlas is an ordinary Texture that the renderer uploads like any other.
//
// Sizes are em sizes in whatever unit the caller lays out in (canvas units, world units). The
// atlas only decides how sharp the glyphs are: glyphs are rasterised for the pixel size they are
// drawn at (every whole pixel up to 40, then steps of 4 up to 96 and of 16 up to 256; larger text
// scales the largest), so text is crisp at any scale while a size that animates bakes a handful of
// atlases once rather than one a frame. Advances come from the outlines, not the atlas, so a
// layout measures the same whichever atlas draws it.
//
// The same outlines paint text into generated pictures (a button's label, a shirt's number), so
// the game shows one font family everywhere.
//
// When the TrueType file cannot be read the font logs one line and falls back to a built-in
// blocky ASCII face, so text stays visible.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Image.h"

namespace pitch {

// Where a block of text sits relative to its anchor point, and how its lines align.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
// "UpperLeft" .. "LowerRight"; false for anything else.
bool parseTextAnchor(std::string_view name, TextAnchor& out);
const char* textAnchorName(TextAnchor a);
// 0 left / bottom, 0.5 centre, 1 right / top.
float textAnchorX(TextAnchor a);
float textAnchorY(TextAnchor a);

// Content writes an alignment as its name ("MiddleCenter") or its number (0 .. 8).
template <>
struct FieldTraits<TextAnchor> {
  static void read(TextAnchor& out, const json& j, LoadContext& ctx);
  static json write(const TextAnchor& v);
  static void copy(const TextAnchor& src, TextAnchor& dst, const RefRemap&) { dst = src; }
};

struct Glyph {
  Rect uv;   // in the atlas, 0..1, v = 0 at the bottom
  Rect box;  // from the pen position on the baseline, in atlas pixels, y up
  bool visible = false;
};

struct FontAtlas {
  TexturePtr texture;
  float pixelSize = 0;        // em size it was baked at
  std::vector<Glyph> glyphs;  // indexed like Font's glyph table
};

struct GlyphQuad {
  Rect position;  // layout units, y up
  Rect uv;
};

struct TextLayout {
  std::vector<GlyphQuad> quads;  // capacity kept between layouts
  TexturePtr texture;            // atlas the quads refer to
  Rect bounds;                   // of the whole block, layout units
  int lineCount = 0;
  void clear() {
    quads.clear();
    texture.reset();
    bounds = {};
    lineCount = 0;
  }
};

struct TextStyle {
  float size = 14;  // em size, layout units
  TextAnchor alignment = TextAnchor::UpperLeft;
  float wrapWidth = 0;    // > 0: break lines at spaces to stay within it
  float lineSpacing = 1;  // multiple of the font's line height
  float pixelSize = 0;    // drawn pixels per em, picks the atlas; 0: same as size
};

class Font;
using FontPtr = std::shared_ptr<Font>;

class Font {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kDefaultName = "DejaVuSans";

  // A shared font by name: "" or "DejaVuSans" for the default, or another face of the DejaVu
  // folder ("DejaVuSans-Bold"). An unknown name logs once and gives the default.
  static FontPtr get(std::string_view name = {});
  // Reads a TrueType file; on failure logs one line and returns the built-in fallback face.
  static FontPtr load(const std::string& path);
  static FontPtr fallback();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool isFallback() const { return fallback_; }
  const std::string& name() const { return name_; }

  // Per em: ascent above the baseline (positive), descent below it (negative), line height.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }
  // Advance of one code point per em; unknown code points use '?'.
  float advance(uint32_t codepoint) const;

  // The atlas drawn for a given pixels-per-em, baked on first use.
  const FontAtlas& atlasFor(float pixelSize);
  // The em size, in pixels, of the atlas that draws text at `pixelSize`.
  static float bakedSizeFor(float pixelSize);

  // Paints one line of UTF-8 text into a picture in `ink`, rasterised at `pixelSize` pixels per
  // em (made smaller to fit `maxWidth` pixels when that is given), centred on (cx, cy) in pixels
  // from the top-left. Coverage blends over what is there.
  void paint(Image& img, std::string_view text, float cx, float cy, float pixelSize, Color ink, float maxWidth = 0);

  // Lays out UTF-8 text with the anchor point of the block at (0, 0): an Upper alignment puts the
  // block's top there, Lower its bottom, Middle its centre; Left, Center, Right do the same for
  // each line horizontally. '\n' breaks a line.
  void layout(std::string_view text, const TextStyle& style, TextLayout& out);
  // Width and height of the laid-out block.
  Vec2 measure(std::string_view text, const TextStyle& style);

 private:
  Font() = default;
  struct Line {
    size_t begin, end;  // code point range, without the break
    float width;        // per em
  };
  void breakLines(std::string_view text, float wrapWidthEm);
  int glyphIndex(uint32_t cp) const;
  void bake(FontAtlas& atlas, float pixelSize);
  void bakeFallback(FontAtlas& atlas);

  std::string name_;
  bool fallback_ = false;
  const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(data_.data()); }
  std::string data_;  // the font file, whole
  struct Outline;
  std::unique_ptr<Outline> outline_;
  float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0;
  std::array<int16_t, 256> glyphOf_{};               // code point -> glyph index, -1 none
  std::vector<uint32_t> codepoints_;                 // glyph index -> code point
  std::vector<float> advances_;                      // glyph index -> advance per em
  std::vector<std::unique_ptr<FontAtlas>> atlases_;  // stable addresses for callers
  // Scratch reused by every layout.
  std::vector<uint32_t> cps_;
  std::vector<Line> lines_;
};

}  // namespace pitch
