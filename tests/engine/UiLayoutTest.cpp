#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiSystem.h"

namespace pitch {
namespace {
using ui::Canvas;
using ui::RectTransform;

void expectRect(const Rect& got, const Rect& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.width, want.width, 1e-3) << what;
  EXPECT_NEAR(got.height, want.height, 1e-3) << what;
}

class UiLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProcessState();
    log::setEcho(false);
    Screen::setSize(800, 600);
    GameObject* root = w.createObject("Canvas");
    canvas = root->addComponent<Canvas>();
    canvas->referenceResolution = {800, 600};
    canvas->matchWidthOrHeight = 0;
  }
  void TearDown() override { Screen::setSize(1280, 720); }

  RectTransform* element(const char* name, Transform* parent = nullptr) {
    GameObject* go = w.createObject(name, parent ? parent : canvas->transform());
    return go->addComponent<RectTransform>();
  }

  World w;
  Canvas* canvas = nullptr;
};

TEST(CanvasScale, MatchesWidthHeightOrTheirLogBlend) {
  struct Case {
    Vec2 reference;
    float match;
    int w, h;
    float scale;
  };
  // At 1600 x 300 the width ratio is 2 and the height ratio 0.5. Blended by logarithm they cancel
  // to 1, where a plain average would give 1.25. A reference of {0, 0} falls back to 1 instead of
  // dividing by zero.
  const Case cases[] = {
      {{800, 600}, 0, 1600, 1200, 2},   {{800, 600}, 0, 1280, 720, 1.6f}, {{800, 600}, 1, 1280, 720, 1.2f},
      {{800, 600}, 0.5f, 1600, 300, 1}, {{800, 600}, 1, 800, 1200, 2},    {{0, 0}, 0, 1280, 720, 1},
  };
  World w;
  auto* c = w.createObject("c")->addComponent<Canvas>();
  for (const Case& k : cases) {
    c->referenceResolution = k.reference;
    c->matchWidthOrHeight = k.match;
    EXPECT_NEAR(c->scaleFactorFor(k.w, k.h), k.scale, 1e-5) << k.w << "x" << k.h << " match " << k.match;
    const Rect r = c->rectFor(k.w, k.h);
    EXPECT_NEAR(r.width * k.scale, static_cast<float>(k.w), 1e-3);  // the canvas covers the screen
  }
}

TEST_F(UiLayoutTest, AnchorsPivotAndSizeGiveTheScreenRectAtTwoScreenSizes) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect at800x600, at1280x720;  // the canvas matches width: 1.6 pixels per unit on 1280 x 720
  };
  // The size is added to the span between the anchors: stretched over 800 with -20 gives 780,
  // starting at 10. On 1280 x 720 the canvas is 800 x 450 units, so the same element is (450 - 20)
  // x 1.6 = 688 pixels high.
  const Case cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 50},
       {350, 275, 100, 50},
       {560, 320, 160, 80}},
      {"stretched with a margin",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-20, -20},
       {10, 10, 780, 580},
       {16, 16, 1248, 688}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40}, {690, 550, 100, 40}, {1104, 640, 160, 64}},
      {"bottom band, left pivot", {0, 0}, {1, 0}, {0, 0}, {5, 10}, {-10, 30}, {5, 10, 790, 30}, {8, 16, 1264, 48}},
  };
  for (const Case& c : cases) {
    RectTransform* rt = element(c.name);
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.position;
    rt->sizeDelta = c.size;
    // Set again for each case because the previous one left the screen at 1280 x 720. No frame
    // runs in between, so screenRect has to work from the current size.
    Screen::setSize(800, 600);
    expectRect(rt->screenRect(), c.at800x600, c.name);
    Screen::setSize(1280, 720);
    expectRect(rt->screenRect(), c.at1280x720, c.name);
  }
}

