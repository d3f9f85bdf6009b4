#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Font.h"

namespace pitch {
namespace {

TextStyle style(float size, TextAnchor a = TextAnchor::UpperLeft, float wrap = 0) {
  TextStyle s;
  s.size = size;
  s.alignment = a;
  s.wrapWidth = wrap;
  return s;
}

TEST(Font, DefaultFaceLoadsAndMeasuresInProportionToSize) {
  FontPtr f = Font::get();
  ASSERT_FALSE(f->isFallback());
  EXPECT_EQ(f->name(), "DejaVuSans");
  const Vec2 small = f->measure("Pitchside 2014", style(20));
  const Vec2 large = f->measure("Pitchside 2014", style(40));
  EXPECT_GT(small.x, 100);
  EXPECT_NEAR(large.x, 2 * small.x, 1e-3);
  EXPECT_NEAR(small.y, f->lineHeight() * 20, 1e-4);
  // Wider text measures wider; digits share one advance so scores do not jitter.
  EXPECT_GT(f->measure("WWW", style(20)).x, f->measure("iii", style(20)).x);
  EXPECT_EQ(f->advance('1'), f->advance('8'));
  EXPECT_EQ(Font::get("DejaVuSans").get(), f.get());  // shared
}

TEST(Font, AlignmentPlacesTheBlockAroundTheAnchorPoint) {
  FontPtr f = Font::get();
  const Vec2 size = f->measure("Goal!", style(30));
  struct Case {
    TextAnchor anchor;
    float left, bottom;  // of the block, in units of its size
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, -1},
      {TextAnchor::UpperCenter, -0.5f, -1},
      {TextAnchor::UpperRight, -1, -1},
      {TextAnchor::MiddleLeft, 0, -0.5f},
      {TextAnchor::MiddleCenter, -0.5f, -0.5f},
      {TextAnchor::MiddleRight, -1, -0.5f},
      {TextAnchor::LowerLeft, 0, 0},
      {TextAnchor::LowerCenter, -0.5f, 0},
      {TextAnchor::LowerRight, -1, 0},
  };
  TextLayout out;
  for (const Case& c : cases) {
    f->layout("Goal!", style(30, c.anchor), out);
    SCOPED_TRACE(textAnchorName(c.anchor));
    EXPECT_NEAR(out.bounds.x, c.left * size.x, 1e-3);
    EXPECT_NEAR(out.bounds.y, c.bottom * size.y, 1e-3);
    ASSERT_EQ(out.quads.size(), 5u);
    // Every glyph lies inside the block (with a pixel for the outline's overhang).
    for (const GlyphQuad& q : out.quads) {
      EXPECT_GE(q.position.x, out.bounds.x - 1);
      EXPECT_LE(q.position.xMax(), out.bounds.xMax() + 1);
      EXPECT_GE(q.position.y, out.bounds.y - 1);
      EXPECT_LE(q.position.yMax(), out.bounds.yMax() + 1);
    }
  }
}

TEST(Font, LinesBreakAtNewlinesAndAtSpacesWithinTheWrapWidth) {
  FontPtr f = Font::get();
  const float twoWords = f->measure("aaa bbb", style(10)).x;
  struct Case {
    const char* text;
    float wrap;
    int lines;
  };
  const Case cases[] = {
      {"aaa bbb ccc", 0, 1},
      {"aaa bbb ccc", twoWords + 0.1f, 2},
      {"aaa bbb ccc", 1, 9},  // narrower than a letter: a letter per line
      {"aaa\nbbb", 0, 2},
      {"aaaaaaaaaaaa", f->measure("aaaa", style(10)).x + 0.1f, 3},  // a long word is cut
      {"", 0, 1},
  };
  TextLayout out;
  for (const Case& c : cases) {
    f->layout(c.text, style(10, TextAnchor::UpperLeft, c.wrap), out);
    EXPECT_EQ(out.lineCount, c.lines) << c.text << " in " << c.wrap;
    if (c.wrap > 1) {
      EXPECT_LE(out.bounds.width, c.wrap) << c.text;
    }
  }
  // Lines of a centred block are centred one by one.
  f->layout("a\nbbbbbb", style(10, TextAnchor::UpperCenter), out);
  ASSERT_EQ(out.quads.size(), 7u);
  EXPECT_LT(out.quads[0].position.x, 0);
  EXPECT_GT(out.quads[0].position.xMax(), 0);
  EXPECT_GT(out.quads[0].position.y, out.quads[1].position.y + 5);  // the second line is lower
}

TEST(Font, AtlasIsBakedAtTheDrawnSizeAndHoldsTheGlyphs) {
  FontPtr f = Font::get();
  const FontAtlas& a = f->atlasFor(20);
  EXPECT_EQ(a.pixelSize, 20);
  EXPECT_EQ(&f->atlasFor(20.3f), &a);  // the same whole pixel size: reused, not baked again
  EXPECT_NE(&f->atlasFor(21), &a);
  // Coarser steps above 40 pixels, and the largest scales up.
  for (auto [drawn, baked] : {std::pair{41.0f, 44.0f}, {96.0f, 96.0f}, {97.0f, 112.0f}, {500.0f, 256.0f}, {2.0f, 6.0f}})
    EXPECT_EQ(Font::bakedSizeFor(drawn), baked) << drawn;
  ASSERT_TRUE(a.texture);
  TextLayout out;
  TextStyle st = style(48);
  st.pixelSize = 20;  // drawn small: the quads are scaled from the 20 px atlas
  f->layout("A", st, out);
  ASSERT_EQ(out.quads.size(), 1u);
  EXPECT_EQ(out.texture, a.texture);
  // The glyph's part of the atlas has ink in it.
  const Rect uv = out.quads[0].uv;
  const Image& img = a.texture->image();
  int ink = 0;
  for (int y = static_cast<int>((1 - uv.yMax()) * img.height); y < static_cast<int>((1 - uv.y) * img.height); ++y)
    for (int x = static_cast<int>(uv.x * img.width); x < static_cast<int>(uv.xMax() * img.width); ++x)
      ink += img.get(x, y).a > 0.5f;
  EXPECT_GT(ink, 20);
  EXPECT_NEAR(out.quads[0].position.height, 48 * 0.73f, 48 * 0.1f);  // a capital is about 0.73 em
}

TEST(Font, MinifiedGlyphsReadNoNeighbourOfTheAtlas) {
  // Drawn smaller than its atlas (a 3D label's atlases come in doubling sizes; a far or slanted
  // one is smaller still), a glyph is read from the atlas's mipmaps: a level n down averages
  // 2^n texels a side, and its bilinear filter reaches a texel of that level past the glyph's
  // edge. Down to a quarter size that is 6 texels of the atlas, so no neighbour's ink may stand
  // closer, or it shows as a thin line or dot beside the letter.
  constexpr float kReach = 6;
  FontPtr f = Font::get("DejaVuSans-Bold");
  for (const float size : {11.0f, 12.0f, 24.0f, 41.0f, 48.0f, 96.0f, 112.0f}) {
    SCOPED_TRACE(size);
    const FontAtlas& a = f->atlasFor(size);
    const Image& img = a.texture->image();
    std::vector<Rect> boxes;  // in atlas texels
    for (const Glyph& g : a.glyphs)
      if (g.visible)
        boxes.push_back({g.uv.x * static_cast<float>(img.width), g.uv.y * static_cast<float>(img.height),
                         g.uv.width * static_cast<float>(img.width), g.uv.height * static_cast<float>(img.height)});
    ASSERT_GT(boxes.size(), 90u);
    int close = 0;
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const Rect &p = boxes[i], &q = boxes[j];
        const float gapX = std::max(q.x - p.xMax(), p.x - q.xMax());
        const float gapY = std::max(q.y - p.yMax(), p.y - q.yMax());
        close += std::max(gapX, gapY) < kReach - 1e-3f;
      }
    EXPECT_EQ(close, 0) << "pairs of glyphs closer than " << kReach << " texels";
  }
}

