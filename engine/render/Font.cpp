/*
 * Loads TrueType faces, bakes their glyphs into atlases, and turns text into lines, textured quads
 * or pixels in an image. A built-in segment face stands in when a file cannot be read or parsed,
 * so callers still get a font. Metrics are kept in ems and scaled by the text size on use, while
 * atlases are baked per pixel size on first need and kept. Measuring leaves the decoded text in
 * cps_ and its lines in lines_, which layout and paint then read, so no other text may be measured
 * on that font in between. Loaded faces and the fallback are shared through the current Run.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/core/Files.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Run.h"

// The fallback face reuses stb_easy_font's glyph segments; its helpers we do not call are static.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace pitch {

namespace {
// The order must match TextAnchor's values, because names are found by casting: value % 3 is the
// column and value / 3 the row.
constexpr const char* kAnchorNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                        "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
// Atlases are baked at the drawn size: whole pixels up to here, coarser steps above, and
// anything beyond the largest is scaled up from it.
constexpr float kFinestUpTo = 40, kMiddleUpTo = 96, kLargest = 256;
constexpr float kSmallestBaked = 6;
// The side at which bake stops growing an atlas and keeps whatever glyphs fit.
constexpr int kMaxAtlasSide = 4096;
// Empty texels between glyphs in an atlas. A glyph drawn smaller than its atlas is read from the
// atlas's mipmaps, where each texel averages a block of the atlas and the filter reaches a
// texel past the glyph's edge: down to a quarter size that is 6 texels, and a neighbour any
// closer would show as a faint line or dot beside the letter.
constexpr int kGlyphGap = 6;

// The fallback face is stb_easy_font's segment font: cells 12 units tall, the baseline 7 units
// below the top; one em is taken as 10 units and rasterised at 3 pixels per unit.
constexpr float kFallbackUnit = 3;
constexpr float kFallbackEmUnits = 10;
constexpr float kFallbackBaseline = 7;
constexpr float kFallbackCell = 12;

bool sameSize(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// Decodes UTF-8; malformed bytes become U+FFFD.
void decodeUtf8(std::string_view s, std::vector<uint32_t>& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the number of bytes that follow: 110 means one, 1110 two,
    // 11110 three. A stray continuation byte gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Also catches a sequence cut short by the end of the text, before the loop below would read
    // past it.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three extra
    // bytes. E2 82 AC gives 2, then 0x82, then 0x20AC.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((n >> 6) != 2) ok = false;
      cp = (cp << 6) | (n & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad sequence only the lead byte is skipped, so a valid character right behind it is
    // still decoded.
    i += ok ? static_cast<size_t>(extra) + 1 : 1;
  }
}

}  // namespace

// Leaves out untouched when the name is unknown, so a caller can try another reading.
bool parseTextAnchor(std::string_view name, TextAnchor& out) {
  for (int i = 0; i < 9; ++i)
    if (name == kAnchorNames[i]) {
      out = static_cast<TextAnchor>(i);
      return true;
    }
  return false;
}
const char* textAnchorName(TextAnchor a) {
  const int i = static_cast<int>(a);
  return i >= 0 && i < 9 ? kAnchorNames[i] : "UpperLeft";
}
// MiddleRight is 5: 5 % 3 = 2 gives x 1 (right), and 5 / 3 = 1 gives y 0.5. In y, 1 is the top row
// and 0 the bottom.
float textAnchorX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float textAnchorY(TextAnchor a) { return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

void FieldTraits<TextAnchor>::read(TextAnchor& out, const json& j, LoadContext&) {
  if (j.is_string() && parseTextAnchor(j.get<std::string>(), out)) return;
  if (long long v = 0; j.is_number_integer() && jsonWholeNumber(j, 0, 8, v)) {
    out = static_cast<TextAnchor>(v);
    return;
  }
  throw FieldError{"expected an alignment, \"UpperLeft\" .. \"LowerRight\" or 0 .. 8, found " + jsonExcerpt(j)};
}

json FieldTraits<TextAnchor>::write(const TextAnchor& v) { return textAnchorName(v); }

struct Font::Outline {
  stbtt_fontinfo info{};
};

// Defined here because deleting the owned Outline needs its complete type.
Font::~Font() = default;

namespace {
// The run's fallback face, whose atlases it bakes as it needs them.
struct Fallback {
  FontPtr font;
};
}  // namespace

FontPtr Font::fallback() {
  FontPtr& shared = Run::current().get<Fallback>().font;
  if (!shared) {
    FontPtr f(new Font());
    f->name_ = "fallback";
    f->fallback_ = true;
    // -1 marks a codepoint without a glyph. Other entries index codepoints_, advances_ and each
    // atlas's glyphs, so those arrays must stay in the same order.
    f->glyphOf_.fill(-1);
    f->ascent_ = kFallbackBaseline / kFallbackEmUnits;
    f->descent_ = -(kFallbackCell - kFallbackBaseline) / kFallbackEmUnits;
    f->lineGap_ = 0;
    for (uint32_t cp = 32; cp < 127; ++cp) {
      f->glyphOf_[cp] = static_cast<int16_t>(f->codepoints_.size());
      f->codepoints_.push_back(cp);
      // Only the low four bits of the advance are the width in font units; 6 units become 0.6 em.
      f->advances_.push_back(static_cast<float>(stb_easy_font_charinfo[cp - 32].advance & 15) / kFallbackEmUnits);
    }
    shared = std::move(f);
  }
  return shared;
}

FontPtr Font::load(const std::string& path) {
  FontPtr f(new Font());
  f->outline_ = std::make_unique<Outline>();
  // Font files run larger than content: a face with many scripts takes tens of megabytes.
  constexpr size_t kMaxFontBytes = size_t{64} << 20;
  if (!readTextFile(path, f->data_, kMaxFontBytes)) {
    log::warning("font: cannot read {} ({}); text uses the built-in fallback face", path,
                 readErrorText(errno, kMaxFontBytes));
    return fallback();
  }
  // stb_truetype keeps a pointer to these bytes and not a copy, so data_ must stay unchanged for
  // as long as the outline is used.
  if (f->data_.empty() || !stbtt_InitFont(&f->outline_->info, f->bytes(), stbtt_GetFontOffsetForIndex(f->bytes(), 0))) {
    log::warning("font: cannot parse {}; text uses the built-in fallback face", path);
    return fallback();
  }
  f->name_ = std::filesystem::path(path).stem().string();
  const stbtt_fontinfo& info = f->outline_->info;
  // Ems per font unit: in a face of 2048 units to the em, an ascent of 1536 becomes 0.75.
  const float em = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  f->ascent_ = static_cast<float>(asc) * em;
  f->descent_ = static_cast<float>(desc) * em;
  f->lineGap_ = static_cast<float>(gap) * em;
  f->glyphOf_.fill(-1);
  auto add = [&](uint32_t cp) {
    const int cpi = static_cast<int>(cp);
    // Characters the face lacks keep their -1 and are later shown as '?'. The space is kept
    // regardless, since line breaking needs its advance.
    if (cp != ' ' && stbtt_FindGlyphIndex(&info, cpi) == 0) return;
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&info, cpi, &adv, &lsb);
    f->glyphOf_[cp] = static_cast<int16_t>(f->codepoints_.size());
    f->codepoints_.push_back(cp);
    f->advances_.push_back(static_cast<float>(adv) * em);
  };
  for (uint32_t cp = 32; cp < 127; ++cp) add(cp);
  // Skips 127..159, which are control codes.
  for (uint32_t cp = 160; cp < 256; ++cp) add(cp);
  return f;
}

namespace {
// The faces the run has read.
struct Faces {
  std::unordered_map<std::string, FontPtr> byName;
};
}  // namespace

FontPtr Font::get(std::string_view name) {
  auto& cache = Run::current().get<Faces>().byName;
  std::string key(name.empty() ? kDefaultName : name);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // Names come from content, so only plain face names of the system folder are looked up.
  const bool plain = std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
  });
  const std::string folder = std::filesystem::path(kDefaultPath).parent_path().string();
  const std::string path = folder + "/" + key + ".ttf";
  FontPtr f;
  // The default name goes straight to load, which returns the fallback on failure. That is what
  // ends the recursion below.
  if (key == kDefaultName) {
    f = load(kDefaultPath);
  } else if (plain && std::filesystem::exists(path)) {
    f = load(path);
  } else {
    log::warning("font: no face named \"{}\"; using {}", key, kDefaultName);
    f = get(kDefaultName);
  }
  // Names that were not found are stored too, so the folder check and the warning happen once per
  // name in a run.
  cache[key] = f;
  return f;
}

// Codepoints from 256 up and those missing from the face share the glyph of '?'. The result is
// still -1 when the face has no '?', so callers must test for it.
int Font::glyphIndex(uint32_t cp) const {
  if (cp < 256 && glyphOf_[cp] >= 0) return glyphOf_[cp];
  return glyphOf_['?'];
}

float Font::advance(uint32_t cp) const {
  const int g = glyphIndex(cp);
  return g >= 0 ? advances_[static_cast<size_t>(g)] : 0.0f;
}

// Rounds to the steps atlases are baked at, so nearby sizes share one: 13.4 gives 13, 41 gives 44,
// 100 gives 112 and 300 gives 256. Above the finest range it rounds up, so glyphs are shrunk
// rather than stretched until the largest size is reached.
float Font::bakedSizeFor(float pixelSize) {
  if (!(pixelSize > kSmallestBaked)) return kSmallestBaked;  // NaN too
  if (pixelSize <= kFinestUpTo) return std::round(pixelSize);
  if (pixelSize <= kMiddleUpTo) return std::ceil(pixelSize / 4) * 4;
  return std::min(kLargest, std::ceil(pixelSize / 16) * 16);
}

// The fallback face has a single atlas of 30 pixels per em, whatever size is asked for. Atlases
// are held by pointer, so a returned reference survives later additions to the list.
const FontAtlas& Font::atlasFor(float pixelSize) {
  const float want = fallback_ ? kFallbackEmUnits * kFallbackUnit : bakedSizeFor(pixelSize);
  for (const auto& a : atlases_)
    if (sameSize(a->pixelSize, want)) return *a;
  auto atlas = std::make_unique<FontAtlas>();
  if (fallback_)
    bakeFallback(*atlas);
  else
    bake(*atlas, want);
  atlases_.push_back(std::move(atlas));
  return *atlases_.back();
}

void Font::bake(FontAtlas& atlas, float pixelSize) {
  std::vector<int> cps(codepoints_.begin(), codepoints_.end());
  std::vector<stbtt_packedchar> packed(cps.size());
  std::vector<unsigned char> alpha;
  int w = 256, h = 256;
  // The glyphs are placed first and drawn once, at the first size they all fit: drawing them at
  // each size tried cost a large font's atlas most of its making.
  stbtt_fontinfo info{};
  const bool known = stbtt_InitFont(&info, bytes(), stbtt_GetFontOffsetForIndex(bytes(), 0)) != 0;
  stbtt_pack_range range{};
  // The macro marks the size as pixels per em, not as ascent-to-descent height, which matches the
  // em metrics taken in load.
  range.font_size = STBTT_POINT_SIZE(pixelSize);
  range.array_of_unicode_codepoints = cps.data();
  range.num_chars = static_cast<int>(cps.size());
  range.chardata_for_range = packed.data();
  std::vector<stbrp_rect> rects(cps.size());
  for (;;) {
    // Starts each attempt with a blank buffer of the new size; the packing context writes straight
    // into it.
    alpha.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    stbtt_pack_context pc;
    bool ok = known && stbtt_PackBegin(&pc, alpha.data(), w, h, w, kGlyphGap, nullptr) != 0;
    if (ok) {
      const int n = stbtt_PackFontRangesGatherRects(&pc, &info, &range, 1, rects.data());
      stbtt_PackFontRangesPackRects(&pc, rects.data(), n);
      for (int i = 0; i < n && ok; ++i) ok = rects[static_cast<size_t>(i)].was_packed != 0;
      const bool last = w >= kMaxAtlasSide && h >= kMaxAtlasSide;
      // Draws only when all glyphs found a place, or at the largest size, where those that fit are
      // drawn. The rest keep their zeroed entries in packed and so come out as not visible.
      if (ok || last) ok = stbtt_PackFontRangesRenderIntoRects(&pc, &info, &range, 1, rects.data()) != 0;
      stbtt_PackEnd(&pc);
    }
    if (ok || (w >= kMaxAtlasSide && h >= kMaxAtlasSide)) break;
    // Doubles the sides in turn: 256x256, 512x256, 512x512 and so on up to the limit.
    if (h < w)
      h *= 2;
    else
      w *= 2;
  }
  auto tex = std::make_shared<Texture>();
  Image img(w, h, Color::clear());
  for (size_t i = 0; i < alpha.size(); ++i) {
    uint8_t* p = &img.pixels[i * 4];
    // White everywhere with the coverage in alpha, so the colour of the text comes entirely from
    // what it is multiplied with.
    p[0] = p[1] = p[2] = 255;
    p[3] = alpha[i];
  }
  tex->setImage(std::move(img));
  tex->description = "font " + name_ + " " + std::to_string(static_cast<int>(pixelSize)) + "px";
  tex->repeat = false;
  atlas.texture = tex;
  atlas.pixelSize = pixelSize;
  atlas.glyphs.resize(packed.size());
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  for (size_t i = 0; i < packed.size(); ++i) {
    const stbtt_packedchar& q = packed[i];
    Glyph& g = atlas.glyphs[i];
    // A space has an empty rectangle: it gets no quad but still advances the pen.
    g.visible = q.x1 > q.x0 && q.y1 > q.y0;
    // stb measures down from the baseline while box runs up from it. Offsets of -10 to 2 become y
    // -2 and height 12.
    g.box = {q.xoff, -q.yoff2, q.xoff2 - q.xoff, q.yoff2 - q.yoff};
    // Image rows count from the top but v from the bottom, so the glyph's lower edge is flipped:
    // in an atlas 256 high, rows 0..64 give v 0.75 and height 0.25.
    g.uv = {q.x0 / fw, 1.0f - q.y1 / fh, (q.x1 - q.x0) / fw, (q.y1 - q.y0) / fh};
  }
}

void Font::bakeFallback(FontAtlas& atlas) {
  constexpr int kColumns = 16;
  const int cellW = static_cast<int>(8 * kFallbackUnit), cellH = static_cast<int>(kFallbackCell * kFallbackUnit);
  // Rounds up to whole rows: 95 glyphs in 16 columns need 6, for an image of 384 by 216 pixels.
  const int rows = (static_cast<int>(codepoints_.size()) + kColumns - 1) / kColumns;
  const int w = kColumns * cellW, h = rows * cellH;
  auto tex = std::make_shared<Texture>();
  tex->setImage(Image(w, h, Color::clear()));
  Image& img = tex->editImage();
  tex->description = "font fallback";
  tex->nearestFilter = true;
  tex->repeat = false;
  atlas.pixelSize = kFallbackEmUnits * kFallbackUnit;
  atlas.glyphs.resize(codepoints_.size());
  std::vector<float> quads(4 * 4 * 64);  // x, y, z, colour per vertex
  for (size_t i = 0; i < codepoints_.size(); ++i) {
    char text[2] = {static_cast<char>(codepoints_[i]), 0};
    // The buffer size is passed in bytes, and the result is the number of quads written.
    const int n = stb_easy_font_print(0, 0, text, nullptr, quads.data(), static_cast<int>(quads.size() * 4));
    const int cx = static_cast<int>(i) % kColumns * cellW, cy = static_cast<int>(i) / kColumns * cellH;
    for (int q = 0; q < n; ++q) {
      // Each quad is four vertices of four values, so v[0], v[1] and v[8], v[9] are opposite
      // corners.
      const float* v = &quads[static_cast<size_t>(q) * 16];
      const float x0 = std::min(v[0], v[8]), x1 = std::max(v[0], v[8]);
      const float y0 = std::min(v[1], v[9]), y1 = std::max(v[1], v[9]);
      for (int py = static_cast<int>(y0 * kFallbackUnit); py < static_cast<int>(y1 * kFallbackUnit); ++py)
        for (int px = static_cast<int>(x0 * kFallbackUnit); px < static_cast<int>(x1 * kFallbackUnit); ++px)
          if (px >= 0 && px < cellW && py >= 0 && py < cellH) img.set(cx + px, cy + py, Color::white());
    }
    Glyph& g = atlas.glyphs[i];
    g.visible = n > 0;
    // All glyphs share the full cell as their box: 15 pixels below the baseline and 21 above it,
    // 36 in total.
    g.box = {0, -(kFallbackCell - kFallbackBaseline) * kFallbackUnit, static_cast<float>(cellW),
             static_cast<float>(cellH)};
    g.uv = {static_cast<float>(cx) / static_cast<float>(w),
            1.0f - static_cast<float>(cy + cellH) / static_cast<float>(h),
            static_cast<float>(cellW) / static_cast<float>(w), static_cast<float>(cellH) / static_cast<float>(h)};
  }
  atlas.texture = tex;
}

// Paints text centred on (cx, cy) in image pixels, with y running down. A positive maxWidth
// shrinks text that is too wide but never enlarges it: 5 ems at size 20 with a limit of 50 are
// drawn at size 10.
void Font::paint(Image& img, std::string_view text, float cx, float cy, float pixelSize, Color ink, float maxWidth) {
  if (text.empty() || !(pixelSize > 0)) return;
  TextStyle one;
  one.size = 1;
  // Measuring at size 1 gives the width in ems and also fills cps_, which both branches below
  // walk.
  const float emWidth = measure(text, one).x;
  if (maxWidth > 0 && emWidth * pixelSize > maxWidth) pixelSize = maxWidth / emWidth;
  if (fallback_) {
    // The built-in face has no outlines: its atlas cells are copied at their own size.
    const FontAtlas& atlas = atlasFor(pixelSize);
    const Image& src = atlas.texture->image();
    const float k = pixelSize / atlas.pixelSize;
    float x = cx - emWidth * pixelSize / 2;
    const float baseline = cy + (ascent_ + descent_) / 2 * pixelSize;
    for (uint32_t cp : cps_) {
      const int gi = glyphIndex(cp);
      if (gi < 0) continue;
      const Glyph& g = atlas.glyphs[static_cast<size_t>(gi)];
      const int w = static_cast<int>(g.box.width * k), h = static_cast<int>(g.box.height * k);
      // The box rises from the baseline but image rows run down, so the top row is the baseline
      // less the box's upper edge.
      const float top = baseline - (g.box.y + g.box.height) * k;
      for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
          // Reads the source at the centre of each target pixel, so scaling in either direction
          // stays evenly spaced.
          const int sx =
              static_cast<int>((g.uv.x + g.uv.width * (static_cast<float>(px) + 0.5f) / static_cast<float>(w)) *
                               static_cast<float>(src.width));
          // 1 - yMax turns the bottom-up v back into a row counted from the top of the atlas
          // image.
          const int sy = static_cast<int>(
              (1 - g.uv.yMax() + g.uv.height * (static_cast<float>(py) + 0.5f) / static_cast<float>(h)) *
              static_cast<float>(src.height));
          const float a = src.get(sx, sy).a;
          if (a > 0) img.blend(static_cast<int>(x) + px, static_cast<int>(top) + py, {ink.r, ink.g, ink.b, ink.a * a});
        }
      x += advances_[static_cast<size_t>(gi)] * pixelSize;
    }
    return;
  }
  const stbtt_fontinfo& info = outline_->info;
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, pixelSize);
  // The line's ink box is centred: the baseline sits so that the block from ascent to descent
  // is centred on cy, as a label in a button reads.
  const float baseline = cy + (ascent_ + descent_) / 2 * pixelSize;
  float x = cx - emWidth * pixelSize / 2;
  for (uint32_t cp : cps_) {
    const int gi = cp == '\n' ? -1 : glyphIndex(cp);
    if (gi < 0) continue;
    // Looks up the codepoint of the chosen entry, not cp itself, so a character replaced by '?' is
    // drawn as the glyph whose advance is used.
    const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoints_[static_cast<size_t>(gi)]));
    // The fraction of the pen position goes into the rasteriser and the whole part into ox: at x
    // 10.3 the bitmap is shifted by 0.3 and placed from column 10.
    const float shiftX = x - std::floor(x);
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* bitmap = stbtt_GetGlyphBitmapSubpixel(&info, scale, scale, shiftX, 0, glyph, &w, &h, &xoff, &yoff);
    // Glyphs without ink, such as the space, give no bitmap; the pen still moves on below.
    if (bitmap) {
      const int ox = static_cast<int>(std::floor(x)) + xoff, oy = static_cast<int>(std::round(baseline)) + yoff;
      for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
          const unsigned char a = bitmap[py * w + px];
          const int tx = ox + px, ty = oy + py;
          if (a && tx >= 0 && ty >= 0 && tx < img.width && ty < img.height)
            img.blend(tx, ty, {ink.r, ink.g, ink.b, ink.a * static_cast<float>(a) / 255.0f});
        }
      // stb allocates the bitmap for the caller, who has to release it.
      stbtt_FreeBitmap(bitmap, nullptr);
    }
    x += advances_[static_cast<size_t>(gi)] * pixelSize;
  }
}

// Splits text into lines of index ranges over cps_, with widths in ems. A wrapEm of 0 breaks at
// newlines only.
void Font::breakLines(std::string_view text, float wrapEm) {
  decodeUtf8(text, cps_);
  lines_.clear();
  size_t start = 0, lastSpace = std::string::npos;
  float width = 0, widthAtSpace = 0;
  for (size_t i = 0; i < cps_.size(); ++i) {
    const uint32_t c = cps_[i];
    if (c == '\n') {
      lines_.push_back({start, i, width});
      start = i + 1;
      width = 0;
      lastSpace = std::string::npos;
      continue;
    }
    const float a = advance(c);
    // i > start leaves at least one character on a line, so one wider than the limit cannot cause
    // endless breaks. Spaces never force a break and may hang over the edge; the small tolerance
    // absorbs rounding when text fits exactly.
    if (wrapEm > 0 && i > start && c != ' ' && width + a > wrapEm + 1e-5f) {
      if (lastSpace != std::string::npos) {
        // The line ends before the space and the next begins after it, so the space belongs to
        // neither and its width is not counted.
        lines_.push_back({start, lastSpace, widthAtSpace});
        start = lastSpace + 1;
      } else {
        // A word longer than the line has no space to break at and is split before the current
        // character.
        lines_.push_back({start, i, width});
        start = i;
      }
      width = 0;
      // Re-adds the characters carried over to the new line. For "aa bb" with advances of 1 and a
      // limit of 4, the break comes at the last b: the first line is 2 wide and the second
      // restarts at 1 for the b already passed.
      for (size_t k = start; k < i; ++k) width += advance(cps_[k]);
      lastSpace = std::string::npos;
    }
    if (c == ' ') {
      lastSpace = i;
      widthAtSpace = width;
    }
    width += a;
  }
  // The last line is added even when empty, so empty text and text ending in a newline still get a
  // line of height.
  lines_.push_back({start, cps_.size(), width});
}

Vec2 Font::measure(std::string_view text, const TextStyle& style) {
  const float size = std::max(style.size, 0.0f);
  // Lines are broken in ems, so the wrap width is divided by the size: 200 at size 20 is 10 ems. A
  // size of zero turns wrapping off instead of dividing by it.
  breakLines(text, style.wrapWidth > 0 && size > 0 ? style.wrapWidth / size : 0);
  float w = 0;
  for (const Line& l : lines_) w = std::max(w, l.width);
  return {w * size, static_cast<float>(lines_.size()) * lineHeight() * size * style.lineSpacing};
}

// Places the text around the origin, its anchor point, with y up. The block is aligned as a whole
// vertically, but each line on its own width horizontally.
void Font::layout(std::string_view text, const TextStyle& style, TextLayout& out) {
  out.clear();
  const Vec2 block = measure(text, style);  // leaves the lines in lines_
  const float size = std::max(style.size, 0.0f);
  const float ax = textAnchorX(style.alignment), ay = textAnchorY(style.alignment);
  // An upper anchor puts the top at 0 and hangs the text below it; a lower anchor puts the top at
  // the block's height, so the text stands on the origin.
  const float top = (1 - ay) * block.y;
  const float lineStep = lineHeight() * size * style.lineSpacing;
  out.bounds = {-ax * block.x, top - block.y, block.x, block.y};
  out.lineCount = static_cast<int>(lines_.size());
  // pixelSize only picks how sharp the atlas is; size sets the extent of the text, which may be in
  // other units than pixels.
  const FontAtlas& atlas = atlasFor(style.pixelSize > 0 ? style.pixelSize : size);
  out.texture = atlas.texture;
  // Converts atlas pixels to layout units: size 0.5 with an atlas of 32 pixels gives 1/64 per
  // pixel.
  const float k = atlas.pixelSize > 0 ? size / atlas.pixelSize : 0;
  for (size_t li = 0; li < lines_.size(); ++li) {
    const Line& line = lines_[li];
    // The first baseline sits one ascent below the top, and each further line one lineStep lower.
    const float baseline = top - ascent_ * size - static_cast<float>(li) * lineStep;
    float x = -ax * line.width * size;
    for (size_t i = line.begin; i < line.end; ++i) {
      const int gi = glyphIndex(cps_[i]);
      if (gi < 0) continue;
      const Glyph& g = atlas.glyphs[static_cast<size_t>(gi)];
      if (g.visible)
        out.quads.push_back({{x + g.box.x * k, baseline + g.box.y * k, g.box.width * k, g.box.height * k}, g.uv});
      // Advances come from the em metrics and not from the atlas, so spacing is the same whichever
      // baked size is used.
      x += advances_[static_cast<size_t>(gi)] * size;
    }
  }
}

}  // namespace pitch