TEST_F(UiLayoutTest, ChildrenLayOutInTheirParentsRectAndFollowItsScale) {
  RectTransform* panel = element("panel");
  panel->anchorMin = {0, 0};
  panel->anchorMax = {1, 1};
  panel->sizeDelta = {-200, -100};  // 600 x 500, centred
  RectTransform* left = element("left", panel->transform());
  left->anchorMin = {0, 0};
  left->anchorMax = {0.5f, 1};
  left->pivot = {0, 0};
  left->sizeDelta = {0, 0};
  expectRect(left->screenRect(), {100, 50, 300, 500}, "left half");

  panel->transform()->setLocalScale({0.5f, 0.5f, 1});  // scales about the panel's pivot
  // The panel's pivot is at (400, 300). The left edge at 100 is 300 away and moves to 400 - 150 =
  // 250; the bottom at 50 moves to 300 - 125 = 175.
  expectRect(left->screenRect(), {250, 175, 150, 250}, "scaled panel");
  panel->transform()->setLocalScale({0, 0, 1});
  EXPECT_FALSE(left->containsScreenPoint({400, 300}));  // a collapsed element covers nothing
}

TEST_F(UiLayoutTest, TransformAndAnchoredPositionStayInStep) {
  RectTransform* rt = element("box");
  rt->sizeDelta = {100, 100};
  rt->setAnchoredPosition({40, 30});
  EXPECT_EQ(rt->transform()->localPosition(), Vec3(40, 30, 0));

  // Game code (or a tween) moving the Transform moves the element.
  rt->transform()->setLocalPosition({-60, 10, 0});
  // Here the Transform has moved since the last agreement, so it wins and the anchored position is
  // worked out from it.
  rt->sync();
  EXPECT_EQ(rt->anchoredPosition, Vec2(-60, 10));

  // Anchors moved: the offset from the anchors is kept, the local position follows.
  rt->setAnchorMin({1, 0.5f});
  rt->setAnchorMax({1, 0.5f});
  EXPECT_EQ(rt->anchoredPosition, Vec2(-60, 10));
  // The right edge lies 400 from the canvas centre, and 400 - 60 = 340.
  EXPECT_EQ(rt->transform()->localPosition(), Vec3(340, 10, 0));

  // The canvas grows (matching height on a wider screen: 1600 units wide): still anchored to the
  // right edge.
  Screen::setSize(1600, 600);
  canvas->matchWidthOrHeight = 1;
  // This time the Transform still holds 340 and it is the parent that changed, so the anchored
  // position wins: 800 - 60 = 740. Taking the Transform as the source here would lose the
  // anchoring.
  rt->sync();
  EXPECT_EQ(rt->anchoredPosition, Vec2(-60, 10));
  EXPECT_EQ(rt->transform()->localPosition(), Vec3(740, 10, 0));
}

TEST_F(UiLayoutTest, RowsBuiltFromAnchorsAndCopiedOffsetsSplitTheirContainer) {
  // A card of n rows, each anchored to a band of the container and given the template's offsets.
  RectTransform* container = element("card");
  container->sizeDelta = {400, 330};
  RectTransform* templ = element("row", container->transform());
  templ->anchorMin = {0, 0.5f};
  templ->anchorMax = {1, 0.5f};
  // These offsets are copied into each row and must be fully replaced below, or the rows would
  // come out shifted and of the wrong height.
  templ->sizeDelta = {-20, 20};
  templ->anchoredPosition = {3, 7};
  const int n = 11;
  float top = 1;
  for (int i = 0; i < n; ++i) {
    GameObject* copy = w.instantiate(templ->gameObject(), container->transform());
    auto* row = copy->getComponent<RectTransform>();
    row->transform()->setLocalScale({1, 1, 1});
    // Row i takes the band from 1 - (i + 1) / n up to 1 - i / n; each bottom becomes the next
    // row's top, so the rows meet without gaps.
    row->setAnchorMax({row->anchorMax.x, top});
    top -= 1.0f / n;
    row->setAnchorMin({row->anchorMin.x, top});
    // Set after the anchors, as offsets are measured from them. Insets of 10 on both sides leave
    // 400 - 20 = 380, and no vertical inset leaves 330 / 11 = 30.
    row->setOffsetMin({10, 0});
    row->setOffsetMax({-10, 0});
    const Rect r = row->screenRect();
    // The container spans y 135 .. 465 on the 800 x 600 screen.
    expectRect(r, {210, 135 + 330 * (1 - static_cast<float>(i + 1) / n), 380, 30}, "row");
  }
}