TEST(Font, TextPaintedIntoAPictureIsSmoothCentredAndKeptWithinItsWidth) {
  FontPtr f = Font::get("DejaVuSans-Bold");
  struct Case {
    float size, maxWidth;
  };
  for (const Case c : {Case{30, 0}, Case{30, 60}, Case{12, 0}}) {
    SCOPED_TRACE(c.maxWidth);
    Image img(128, 64, Color::clear());
    f->paint(img, "SHOOT", 64, 32, c.size, Color::white(), c.maxWidth);
    int x0 = 128, x1 = -1, y0 = 64, y1 = -1, partial = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 128; ++x) {
        const float a = img.get(x, y).a;
        if (a <= 0) continue;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        partial += a < 0.9f;
      }
    ASSERT_GE(x1, 0) << "no ink";
    EXPECT_GT(partial, 10) << "edges are antialiased, not blocks";
    EXPECT_NEAR((x0 + x1) / 2.0, 64, 2);
    EXPECT_NEAR((y0 + y1) / 2.0, 32, 2);
    if (c.maxWidth > 0) {
      EXPECT_LE(x1 - x0, c.maxWidth + 1);
    }
    EXPECT_NEAR(y1 - y0, c.maxWidth > 0 ? (x1 - x0) * 0.2 : c.size * 0.73, c.size * 0.2);  // capitals' height
  }
}

TEST(Font, TextIsDecodedAsUtf8WithUnknownCharactersShownAsQuestionMarks) {
  FontPtr f = Font::get();
  TextLayout out;
  f->layout(
      "Espa\xc3\xb1"
      "a \xe2\x82\xac\xff",
      style(10), out);  // "España €" and a stray byte
  EXPECT_EQ(out.quads.size(), 8u);
  EXPECT_EQ(f->advance(0x20AC), f->advance('?'));
}

TEST(Font, MissingFileFallsBackToTheBuiltInFaceWithOneLogLine) {
  log::setEcho(false);
  log::clear();
  FontPtr f = Font::load("/nonexistent/NoSuchFace.ttf");
  ASSERT_TRUE(f->isFallback());
  EXPECT_TRUE(log::contains("/nonexistent/NoSuchFace.ttf"));
  EXPECT_EQ(log::lines().size(), 1u);
  TextLayout out;
  f->layout("Hi 10", style(20, TextAnchor::MiddleCenter), out);
  EXPECT_EQ(out.quads.size(), 4u);
  ASSERT_TRUE(out.texture);
  EXPECT_GT(out.bounds.width, 20);

  log::clear();
  EXPECT_EQ(Font::get("No/Such"), Font::get());  // names from content never become paths
  EXPECT_TRUE(log::contains("no face named \"No/Such\""));
}

}  // namespace
}  // namespace pitch
