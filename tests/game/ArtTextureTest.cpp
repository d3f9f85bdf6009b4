/*
 * Checks that a short text description such as "stripes:#ff0000:#0000ff:2" becomes the expected
 * picture, by drawing it and reading pixels back. Two entry points are exercised: get(), which
 * shares its result and answers a bad description with a logged magenta picture, and generate(),
 * which answers one with null. The fixture empties the cache and the log before a test and resets
 * process state after it, so log checks see only that test's messages. The helpers turn texture
 * coordinates into pixels and compare colours with a tolerance. Later tests cover descriptions
 * stored in resource files, sprites read from JSON and a broken art file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/TextureGen.h"
#include "engine/services/Resources.h"

using namespace pitch;

namespace {

class ArtTexture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A texture left in the cache would be handed out without being parsed again, so an expected
    // warning would not appear.
    textures::clearCache();
    log::clear();
  }
  void TearDown() override { resetProcessState(); }
};

// The pixel at texture coordinates (u, v), v = 0 at the bottom.
Color at(const Image& img, float u, float v) {
  // Multiplying by the width maps u = 1 to one column past the end, hence the min; v = 0 does the
  // same for the row below. At 120 pixels wide, u = 0.5 reads column 60.
  const int x = std::min(img.width - 1, static_cast<int>(u * static_cast<float>(img.width)));
  const int y = std::min(img.height - 1, static_cast<int>((1 - v) * static_cast<float>(img.height)));
  return img.get(x, y);
}

// The whitest pixel around (u, v): markings are thin, so a sample may land beside one.
Color whitestNear(const Image& img, float u, float v) {
  Color best;
  // Nothing is clamped here, unlike in at(), so the point must lie at least two pixels inside the
  // picture for the 5 x 5 search to stay within it.
  const int cx = static_cast<int>(u * static_cast<float>(img.width)),
            cy = static_cast<int>((1 - v) * static_cast<float>(img.height));
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const Color c = img.get(cx + dx, cy + dy);
      // Whiteness is the smallest of the three channels. Bright grass scores low because its red
      // and blue are low, however strong its green is.
      if (std::min({c.r, c.g, c.b}) > std::min({best.r, best.g, best.b})) best = c;
    }
  return best;
}

// Takes 0xRRGGBB and returns an opaque colour: 0x0055A4 gives red 0, green 85/255 and blue
// 164/255.
Color hex(uint32_t rgb) { return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1}; }

// Alpha counts as well, so a transparent pixel never matches an opaque colour of the same hue. The
// default tolerance lets a channel be off by 7 steps of 255, but not by 8.
bool near(Color a, Color b, float tol = 0.03f) {
  return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol &&
         std::fabs(a.a - b.a) < tol;
}

std::string str(Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

struct PixelCase {
  const char* description;
  float u, v;
  Color expected;
};

}  // namespace

TEST_F(ArtTexture, EachKindDrawsItsColoursWhereExpected) {
  const Color white = Color::white(), black = Color::black(), clear = Color::clear();
  // Sample points sit well inside an area, away from blended edges. The American flag has 13
  // stripes, so 1 - 0.5/13 is the middle of the top one and 1 - 1.5/13 the middle of the second; u
  // = 0.8 keeps both clear of the blue corner.
  const PixelCase cases[] = {
      {"solid:#ff0000", 0.5f, 0.5f, Color::red()},
      {"white", 0.5f, 0.5f, white},
      {"stripes:#ff0000:#0000ff:2", 0.25f, 0.5f, Color::red()},
      {"stripes:#ff0000:#0000ff:2", 0.75f, 0.5f, Color::blue()},
      {"stripes:#ff0000:#0000ff:2:h", 0.5f, 0.75f, Color::red()},
      {"stripes:#ff0000:#0000ff:2:h", 0.5f, 0.25f, Color::blue()},
      {"checker:white:black:2", 0.25f, 0.25f, white},
      {"checker:white:black:2", 0.75f, 0.25f, black},
      {"gradient:#ffffff:#000000", 0.5f, 0.999f, white},
      {"gradient:#ffffff:#000000", 0.5f, 0.001f, black},
      {"flag:France", 0.15f, 0.5f, hex(0x0055A4)},
      {"flag:France", 0.5f, 0.5f, white},
      {"flag:France", 0.85f, 0.5f, hex(0xEF4135)},
      {"flag:Italy", 0.15f, 0.5f, hex(0x009246)},
      {"flag:Italy", 0.85f, 0.5f, hex(0xCE2B37)},
      {"flag:Germany", 0.5f, 0.9f, black},
      {"flag:Germany", 0.5f, 0.5f, hex(0xDD0000)},
      {"flag:Germany", 0.5f, 0.1f, hex(0xFFCE00)},
      {"flag:Spain", 0.5f, 0.9f, hex(0xAA151B)},
      {"flag:Spain", 0.2f, 0.5f, hex(0xF1BF00)},
      {"flag:Argentina", 0.5f, 0.9f, hex(0x74ACDF)},
      {"flag:Argentina", 0.1f, 0.5f, white},
      {"flag:Argentina", 0.5f, 0.5f, hex(0xF6B40E)},
      {"flag:England", 0.5f, 0.5f, hex(0xCE1124)},
      {"flag:England", 0.1f, 0.9f, white},
      {"flag:Brazil", 0.03f, 0.05f, hex(0x009C3B)},
      {"flag:Brazil", 0.5f, 0.85f, hex(0xFFDF00)},
      {"flag:Brazil", 0.5f, 0.6f, hex(0x002776)},
      {"flag:EEUU", 0.8f, 1 - 0.5f / 13, hex(0xB22234)},
      {"flag:EEUU", 0.8f, 1 - 1.5f / 13, white},
      {"flag:EEUU", 0.2f, 0.95f, hex(0x3C3B6E)},
      {"shield:#ff0000:A", 0.01f, 0.99f, clear},
      {"shield:#ff0000:A", 0.5f, 0.75f, Color::red()},
      {"shield:#ff0000:A", 0.5f, 0.9f, white},  // the rim
      {"kit:#ff0000:#0000ff", 0.1f, 0.5f, Color::red()},
      {"kit:#ff0000:#0000ff", 0.5f, 0.95f, Color::blue()},
      {"kit:#ff0000:#0000ff", 0.1f, 0.02f, Color::blue()},
      {"kit:#ff0000:#0000ff", 0.25f, 0.5f, Color::blue()},
      {"cricket", 0.5f, 0.5f, hex(0xD8C48E)},
      {"cricket", 0.05f, 0.5f, hex(0x5C9E44)},
      {"net", 0.5f, 0.5f, clear},
      {"blob", 0.02f, 0.02f, {0, 0, 0, 0}},
  };
  for (const PixelCase& c : cases) {
    TexturePtr t = textures::get(c.description);
    ASSERT_TRUE(t) << c.description;
    const Color got = at(t->image(), c.u, c.v);
    EXPECT_TRUE(near(got, c.expected)) << c.description << " at (" << c.u << ", " << c.v << "): " << str(got)
                                       << " expected " << str(c.expected);
  }
  // get() returns a picture even for a description it rejects, so the null check in the loop
  // cannot reveal a typo in the table. The log can.
  EXPECT_FALSE(log::contains("texture:")) << "every description above is valid";
}

TEST_F(ArtTexture, ShieldLetterIsDrawnInsideTheCrest) {
  // The letter's ink fills part of the middle of the crest and none of its rim; on a light
  // crest it is dark.
  auto inkIn = [](const Image& img, Color ink) {
    int n = 0;
    // The window is 60 x 60 pixels, 3600 in all, so the limits below ask for ink on more than a
    // twelfth and less than two thirds of it. The looser tolerance of 0.1 also counts pixels
    // slightly blended at the letter's edge.
    for (int y = 30; y < 90; ++y)
      for (int x = 34; x < 94; ++x) n += near(img.get(x, y), ink, 0.1f);
    return n;
  };
  // Only a reference to the image is kept, so the texture must stay alive in the cache while it is
  // used. Clearing the cache here, or calling generate() instead, would leave the reference
  // dangling.
  const Image& red = textures::get("shield:#ff0000:A")->image();
  EXPECT_GT(inkIn(red, Color::white()), 300);
  EXPECT_LT(inkIn(red, Color::white()), 2400) << "a letter, not a filled box";
  EXPECT_TRUE(near(red.get(40, 60), Color::red())) << "the letter stays off the crest's sides";
  EXPECT_GT(inkIn(textures::get("shield:#ffffff:A")->image(), hex(0x14213D)), 300) << "dark ink on light";
}

TEST_F(ArtTexture, PitchHasEveryMarkingOnStripedGrass) {
  const Image& img = textures::get("grass")->image();  // 105 x 68 with a 3 m border: 111 x 74
  // These turn metres from the centre spot into texture coordinates, border included. The touch
  // line at z = 34 becomes v = 0.5 + 34/74, about 0.96.
  auto u = [](float x) { return 0.5f + x / 111.0f; };
  auto v = [](float z) { return 0.5f + z / 74.0f; };
  // Positions follow from the goal line at 52.5: the penalty spot is 11 m in, the box front 16.5 m
  // and the goal box front 5.5 m. The corner arc has a 1 m radius and is sampled at 45 degrees,
  // where both offsets are 0.7071.
  struct Mark {
    const char* what;
    float x, z;
  } marks[] = {{"centre spot", 0, 0},
               {"halfway line", 0, 20},
               {"centre circle", 9.15f, 0},
               {"touch line", -20, 34},
               {"goal line", 52.5f, 10},
               {"penalty spot", 41.5f, 0},
               {"penalty box front", 36, 5},
               {"penalty box side", 45, 20.16f},
               {"goal box front", 47, 0},
               {"penalty arc", 41.5f - 9.15f, 0},
               {"corner arc", 52.5f - 0.7071f, 34 - 0.7071f}};
  for (const Mark& m : marks) {
    const Color c = whitestNear(img, u(m.x), v(m.z));
    EXPECT_GT(std::min({c.r, c.g, c.b}), 0.6f) << m.what << ": " << str(c);
  }
  std::set<uint32_t> greens;
  // The samples are 5 m apart and away from the markings listed above, so they see only grass.
  for (float x : {-30.0f, -25.0f, -20.0f, -15.0f}) {
    const Color c = at(img, u(x), v(-15));
    EXPECT_GT(c.g, c.r + 0.2f) << "grass at x " << x;
    // Rounding green down to a byte lets the set merge samples of the same stripe, so its size is
    // the number of different greens.
    greens.insert(static_cast<uint32_t>(c.g * 255));
  }
  EXPECT_EQ(greens.size(), 2u) << "mown stripes in two greens";
  // A small pitch keeps a real one's proportions: 54 x 36 is about half size (and 60 x 42 with
  // its border), so its centre circle has about half the radius.
  const Image& small = textures::get("grass:54x36")->image();
  // The scaled radius is 9.15 x 0.514, about 4.7 m, which puts the circle at u = 0.578 on the 60 m
  // wide picture. A circle left at full size would cross at u = 0.65, where the check after next
  // expects grass.
  const float k = 54.0f / 105.0f;
  EXPECT_GT(
      std::min({whitestNear(small, 0.5f + 9.15f * k / 60, 0.5f).r, whitestNear(small, 0.5f + 9.15f * k / 60, 0.5f).b}),
      0.6f);
  // Blue separates the two cases: it is high in a white line and low in grass.
  EXPECT_LT(at(small, 0.5f + 9.15f / 60, 0.5f).b, 0.4f) << "no full-size circle";
  EXPECT_EQ(textures::get("grass:60x40")->image().width, 1024);
  // With a 3 m border, 60 x 40 becomes 66 x 46, a ratio of 1.43 against 1.5 for 111 x 74. Without
  // the border both pitches would have the same shape.
  EXPECT_NE(textures::get("grass:60x40")->image().height, img.height) << "the picture follows the pitch's shape";
}

TEST_F(ArtTexture, BallHasDarkPanelsOnWhite) {
  for (const char* desc : {"ball", "ball:#cc0000:#ffffff"}) {
    const Image& img = textures::get(desc)->image();
    // The first colour of the description paints the panels; a bare "ball" uses 0x111111.
    const Color panel = std::string(desc) == "ball" ? hex(0x111111) : hex(0xCC0000);
    double dark = 0, total = 0;
    for (int y = 0; y < img.height; ++y) {
      // Rows are spread evenly over latitude, from nearly +90 degrees at the top to nearly -90 at
      // the bottom, and measured at the pixel's centre. A row at 60 degrees covers half the area
      // of one at the equator, so a plain pixel count would overrate the poles.
      const float lat = (0.5f - (static_cast<float>(y) + 0.5f) / static_cast<float>(img.height)) * kPi;
      for (int x = 0; x < img.width; ++x) {
        total += std::cos(lat);  // equal-area weight of the row on the sphere
        dark += near(img.get(x, y), panel) ? std::cos(lat) : 0;
      }
    }
    // Twelve pentagons cover about a sixth of a truncated icosahedron's surface.
    EXPECT_GT(dark / total, 0.10) << desc;
    EXPECT_LT(dark / total, 0.30) << desc;
  }
}

TEST_F(ArtTexture, UnknownFlagsCrowdsAndSoftShapesAreUsable) {
  const Image& a = textures::get("flag:Atlantis")->image();
  // Packing each colour into one integer lets a set count the different ones; every fourth pixel
  // both ways is enough to find both bands.
  std::set<uint32_t> colours;
  for (int y = 0; y < a.height; y += 4)
    for (int x = 0; x < a.width; x += 4) colours.insert(DrawList2D::pack(a.get(x, y)));
  EXPECT_EQ(colours.size(), 2u) << "a two-band flag";
  EXPECT_FALSE(near(a.get(0, 0), Color::magenta()));
  EXPECT_EQ(textures::generate("flag:Atlantis")->image().pixels, a.pixels) << "the same name gives the same flag";
  // Two names lead to the same American flag, which must match byte for byte.
  EXPECT_EQ(textures::generate("flag:USA")->image().pixels, textures::get("flag:EEUU")->image().pixels);

  const Image& crowd = textures::get("crowd")->image();
  std::set<uint32_t> people;
  // A pixel takes four bytes. The first three are joined into one number and the fourth, alpha, is
  // left out, so only the colour tells people apart.
  for (size_t i = 0; i < crowd.pixels.size(); i += 4)
    people.insert(crowd.pixels[i] | (crowd.pixels[i + 1] << 8) | (crowd.pixels[i + 2] << 16));
  EXPECT_GE(people.size(), 8u);

  const Image& blob = textures::get("blob")->image();
  EXPECT_GT(at(blob, 0.5f, 0.5f).a, 0.9f);
  EXPECT_TRUE(near(at(blob, 0.5f, 0.5f), Color::black(), 0.1f));
  EXPECT_GT(at(textures::get("puff")->image(), 0.5f, 0.5f).a, 0.9f);
  EXPECT_FALSE(log::contains("texture:"));
}

TEST_F(ArtTexture, ControlFacesAreRoundWithTheirColourAndClearAround) {
  struct Case {
    const char* description;
    float u, v;
    float alpha;                    // expected coverage there
    Color colour = Color::clear();  // expected colour where it covers (clear: not checked)
  };
  // Rows without a colour keep the default, whose zero alpha switches off the colour check in the
  // loop. They test coverage only.
  const Case cases[] = {
      {"ring:white", 0.5f, 0.5f, 0},  // hollow
      {"ring:white", 0.885f, 0.5f, 1, Color::white()},
      {"ring:white", 0.01f, 0.01f, 0},
      {"knob:#ff0000", 0.5f, 0.5f, 1},
      {"knob:#ff0000", 0.01f, 0.99f, 0},
      {"button:#ff0000:PASS", 0.5f, 0.3f, 1, Color::red()},
      {"button:#ff0000:PASS", 0.5f, 0.975f, 1, Color::white()},  // the rim
      {"button:#ff0000:PASS", 0.01f, 0.01f, 0},
      {"icon:pause:#0000ff", 0.5f, 0.5f, 1, Color::blue()},   // between the bars
      {"icon:pause:#0000ff", 0.6f, 0.5f, 1, Color::white()},  // a bar
      {"icon:play:#0000ff", 0.45f, 0.5f, 1, Color::white()},
      {"icon:home:#0000ff", 0.99f, 0.99f, 0},
      {"panel:#00ff00", 0.5f, 0.5f, 1},
      {"panel:#00ff00", 0.0f, 0.99f, 0},  // a rounded corner
      {"boards:3", 0.1f, 0.5f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    TexturePtr t = textures::get(c.description);
    ASSERT_TRUE(t);
    const Color got = at(t->image(), c.u, c.v);
    EXPECT_NEAR(got.a, c.alpha, 0.05f) << "at (" << c.u << ", " << c.v << ")";
    if (c.colour.a > 0) {
      // Alpha has been checked just above, so it is set to 1 here; near() compares alpha too and
      // would otherwise judge it twice.
      EXPECT_TRUE(near({got.r, got.g, got.b, 1}, c.colour, 0.08f)) << str(got);
    }
  }
  // The trailing number selects a variant, so different numbers must not give the same picture.
  EXPECT_NE(textures::get("boards:1")->image().pixels, textures::get("boards:2")->image().pixels);
  EXPECT_NE(textures::get("crowd:#404040:1")->image().pixels, textures::get("crowd:#404040:2")->image().pixels);
  EXPECT_FALSE(log::contains("texture:"));
}

TEST_F(ArtTexture, UnknownDescriptionsLogOnceAndShowMagenta) {
  // Each entry breaks a different rule, among them an unknown kind, a bad hex digit, a missing
  // second colour, an empty name, a pitch that is too small and a negative number.
  for (const char* desc : {"nonsense", "solid:#zz0000", "stripes:#ff0000", "flag:", "grass:5x5", "kit:red", "icon:star",
                           "button:#zz0000", "boards:-1"}) {
    // Clearing inside the loop makes the line counts below apply to one description at a time.
    log::clear();
    TexturePtr t = textures::get(desc);
    ASSERT_TRUE(t) << desc;
    EXPECT_TRUE(near(t->image().get(0, 0), Color::magenta())) << desc;
    EXPECT_TRUE(log::contains(std::string("unknown description '") + desc + "'")) << desc;
    EXPECT_EQ(log::lines().size(), 1u) << desc;
    EXPECT_EQ(textures::get(desc), t) << "shared";
    EXPECT_EQ(log::lines().size(), 1u) << desc << ": a second request says nothing more";
    // This comes after the line counts, so whatever generate() might log cannot disturb them.
    EXPECT_EQ(textures::generate(desc), nullptr) << desc;
  }
}

TEST_F(ArtTexture, ColourTokensParse) {
  // An empty expected value means the token must be refused. Eight hex digits carry alpha in the
  // last two: 80 is 128, so alpha is 128/255. Names are accepted with a capital letter.
  struct {
    const char* token;
    std::optional<Color> expected;
  } cases[] = {{"#ff8000", Color(1, 128 / 255.0f, 0)},
               {"#00ff0080", Color(0, 1, 0, 128 / 255.0f)},
               {"white", Color::white()},
               {"Navy", hex(0x14213D)},
               {"bogus", std::nullopt},
               {"#12345", std::nullopt},
               {"#gg0000", std::nullopt}};
  for (const auto& c : cases) {
    const auto got = textures::parseColor(c.token);
    // It has to be an ASSERT: the comparison below dereferences the expected colour as soon as a
    // result exists.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.token;
    if (got) {
      // The tolerance is about half of one step of 255, so a channel that is off by a single step
      // fails.
      EXPECT_TRUE(near(*got, *c.expected, 0.002f)) << c.token << ": " << str(*got);
    }
  }
}

TEST_F(ArtTexture, ResourcePathsHoldADescription) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pitchside_render_textures";
  std::filesystem::create_directories(dir / "Textures");
  // The unnamed stream closes at the end of this statement, so the text is on disk before get()
  // reads it. The description must also survive the trailing newline.
  std::ofstream(dir / "Textures" / "player_Spain_texture.txt") << "kit:red:yellow\n";
  Resources::setRoot(dir.string());
  TexturePtr t = textures::get("Textures/player_Spain_texture");
  EXPECT_EQ(t->image().pixels, textures::generate("kit:red:yellow")->image().pixels);
  // The texture keeps the path it was requested by, not the description found in the file.
  EXPECT_EQ(t->description, "Textures/player_Spain_texture");

  log::clear();
  TexturePtr missing = textures::get("Textures/player_Mars_texture");
  EXPECT_TRUE(near(missing->image().get(0, 0), Color::magenta()));
  EXPECT_FALSE(log::lines().empty());
  std::filesystem::remove_all(dir);
}

TEST_F(ArtTexture, SpritesReadFromContent) {
  // The sprites read here refer to no other objects, so the one callback the context must supply
  // can do nothing.
  struct NoRefs : LoadContext {
    void deferRef(RefRequest) override {}
  } ctx;
  SpritePtr s;
  // A bare string is the short form: the sprite covers the whole 120 pixel wide flag, with its
  // pivot in the middle.
  FieldTraits<SpritePtr>::read(s, json("flag:France"), ctx);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->texture, textures::get("flag:France"));
  EXPECT_FLOAT_EQ(s->rect.width, 120);
  EXPECT_FLOAT_EQ(s->pivot.x, 0.5f);

  FieldTraits<SpritePtr>::read(
      s, json::parse(R"({"texture":"flag:Spain","rect":[0,0,60,40],"pivot":[0,1],"pixelsPerUnit":40,"name":"Spain"})"),
      ctx);
  EXPECT_FLOAT_EQ(s->rect.width, 60);
  EXPECT_FLOAT_EQ(s->pivot.y, 1);
  EXPECT_FLOAT_EQ(s->pixelsPerUnit, 40);
  EXPECT_EQ(s->name, "Spain");
  // Writing turns the texture back into its description, so a sprite that was read can be saved
  // again.
  EXPECT_EQ(FieldTraits<SpritePtr>::write(s)["texture"], "flag:Spain");

  // In turn: an unknown key, no texture, a value that is neither text nor an object, and a scale
  // of zero. Each must throw rather than yield a sprite.
  for (const char* bad : {R"({"texture":"flag:Spain","size":3})", R"({"rect":[0,0,1,1]})", "3",
                          R"({"texture":"ball","pixelsPerUnit":0})"})
    EXPECT_THROW(FieldTraits<SpritePtr>::read(s, json::parse(bad), ctx), FieldError) << bad;
}

TEST_F(ArtTexture, AnArtFileThatDoesNotParseIsLoggedAndItsPicturesFallBack) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pitchside_art_broken";
  std::filesystem::create_directories(dir / "art");
  // The array is closed by a brace, so the file exists but is not valid JSON.
  std::ofstream(dir / "art" / "flags.json") << "{ \"flags\": [ }";
  Resources::setAssetsRoot(dir.string());
  // A broken file must not make generate() return null, as an unknown description does; the flag
  // is drawn by other means.
  TexturePtr france = textures::generate("flag:France");
  ASSERT_TRUE(france);
  EXPECT_EQ(france->width(), 120);
  EXPECT_EQ(france->image().height, 80) << "a flag of the name's own colours instead";
  EXPECT_TRUE(log::contains("art: ")) << "one warning names the file";
  std::filesystem::remove_all(dir);
}