TEST_F(UiLayoutTest, ElementsAlongTheScreensEdgesKeepClearOfItsInsets) {
  // A notch and rounded corners: 40 pixels from the left, 30 right, 10 top, 20 bottom.
  struct Case {
    const char* name;
    const char* parent;  // null: the canvas
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect plain, inset;
  };
  const Case cases[] = {
      {"corner button",
       nullptr,
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -10},
       {100, 40},
       {690, 550, 100, 40},
       {660, 540, 100, 40}},
      {"left edge", nullptr, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {5, 0}, {50, 50}, {5, 275, 50, 50}, {45, 275, 50, 50}},
      {"centred",
       nullptr,
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 50},
       {350, 275, 100, 50},
       {350, 275, 100, 50}},
      // A background still reaches the edges; what is laid along its edges keeps clear.
      {"background", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 800, 600}, {0, 0, 800, 600}},
      {"on the background", "background", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {60, 30}, {0, 0, 60, 30}, {40, 20, 60, 30}},
      // A panel that keeps 100 from the sides hands on only the bottom and top.
      {"narrow panel",
       nullptr,
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-200, 0},
       {100, 0, 600, 600},
       {100, 0, 600, 600}},
      {"on the narrow panel",
       "narrow panel",
       {0, 0},
       {0, 0},
       {0, 0},
       {0, 0},
       {60, 30},
       {100, 0, 60, 30},
       {100, 20, 60, 30}},
      // A panel slid out to the left carries its contents with it, no further in than the inset.
      {"slid out", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-300, 0}, {0, 0}, {-300, 0, 800, 600}, {-300, 0, 800, 600}},
      {"on the slid out panel",
       "slid out",
       {0, 0},
       {0, 0},
       {0, 0},
       {0, 0},
       {60, 30},
       {-300, 0, 60, 30},
       {-260, 20, 60, 30}},
      // A card filling the right half, 10 from the edge, moves in whole by the 30 inset less its
      // own 10; its contents move with it.
      {"right half",
       nullptr,
       {0.5f, 0},
       {1, 1},
       {1, 0.5f},
       {-10, 0},
       {-10, -100},
       {400, 50, 390, 500},
       {380, 50, 390, 500}},
      {"on the right half",
       "right half",
       {0.9f, 0.5f},
       {1, 0.5f},
       {1, 0.5f},
       {0, 0},
       {0, 20},
       {751, 290, 39, 20},
       {731, 290, 39, 20}},
      // A label on a button stays where it is on the button.
      {"label",
       "corner button",
       {0, 0.5f},
       {0, 0.5f},
       {0, 0.5f},
       {0, 0},
       {20, 10},
       {690, 565, 20, 10},
       {660, 555, 20, 10}},
  };
  std::map<std::string, RectTransform*> made;
  for (const Case& c : cases) {
    RectTransform* rt = element(c.name, c.parent ? made.at(c.parent)->transform() : nullptr);
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.position;
    rt->sizeDelta = c.size;
    made[c.name] = rt;
  }
  for (const bool inset : {true, false}) {
    Screen::setSafeInsets(inset ? ScreenInsets{40, 30, 10, 20} : ScreenInsets{});
    for (const Case& c : cases) expectRect(made[c.name]->screenRect(), inset ? c.inset : c.plain, c.name);
  }
  // The UI system's own layout, which routes touches, places them alike.
  UiSystem ui;
  w.addSystem(&ui);
  Screen::setSafeInsets({40, 30, 10, 20});
  made["corner button"]->gameObject()->addComponent<ui::Image>();
  EXPECT_EQ(ui.raycast({665, 545}), made["corner button"]->gameObject());
  EXPECT_NE(ui.raycast({785, 585}), made["corner button"]->gameObject());
  w.removeSystem(&ui);
  Screen::setSafeInsets({});
}

