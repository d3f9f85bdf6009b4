// Sprite sheets generated from descriptions: the cricketers' figure sheets with their frame
// cells and kit layer, the hoarding sheet, the ground pieces, and the sprite renderer drawing a
// kit layer over its sprite in the team's colours.

#include <gtest/gtest.h>

#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureGen.h"

using namespace pitch;

namespace {

struct CellInk {
  int fixed = 0, kit = 0, team = 0;
};

CellInk inkOf(const Texture& t, const Rect& cell) {
  CellInk ink;
  const int x0 = static_cast<int>(cell.x), x1 = static_cast<int>(cell.xMax());
  // Cells count from the bottom of the picture, image rows from the top.
  const int y0 = t.image().height - static_cast<int>(cell.yMax()), y1 = t.image().height - static_cast<int>(cell.y);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      if (t.image().get(x, y).a > 0.5f) ++ink.fixed;
      const Color k = t.kitLayer->image().get(x, y);
      if (k.a > 0.5f) ++ink.kit;
      if (k.a > 0.5f && k.r > 0.5f) ++ink.team;
    }
  return ink;
}

}  // namespace

TEST(ArtSheet, FigureSheetsHaveTheirFramesAndATeamColourLayer) {
  textures::clearCache();
  struct Case {
    const char* role;
    size_t frames;
    bool teamColours;
  };
  for (const Case& c :
       {Case{"batter", 30, true}, Case{"bowler", 20, true}, Case{"fielder", 14, true}, Case{"umpire", 8, false}}) {
    SCOPED_TRACE(c.role);
    TexturePtr t = textures::get(std::string("figures:") + c.role);
    ASSERT_EQ(t->frames.size(), c.frames);
    ASSERT_TRUE(t->kitLayer);
    EXPECT_EQ(t->kitLayer->image().width, t->image().width);
    EXPECT_EQ(t->kitLayer->image().height, t->image().height);
    for (size_t i = 0; i < t->frames.size(); ++i) {
      const Rect& cell = t->frames[i];
      ASSERT_GE(cell.x, 0);
      ASSERT_LE(cell.xMax(), static_cast<float>(t->image().width));
      ASSERT_LE(cell.yMax(), static_cast<float>(t->image().height));
      const CellInk ink = inkOf(*t, cell);
      EXPECT_GT(ink.fixed, 400) << "frame " << i << ": outlines, pads, bat";
      if (c.teamColours)
        EXPECT_GT(ink.team, 400) << "frame " << i << ": shirt and trousers in the team's colour";
      else
        EXPECT_EQ(ink.kit, 0) << "frame " << i;
    }
  }
  // The batter's swings to either side are mirror images of each other.
  TexturePtr b = textures::get("figures:batter");
  const CellInk right = inkOf(*b, b->frames[9]), left = inkOf(*b, b->frames[19]);
  EXPECT_NEAR(right.fixed, left.fixed, right.fixed / 50 + 4);
  EXPECT_NEAR(right.team, left.team, right.team / 50 + 4);
  EXPECT_FALSE(textures::generate("figures:goalkeeper"));
}

TEST(ArtSheet, GroundPiecesAndHoardingsGenerate) {
  TexturePtr boards = textures::get("hoarding");
  EXPECT_EQ(boards->frames.size(), 8u);
  EXPECT_FALSE(boards->kitLayer);
  // In another language the same cells carry that language's words; one without words of its
  // own shows the English ones.
  TexturePtr spanish = textures::get("hoarding:Spanish");
  ASSERT_EQ(spanish->frames.size(), boards->frames.size());
  for (size_t i = 0; i < boards->frames.size(); ++i) EXPECT_EQ(spanish->frames[i].y, boards->frames[i].y);
  EXPECT_NE(spanish->image().pixels, boards->image().pixels);
  EXPECT_EQ(textures::generate("hoarding:Klingon")->image().pixels, boards->image().pixels);
  EXPECT_FALSE(textures::generate("hoarding:"));
  EXPECT_FALSE(textures::generate("hoarding:Spanish:2"));
  for (const char* d : {"stumps", "stumps:broken", "outfield", "shirt"}) {
    TexturePtr t = textures::generate(d);
    ASSERT_TRUE(t) << d;
    EXPECT_GT(t->image().width, 0) << d;
  }
  EXPECT_FALSE(textures::generate("stumps:flying"));
  // Broken stumps are a different picture.
  EXPECT_NE(textures::generate("stumps")->image().pixels, textures::generate("stumps:broken")->image().pixels);
}

TEST(ArtSheet, ASheetSpriteDrawsItsKitLayerOverItselfInTheTeamColours) {
  resetProcessState();
  World w;
  w.createObject("camera")->addComponent<Camera>();
  GameObject* go = w.createObject("Figure");
  go->transform()->setPosition({0, 0, 10});
  auto* r = go->addComponent<SpriteRenderer>();
  TexturePtr sheet = textures::get("figures:fielder");
  auto s = std::make_shared<Sprite>();
  s->texture = sheet;
  s->rect = sheet->frames[0];
  r->sprite = s;
  auto m = Material::named("TeamKit");
  m->mode = RenderMode::Transparent;
  m->setColor("_Primary", {1, 0, 0, 1});
  m->setColor("_Secondary", {0, 0, 1, 1});
  r->sharedMaterial = m;
  RenderFrame frame;
  buildRenderFrame(w, frame);
  ASSERT_EQ(frame.order.size(), 2u);
  const DrawItem& base = frame.items[frame.order[0]];
  const DrawItem& kit = frame.items[frame.order[1]];
  EXPECT_EQ(base.texture, sheet.get());
  EXPECT_FALSE(base.kitMask);
  EXPECT_EQ(kit.texture, sheet->kitLayer.get());
  EXPECT_TRUE(kit.kitMask);
  EXPECT_TRUE(kit.kit[0] == Color(1, 0, 0, 1));
  EXPECT_TRUE(kit.kit[1] == Color(0, 0, 1, 1));
  // A plain sprite draws once.
  r->sprite = makeSprite(textures::get("white"));
  buildRenderFrame(w, frame);
  EXPECT_EQ(frame.order.size(), 1u);
  resetProcessState();
}