TEST(SafeArea, OldStyleControlsMoveTheShortestWayInsideIt) {
  Screen::setSize(800, 600);
  struct Case {
    Rect in, out;
  };
  const Case cases[] = {
      {{0, 0, 50, 50}, {40, 20, 50, 50}},
      {{780, 580, 50, 50}, {720, 540, 50, 50}},
      {{100, 100, 50, 50}, {100, 100, 50, 50}},
      {{0, 0, 800, 50}, {5, 20, 800, 50}},  // too wide: centred
  };
  Screen::setSafeInsets({40, 30, 10, 20});
  for (const Case& c : cases) expectRect(ui::insideSafeArea(c.in, 800, 600), c.out, "inside the safe area");
  // On a screen of another size the insets scale with it.
  expectRect(ui::insideSafeArea({0, 0, 50, 50}, 1600, 1200), {80, 40, 50, 50}, "a screen twice the size");
  Screen::setSafeInsets({});
  expectRect(ui::insideSafeArea({-10, -10, 50, 50}, 800, 600), {-10, -10, 50, 50}, "no insets");
  Screen::setSize(1280, 720);
}

TEST_F(UiLayoutTest, ScreenTextureIsPlacedByViewportPositionPlusPixelInset) {
  GameObject* go = w.createObject("joystick");
  go->transform()->setPosition({0.25f, 0.5f, 0});
  auto* st = go->addComponent<ui::ScreenTexture>();
  EXPECT_EQ(st->color(), Color(0.5f, 0.5f, 0.5f, 0.5f));  // the neutral tint: full brightness at 0.5
  EXPECT_FALSE(st->hasTexture());
  st->setPixelInset({-50, -20, 100, 40});
  // The position is 0.25 x 800 = 200 and 0.5 x 600 = 300; adding the inset's -50 and -20 gives the
  // corner (150, 280).
  expectRect(st->screenRect(), {150, 280, 100, 40}, "inset");
  struct Case {
    Vec2 point;
    bool inside;
  };
  // Left and bottom edges count as inside, right and top edges do not: 150 and 280 hit, 250 and
  // 320 miss.
  const Case cases[] = {{{200, 300}, true},  {{150, 280}, true},  {{250, 300}, false},
                        {{149, 300}, false}, {{200, 320}, false}, {{600, 300}, false}};
  for (const Case& c : cases) EXPECT_EQ(st->hitTest(c.point), c.inside) << c.point.x << "," << c.point.y;
  Screen::setSize(1600, 600);
  EXPECT_TRUE(st->hitTest({400, 300}));  // the position is a fraction of the screen, the inset is not
}

TEST_F(UiLayoutTest, OverlayDrawsScreenTexturesUnderCanvasesInDepthOrder) {
  UiSystem ui;
  w.addSystem(&ui);
  auto screenTexture = [&](const char* name, float z, const char* texture, Color c) {
    GameObject* go = w.createObject(name);
    go->transform()->setPosition({0, 0, z});
    auto* st = go->addComponent<ui::ScreenTexture>();
    st->setPixelInset({0, 0, 10, 10});
    st->setColor(c);
    st->setTexture(ui::resolveTexture(texture));
    return st;
  };
  // Created before "back" but with a higher z, so drawing in creation order would fail the colour
  // checks below.
  screenTexture("front", 5, "#ff0000", {0.5f, 0.5f, 0.5f, 0.25f});
  screenTexture("back", 1, "#00ff00", {0.25f, 0.5f, 0.5f, 0.5f});
  screenTexture("untextured", 9, "", {0.5f, 0.5f, 0.5f, 0.5f});

  RectTransform* box = element("box");
  box->sizeDelta = {100, 50};
  auto* image = box->gameObject()->addComponent<ui::Image>();
  image->color = Color::blue();
  auto* hidden = element("hidden")->gameObject()->addComponent<ui::Image>();
  hidden->setEnabled(false);

  w.frame(1.0 / 60);
  DrawList2D dl;
  ui.buildOverlay(dl, 800, 600);
  // Four vertices per rectangle, so three rectangles make 12. The disabled image must add none.
  ASSERT_EQ(dl.vertices.size(), 12u);  // two screen textures and one image; nothing else draws
  EXPECT_EQ(dl.vertices[0].rgba, DrawList2D::pack({0.5f, 1, 1, 1}));  // "back" first, colour doubled
  EXPECT_EQ(dl.vertices[4].rgba, DrawList2D::pack({1, 1, 1, 0.5f}));  // then "front"
  EXPECT_EQ(dl.vertices[8].rgba, DrawList2D::pack(Color::blue()));
  // Vertices 8 and 10 are opposite corners of the image: 100 x 50 centred on (400, 300) runs from
  // (350, 275) to (450, 325).
  EXPECT_EQ(dl.vertices[8].x, 350);
  EXPECT_EQ(dl.vertices[8].y, 275);
  EXPECT_EQ(dl.vertices[10].x, 450);
  EXPECT_EQ(dl.vertices[10].y, 325);
}

TEST_F(UiLayoutTest, ATextIsDrawnAtLeastElevenPointsTallWhereItFits) {
  // A phone of two pixels a point: 11 points are 22 pixels, 22 units of this canvas.
  UiSystem ui;
  w.addSystem(&ui);
  Screen::setDpi(192);
  struct Case {
    const char* text;
    int fontSize;
    Vec2 box;
    int drawn;
  };
  const Case cases[] = {
      {"small print", 12, {400, 60}, 22},                                   // raised
      {"large", 30, {400, 60}, 30},                                         // already larger
      {"a line too long for its box at eleven points", 12, {300, 60}, 12},  // would run out: kept
  };
  for (const Case& c : cases) {
    RectTransform* box = element(c.text);
    box->sizeDelta = c.box;
    auto* t = box->gameObject()->addComponent<ui::Text>();
    t->text = c.text;
    t->fontSize = c.fontSize;
    t->wrap = false;
  }
  DrawList2D dl;
  ui.buildOverlay(dl, 800, 600);
  for (const Case& c : cases) EXPECT_EQ(w.find(c.text)->getComponent<ui::Text>()->appliedFontSize(), c.drawn) << c.text;
  Screen::setDpi(0);
  dl.clear();
  ui.buildOverlay(dl, 800, 600);
  EXPECT_EQ(w.find("small print")->getComponent<ui::Text>()->appliedFontSize(), 12);  // 11 pixels at 96 to the inch
  w.removeSystem(&ui);
}

TEST_F(UiLayoutTest, TextDrawsItsGlyphsInsideItsRect) {
  UiSystem ui;
  w.addSystem(&ui);
  RectTransform* label = element("label");
  label->sizeDelta = {300, 60};
  auto* text = label->gameObject()->addComponent<ui::Text>();
  text->text = "2    1";
  text->fontSize = 24;
  text->alignment = TextAnchor::MiddleCenter;
  w.frame(1.0 / 60);
  DrawList2D dl;
  ui.buildOverlay(dl, 800, 600);
  ASSERT_EQ(dl.vertices.size(), 8u);  // two visible glyphs; spaces draw nothing
  float minX = 1e9f, maxX = -1e9f;
  for (const Vertex2D& v : dl.vertices) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    EXPECT_GT(v.y, 270);
    EXPECT_LT(v.y, 330);
  }
  EXPECT_NEAR((minX + maxX) / 2, 400, 3);  // centred
  // Both glyphs share one texture and go out in a single draw command.
  ASSERT_EQ(dl.commands.size(), 1u);
  EXPECT_NE(dl.commands[0].texture, nullptr);  // drawn from the font atlas

  text->bestFit = true;
  text->bestFitMinSize = 8;
  text->bestFitMaxSize = 200;
  text->text = "a long line that has to shrink to fit";
  // With wrapping off, the 37 characters must fit 300 pixels on one line, so the width forces the
  // size down even though the maximum is 200.
  text->wrap = false;
  dl.clear();
  ui.buildOverlay(dl, 800, 600);
  EXPECT_LT(text->appliedFontSize(), 24);
  EXPECT_GE(text->appliedFontSize(), 8);

  // Wrapped, a word longer than the box shrinks the text rather than breaking across lines.
  label->sizeDelta = {120, 80};
  // There is no space to wrap at, so only a smaller size can bring the word within the 120-pixel
  // width.
  text->text = "Monedas";
  text->wrap = true;
  text->bestFitMaxSize = 60;
  dl.clear();
  ui.buildOverlay(dl, 800, 600);
  text->fontSize = text->appliedFontSize();
  EXPECT_LE(text->preferredSize().x, 120.0f + 1e-3f);
}

}  // namespace
}  // namespace pitch

namespace pitch {
namespace {

TEST_F(UiLayoutTest, NineSliceBordersTakeTheirTexturePixelsAtThePicturesDensity) {
  UiSystem ui;
  w.addSystem(&ui);
  auto tex = std::make_shared<Texture>(Image(64, 64, Color::white()));
  RectTransform* box = element("box");
  box->sizeDelta = {200, 100};
  auto* image = box->gameObject()->addComponent<ui::Image>();
  image->setSprite(std::make_shared<Sprite>(Sprite{tex, {0, 0, 64, 64}}));
  image->slice = 16;
  struct Case {
    float ppu, cornerU;  // the bottom-left corner's texture share
  };
  for (const Case c : {Case{1, 0.25f}, Case{2, 0.5f}}) {
    image->pixelsPerUnit = c.ppu;
    DrawList2D dl;
    ui.buildOverlay(dl, 800, 600);
    ASSERT_EQ(dl.vertices.size(), 36u);  // nine quads
    // The corner is 16 units on the screen whatever the density; it reads 16 or 32 pixels.
    EXPECT_NEAR(dl.vertices[1].x - dl.vertices[0].x, 16, 1e-3);
    EXPECT_NEAR(dl.vertices[1].u - dl.vertices[0].u, c.cornerU, 1e-4) << c.ppu;
  }
}

TEST_F(UiLayoutTest, AScreenTexturesWordIsDrawnOverItsMiddleFadingWithIt) {
  UiSystem ui;
  w.addSystem(&ui);
  GameObject* go = w.createObject("button");
  auto* st = go->addComponent<ui::ScreenTexture>();
  st->setPixelInset({100, 100, 120, 120});
  st->setTexture(ui::resolveTexture("#ff0000"));
  st->setColor({0.5f, 0.5f, 0.5f, 0.25f});  // drawn at half alpha
  st->text = "PASS";
  DrawList2D dl;
  ui.buildOverlay(dl, 800, 600);
  ASSERT_EQ(dl.vertices.size(), 4u * 5);  // the picture, then four letters
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (size_t i = 4; i < dl.vertices.size(); ++i) {
    minX = std::min(minX, dl.vertices[i].x), maxX = std::max(maxX, dl.vertices[i].x);
    minY = std::min(minY, dl.vertices[i].y), maxY = std::max(maxY, dl.vertices[i].y);
    EXPECT_EQ(dl.vertices[i].rgba >> 24, 128u) << "the word fades with its picture";
  }
  EXPECT_NEAR((minX + maxX) / 2, 160, 3);
  EXPECT_NEAR((minY + maxY) / 2, 160, 4);
  EXPECT_LE(maxX - minX, 0.8f * 120 + 2) << "kept within the picture";
  EXPECT_GE(maxY - minY, 0.2f * 120) << "sized by the picture's height";
}

}  // namespace
}  // namespace pitch
