/*
 * Checks how a world's objects turn into a RenderFrame, and how the materials, settings and text
 * layouts behind it behave. Most tests place objects before the fixture's camera, call
 * buildRenderFrame and compare the items, their draw order, the views, the vertices or the
 * statistics with worked-out values. Others read materials and scene settings from JSON, or run a
 * whole world frame through a RenderSystem with a recording backend. Named materials and render
 * settings are shared across the process, so the fixture resets that state before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextureGen.h"

using namespace pitch;

namespace {

// Reading a material asks for a LoadContext. The definitions used here have no references to other
// objects to settle, so requests are dropped.
struct NoRefs : LoadContext {
  void deferRef(RefRequest) override {}
};

// A camera at the origin looking along +z, and helpers that put things in front of it.
class RenderFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears what an earlier test left, such as materials under the same names: a leftover "Team"
    // would make a new definition read as a mere reference. It comes before the camera is made, so
    // the world is filled from a clean state.
    resetProcessState();
    camera = w.createObject("camera")->addComponent<Camera>();
  }
  void TearDown() override { resetProcessState(); }
  // The object's name is what drawOrder() reports, so the names tell tests which item was drawn.
  // The renderer is returned so that a test can adjust it before the frame is built.
  MeshRenderer* box(const char* name, Vec3 at, MaterialPtr m) {
    GameObject* go = w.createObject(name);
    go->transform()->setPosition(at);
    auto* r = go->addComponent<MeshRenderer>();
    r->sharedMesh = meshes::builtin("box");
    r->sharedMaterial = std::move(m);
    return r;
  }
  SpriteRenderer* sprite(const char* name, Vec3 at, int order = 0) {
    GameObject* go = w.createObject(name);
    go->transform()->setPosition(at);
    auto* s = go->addComponent<SpriteRenderer>();
    s->sprite = makeSprite(textures::get("white"));
    s->sortingOrder = order;
    return s;
  }
  // frame.order holds indices into frame.items in the order they are drawn, while the items keep
  // an order of their own. The names are therefore looked up through the index.
  std::vector<std::string> drawOrder() {
    buildRenderFrame(w, frame);
    std::vector<std::string> names;
    for (uint32_t i : frame.order) names.push_back(frame.items[i].source->gameObject()->name);
    return names;
  }

  World w;
  Camera* camera = nullptr;
  // Kept across builds within a test, so that buffer reuse and leftovers from an earlier build can
  // be checked.
  RenderFrame frame;
};

// Sets no mode: it relies on a new material being opaque. The same name gives the same library
// entry, so calls with "M" share one material.
MaterialPtr opaque(const char* name) { return Material::named(name); }

}  // namespace

TEST_F(RenderFrameTest, OpaqueFrontToBackByMaterialThenTransparentBackToFront) {
  // The order matters: A is made before B and therefore sorts first within a depth band.
  const MaterialPtr a = opaque("A"), b = opaque("B");
  // Uses material A despite its name. Depth 40 falls in the band 28-60, after the 4-12 band of the
  // other three boxes, so it is drawn last of the opaque ones although A sorts before B. Within
  // 4-12, A at 6 goes before B at 5 and 9.
  box("b far", {0, 0, 40}, a);
  box("b near", {0, 0, 5}, b);
  box("a near", {0, 0, 6}, a);
  box("b mid", {0, 0, 9}, b);
  sprite("glass near", {0, 0, 3});
  sprite("glass far", {0, 0, 30});
  sprite("hud", {0, 0, 50}, 1);  // a higher sorting order draws later whatever its depth
  const std::vector<std::string> expected = {"a near", "b near", "b mid", "b far", "glass far", "glass near", "hud"};
  EXPECT_EQ(drawOrder(), expected);
  ASSERT_EQ(frame.views.size(), 1u);
  // Four boxes and three sprites.
  EXPECT_EQ(frame.views[0].count, 7u);
}

TEST_F(RenderFrameTest, KeysOrderBandsMaterialsAndTransparency) {
  Material a, b, glass;
  glass.mode = RenderMode::Transparent;
  DrawItem it;
  // Reuses one item and changes just its view depth, so two keys differ by nothing but material,
  // depth and sorting order. The last argument is the far plane, which the depths around 1000
  // below try out.
  auto key = [&](const Material& m, float depth, int order = 0) {
    it.viewDepth = depth;
    return drawSortKey(it, m, order, 0.3f, 1000);
  };
  // Bands double: 0-4, 4-12, 12-28 ...; material groups within one.
  EXPECT_LT(key(b, 3.9f), key(a, 4.1f));
  EXPECT_LT(key(a, 11), key(b, 5)) << "same band: by material (a was made first)";
  EXPECT_LT(key(a, 5), key(a, 11)) << "same band and material: front to back";
  EXPECT_LT(key(b, 500), key(glass, 0.5f)) << "every opaque item before any transparent one";
  EXPECT_LT(key(glass, 20), key(glass, 10)) << "transparent: back to front";
  // At the far plane and beyond, still the farthest: drawn first, under the nearer glass.
  for (float far : {999.99f, 1000.0f, 5000.0f}) EXPECT_LT(key(glass, far), key(glass, 999)) << far;
  EXPECT_LT(key(glass, 1000, -1), key(glass, 500, 0)) << "and its sorting order stays its own";
  // The upper 32 bits hold the grouping and the lower ones the finer depth. Depths 999 and 1000
  // share the band 508-1020, so reaching the far plane must not carry over into the upper half and
  // tear a material's group apart.
  for (const Material* m : {&a, &b}) EXPECT_EQ(key(*m, 1000) >> 32, key(*m, 999) >> 32) << "its material's group";
  EXPECT_LT(key(glass, 1, -1), key(glass, 100, 0)) << "sorting order first";
  // A surface that fades by dithering is drawn solid, with the opaque ones, wherever it stands.
  Material fading;
  // Dithering needs both the flag and the Transparent mode. Setting the mode back to Opaque below
  // leaves the flag in place, yet dithered() turns false.
  fading.readProperties(json::parse(R"({"mode": "Transparent", "ditherFade": true})"));
  EXPECT_TRUE(fading.dithered());
  EXPECT_FALSE(fading.transparent());
  EXPECT_LT(key(fading, 500), key(glass, 0.5f));
  fading.mode = RenderMode::Opaque;
  EXPECT_FALSE(fading.dithered()) << "only while it is transparent";
}

TEST_F(RenderFrameTest, CullsWhatTheCameraCannotSee) {
  const MaterialPtr m = opaque("M");
  box("ahead", {0, 0, 10}, m);
  box("behind", {0, 0, -10}, m);
  box("beyond far", {0, 0, 2000}, m);
  box("far left", {-100, 0, 10}, m);
  MeshRenderer* hidden = box("layer 3", {0, 0, 12}, m);
  hidden->gameObject()->setLayer(3);
  // Clears bit 3 and leaves the other layers visible.
  camera->cullingMask = ~(1 << 3);
  box("inactive", {0, 0, 8}, m)->gameObject()->setActive(false);
  box("disabled", {0, 0, 8}, m)->setEnabled(false);
  EXPECT_EQ(drawOrder(), std::vector<std::string>{"ahead"});
  // Six boxes go undrawn but three are counted: behind, beyond the far plane and far to the left.
  // Boxes on a masked layer, inactive or disabled don't reach the count.
  EXPECT_EQ(frame.stats.culled, 3);
  // One box drawn: six faces of two triangles.
  EXPECT_EQ(frame.stats.triangles, 12);
}

TEST_F(RenderFrameTest, CamerasDrawInDepthOrderEachWithItsOwnView) {
  box("thing", {0, 0, 10}, opaque("M"));
  GameObject* hudGo = w.createObject("hud camera");
  auto* hud = hudGo->addComponent<Camera>();
  // Lower depth draws first, so the HUD camera becomes view 0 although it was made second.
  hud->depth = 1;
  hud->clearFlags = CameraClear::DepthOnly;
  camera->depth = 2;
  hudGo->transform()->setPosition({0, 0, 20});  // past the thing, looking away from it
  buildRenderFrame(w, frame);
  ASSERT_EQ(frame.views.size(), 2u);
  EXPECT_EQ(frame.views[0].clear, CameraClear::DepthOnly);
  EXPECT_EQ(frame.views[0].count, 0u) << "the thing is behind the second camera";
  EXPECT_EQ(frame.views[1].count, 1u);
}

// Cameras, lights and renderers are listed with their own world: a world draws only its own,
// and worlds may go in any order without leaving a stale entry or a stale current world behind.
TEST_F(RenderFrameTest, EachWorldDrawsOnlyItsOwnWhicheverWorldGoesFirst) {
  box("here", {0, 0, 10}, opaque("M"));
  // Gives a world its own camera, box and red sun. The red marks whose light ended up in the
  // frame, as the fixture's world has no light at all.
  auto populate = [](World& world, const char* name) {
    world.createObject("camera")->addComponent<Camera>();
    GameObject* go = world.createObject(name);
    go->transform()->setPosition({0, 0, 10});
    auto* r = go->addComponent<MeshRenderer>();
    r->sharedMesh = meshes::builtin("box");
    auto* sun = world.createObject("sun")->addComponent<Light>();
    sun->color = Color(1, 0, 0, 1);
  };
  auto other = std::make_unique<World>();
  populate(*other, "there");
  auto later = std::make_unique<World>();
  populate(*later, "later");
  auto drawn = [this](World& world) {
    // Every world is built into the same frame, so a view, an item or a sun kept from the previous
    // world would show in the checks.
    buildRenderFrame(world, frame);
    std::vector<std::string> names;
    for (uint32_t i : frame.order) names.push_back(frame.items[i].source->gameObject()->name);
    return names;
  };
  EXPECT_EQ(drawn(*other), std::vector<std::string>{"there"});
  EXPECT_EQ(frame.views.size(), 1u);
  EXPECT_TRUE(frame.sunColor == Color(1, 0, 0, 1));
  // Destroys the middle one of three worlds, so the current world must stay the newest, "later".
  // When that goes too, the current world has to fall back to the fixture's, past the one already
  // destroyed.
  other.reset();  // not the newest
  EXPECT_EQ(World::current(), later.get());
  EXPECT_EQ(drawn(*later), std::vector<std::string>{"later"});
  later.reset();
  EXPECT_EQ(World::current(), &w);
  EXPECT_EQ(drawn(w), std::vector<std::string>{"here"});
  EXPECT_EQ(frame.views.size(), 1u);
  EXPECT_FALSE(frame.sunColor == Color(1, 0, 0, 1)) << "the default sun, not another world's light";
}

TEST_F(RenderFrameTest, KitPartsTakeTheMaterialsKitColours) {
  const MaterialPtr team = Material::named("Team");
  team->setColor("_Primary", Color::red());
  team->setColor("_Secondary", Color::blue());
  team->setColor("_Skin", Color(0.8f, 0.6f, 0.4f));
  struct {
    KitPart part;
    Color expected;
  } cases[] = {{KitPart::None, Color::white()},
               {KitPart::Primary, Color::red()},
               {KitPart::Secondary, Color::blue()},
               {KitPart::Skin, Color(0.8f, 0.6f, 0.4f)}};
  // The boxes are made in the order of the cases and items follow that order, so items[i] below
  // belongs to cases[i]. The tinted box is then item 4 and the mask item 5.
  for (const auto& c : cases) box("part", {0, 0, 10}, team)->kitPart = c.part;
  MeshRenderer* tinted = box("tinted", {0, 0, 10}, team);
  tinted->kitPart = KitPart::Primary;
  tinted->color = Color(0.5f, 0.5f, 0.5f);
  SpriteRenderer* mask = sprite("mask", {0, 0, 10});
  mask->sharedMaterial = team;
  // A mask can't be reduced to one tint, so its item carries the kit colours themselves; index 1
  // is the secondary one.
  mask->kitPart = KitPart::Mask;
  buildRenderFrame(w, frame);
  ASSERT_EQ(frame.items.size(), 6u);
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(frame.items[i].tint == cases[i].expected) << i;
  // Primary red (1, 0, 0, 1) times the renderer's (0.5, 0.5, 0.5, 1) gives (0.5, 0, 0, 1).
  EXPECT_TRUE(frame.items[4].tint == Color(0.5f, 0, 0, 1)) << "the renderer's colour multiplies";
  EXPECT_TRUE(frame.items[5].kitMask);
  EXPECT_TRUE(frame.items[5].kit[1] == Color::blue());

  team->setColor("_Primary", Color::green());  // a team recolour reaches every figure next frame
  // Nothing on the renderers changed, so the tint has to be looked up in the material on each
  // build. Item 1 is the box with the primary part.
  buildRenderFrame(w, frame);
  EXPECT_TRUE(frame.items[1].tint == Color::green());
}

TEST_F(RenderFrameTest, SpritesTextShadowsAndParticlesBecomeQuads) {
  SpriteRenderer* s = sprite("flag", {0, 0, 10});
  // The pivot {0, 0} puts the sprite's lower left corner on the object's position, so the quad
  // runs from (0, 0) to (2, 2).
  s->sprite = makeSprite(textures::get("stripes:#0055a4:#ef4135:3"), 32, {0, 0});  // 64 x 64 px: 2 x 2 units
  s->flipX = true;
  GameObject* textGo = w.createObject("text");
  textGo->transform()->setPosition({0, 2, 10});
  auto* text = textGo->addComponent<TextMesh>();
  text->text = "Hi";
  GameObject* ball = w.createObject("ball");
  ball->transform()->setPosition({1, 3, 10});
  auto* shadow = ball->addComponent<BlobShadow>();
  auto* ps = w.createObject("sparks")->addComponent<ParticleSystem>();
  ps->transform()->setPosition({0, 0, 10});
  ps->playOnAwake = false;
  // With playing on awake off and existing particles cleared, the five emitted next are the whole
  // system, which makes the index count exact: 5 x 6 = 30.
  ps->stop(true);
  ps->emit(5);

  buildRenderFrame(w, frame);
  // Points into frame.items, so the map holds good until the next build. Object names are unique
  // here; two items of one object would overwrite each other.
  std::map<std::string, const DrawItem*> by;
  for (const DrawItem& it : frame.items) by[it.source->gameObject()->name] = &it;
  ASSERT_EQ(by.size(), 4u);

  const DrawItem& f = *by["flag"];
  EXPECT_EQ(f.indexCount, 6u);
  // The first index leads to the quad's first corner and the other three follow it in the vertex
  // buffer, so v[2] is the corner opposite v[0]. Flipping swaps the texture coordinates and leaves
  // the positions alone.
  const RenderVertex* v = &frame.vertices[frame.indices[f.firstIndex]];
  EXPECT_TRUE(v[0].position == Vec3(0, 0, 10)) << "pivot at the bottom-left corner";
  EXPECT_TRUE(v[2].position == Vec3(2, 2, 10));
  EXPECT_FLOAT_EQ(v[0].uv.x, 1) << "flipped";
  EXPECT_TRUE(s->bounds().center == Vec3(1, 1, 10));

  EXPECT_EQ(by["text"]->indexCount, 12u) << "two glyphs in one item";
  EXPECT_EQ(by["sparks"]->indexCount, 30u);
  EXPECT_EQ(by["ball"]->indexCount, 6u);
  // The ball is at height 3, so a quad at the ground height shows the shadow doesn't follow the
  // ball upwards.
  const RenderVertex& sv = frame.vertices[frame.indices[by["ball"]->firstIndex]];
  EXPECT_FLOAT_EQ(sv.position.y, shadow->groundHeight) << "on the ground under the ball";
}

TEST_F(RenderFrameTest, BlobShadowFadesWithHeight) {
  GameObject* ball = w.createObject("ball");
  auto* shadow = ball->addComponent<BlobShadow>();
  shadow->opacity = 0.5f;
  shadow->fadeHeight = 6;
  shadow->groundHeight = 0;
  // Opacity falls in a straight line to zero at fadeHeight: at height 3 of 6 it is 0.5 x (1 - 3/6)
  // = 0.25. Above 6 it stays at zero instead of going negative.
  for (auto [height, expected] : {std::pair{0.0f, 0.5f}, {3.0f, 0.25f}, {6.0f, 0.0f}, {9.0f, 0.0f}}) {
    ball->transform()->setPosition({0, height, 10});
    EXPECT_NEAR(shadow->currentOpacity(), expected, 1e-5f) << height;
    buildRenderFrame(w, frame);
    // A fully faded shadow adds no item at all, rather than an invisible quad.
    EXPECT_EQ(frame.items.size(), expected > 0 ? 1u : 0u) << height;
  }
}

TEST_F(RenderFrameTest, SteadyFramesReuseTheirBuffers) {
  for (int i = 0; i < 20; ++i) {
    box("b", {static_cast<float>(i % 5) - 2, 0, 10.0f + static_cast<float>(i)}, opaque("M"));
    sprite("s", {0, 1, 5.0f + static_cast<float>(i)});
  }
  // The first build is allowed to grow the buffers. After it the same 40 objects must fit, so an
  // unchanged data pointer means the vectors were refilled without being allocated again.
  buildRenderFrame(w, frame);
  const void* items = frame.items.data();
  const void* verts = frame.vertices.data();
  const void* order = frame.order.data();
  for (int i = 0; i < 3; ++i) buildRenderFrame(w, frame);
  EXPECT_EQ(frame.items.data(), items);
  EXPECT_EQ(frame.vertices.data(), verts);
  EXPECT_EQ(frame.order.data(), order);
}

TEST_F(RenderFrameTest, OverlaysOfEverySourceSystemDrawInOrder) {
  struct Recorder : RenderBackend {
    int frames = 0;
    std::vector<uint32_t> colours;
    void drawFrame(const RenderFrame&) override { ++frames; }
    void drawOverlay(const DrawList2D& l, int, int) override {
      // A quad has four vertices of one colour, so taking every fourth vertex records one colour
      // per quad, in drawing order.
      for (size_t i = 0; i < l.vertices.size(); i += 4) colours.push_back(l.vertices[i].rgba);
    }
    bool readPixels(Image&) override { return false; }
  } backend;
  // Draws one quad over the whole screen in its own colour, so the recorded colour tells which
  // source drew.
  struct Hud : System, OverlaySource {
    Color c;
    int order;
    Hud(Color col, int o) : c(col), order(o) {}
    void buildOverlay(DrawList2D& out, int w, int h) override {
      out.addQuad({0, 0, float(w), float(h)}, {0, 0, 1, 1}, c, nullptr);
    }
    int overlayOrder() const override { return order; }
  } top(Color::red(), 5), bottom(Color::blue(), -5);
  RenderSystem rs(&backend);
  // The adding order contradicts the overlay order on purpose: the source with order 5 comes first
  // and the one with -5 last, with the render system between them. The expected blue, then red,
  // thus proves sorting by overlayOrder(), and that a source added after the render system is
  // still included.
  w.addSystem(&top);
  w.addSystem(&rs);
  w.addSystem(&bottom);
  w.frame(1.0 / 60);
  EXPECT_EQ(backend.frames, 1);
  EXPECT_EQ(backend.colours, (std::vector<uint32_t>{DrawList2D::pack(Color::blue()), DrawList2D::pack(Color::red())}));
}

TEST_F(RenderFrameTest, RendererMaterialIsCopiedOnFirstAccess) {
  const MaterialPtr shared = Material::named("Shared");
  shared->setColor(Color::yellow());
  MeshRenderer* a = box("a", {0, 0, 10}, shared);
  MeshRenderer* b = box("b", {0, 0, 10}, shared);
  // The first call makes the renderer's private copy. Writing through it must leave the shared
  // material, and the other renderer using it, yellow.
  Material* own = a->material();
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(a->material(), own) << "copied once";
  own->setColor(Color::red());
  EXPECT_TRUE(shared->color() == Color::yellow());
  EXPECT_TRUE(&b->drawMaterial() == shared.get());
  EXPECT_EQ(own->name, "Shared (Instance)");
  EXPECT_NE(own->id(), shared->id()) << "a copy sorts as its own material";

  // The copy belongs to the material it was taken from, so assigning another shared material must
  // make the next material() call copy again.
  a->sharedMaterial = Material::named("Other");
  EXPECT_EQ(a->material()->name, "Other (Instance)") << "a replaced material is copied afresh";

  auto* bare = w.createObject("bare")->addComponent<MeshRenderer>();
  EXPECT_TRUE(bare->material()->color() == Color::white()) << "no material: a copy of the default";
}

TEST_F(RenderFrameTest, MaterialsReadFromContent) {
  NoRefs ctx;
  MaterialPtr m;
  // A plain string is a reference by name; an object, as below, is a definition.
  FieldTraits<MaterialPtr>::read(m, json("Ball"), ctx);
  EXPECT_EQ(m, Material::named("Ball")) << "a name refers to the library";

  const json def = json::parse(R"({"name":"Team","shading":"unlit","mode":"Cutout","alphaCutoff":0.3,
    "doubleSided":true,"offset":[0.5,0],"scale":[2,2],"_Primary":"#ff0000","_Color":[0,1,0],"_MainTex":"checker:white:black"})");
  FieldTraits<MaterialPtr>::read(m, def, ctx);
  EXPECT_EQ(m, Material::findNamed("Team"));
  EXPECT_EQ(m->shading, Shading::Unlit);
  EXPECT_EQ(m->mode, RenderMode::Cutout);
  EXPECT_FLOAT_EQ(m->alphaCutoff, 0.3f);
  EXPECT_TRUE(m->doubleSided);
  EXPECT_TRUE(m->mainTextureOffset == Vec2(0.5f, 0));
  EXPECT_TRUE(m->getColor("_Primary") == Color::red());
  // The three-number array leaves out alpha, which has to read as 1 for the colour to equal green.
  EXPECT_TRUE(m->color() == Color::green());
  EXPECT_EQ(m->mainTexture(), textures::get("checker:white:black"));
  EXPECT_TRUE(m->getColor("_Secondary") == Color::white()) << "a missing colour reads white";
  EXPECT_FALSE(m->hasColor("_Secondary"));

  // A run-time change outlives a reload of the scene that defined the material.
  m->setColor("_Primary", Color::blue());
  MaterialPtr again;
  // The name is already defined, so the same definition read again returns the existing material
  // and applies none of its values; otherwise _Primary would go back to red.
  FieldTraits<MaterialPtr>::read(again, def, ctx);
  EXPECT_EQ(again, m);
  EXPECT_TRUE(again->getColor("_Primary") == Color::blue());
  // A named material is written as its name alone, while an unnamed one, having nothing to refer
  // to, is written out in full.
  EXPECT_EQ(FieldTraits<MaterialPtr>::write(again), "Team");

  MaterialPtr anon1, anon2;
  FieldTraits<MaterialPtr>::read(anon1, json::parse(R"({"_Color":"#ffffff"})"), ctx);
  FieldTraits<MaterialPtr>::read(anon2, json::parse(R"({"_Color":"#ffffff"})"), ctx);
  EXPECT_NE(anon1, anon2) << "unnamed materials are each their own";
  EXPECT_EQ(FieldTraits<MaterialPtr>::write(anon1)["_Color"], json::parse("[1.0,1.0,1.0,1.0]"));

  // In turn: an unknown shading, an unknown key, a number for the mode, a number for a colour,
  // another unknown key, a bare number for the whole material, and a colour with one component.
  for (const char* bad : {R"({"shading":"Toon"})", R"({"shader":"Unlit"})", R"({"mode":1})", R"({"_Color":3})",
                          R"({"colour":"#fff"})", "7", R"({"name":"Broken","_Color":[1]})"}) {
    MaterialPtr out;
    EXPECT_THROW(FieldTraits<MaterialPtr>::read(out, json::parse(bad), ctx), FieldError) << bad;
  }
  // findNamed() looks without creating, whereas named() would add the very entry whose absence is
  // checked.
  EXPECT_EQ(Material::findNamed("Broken"), nullptr) << "a material that fails to read is not kept";
}

TEST_F(RenderFrameTest, ADefinitionFillsTheEntryAnEarlierReferenceMade) {
  NoRefs ctx;
  MaterialPtr early, defined, again;
  FieldTraits<MaterialPtr>::read(early, json("Boards"), ctx);
  // Taken while the entry is still blank, to compare with the version after the definition has
  // filled it.
  const uint32_t blankVersion = early->version();
  FieldTraits<MaterialPtr>::read(defined, json::parse(R"({"name":"Boards","shading":"unlit","_Color":"#ff0000"})"),
                                 ctx);
  EXPECT_EQ(defined, early) << "the early reference holds the defined material";
  EXPECT_TRUE(early->color() == Color::red());
  EXPECT_EQ(early->shading, Shading::Unlit);
  EXPECT_NE(early->version(), blankVersion) << "caches of the blank look see the change";
  // The first definition has already been applied, so this green one is ignored.
  FieldTraits<MaterialPtr>::read(again, json::parse(R"({"name":"Boards","_Color":"#00ff00"})"), ctx);
  EXPECT_TRUE(again->color() == Color::red()) << "a second definition reads as a reference";

  // A blank entry the game has changed keeps the change, as a defined one would.
  MaterialPtr touched = Material::named("Skin");
  touched->setColor(Color::blue());
  // The change made in code counts as more than a blank entry, so the definition's red is not
  // applied over the blue.
  FieldTraits<MaterialPtr>::read(defined, json::parse(R"({"name":"Skin","_Color":"#ff0000"})"), ctx);
  EXPECT_EQ(defined, touched);
  EXPECT_TRUE(touched->color() == Color::blue());
}

TEST_F(RenderFrameTest, SceneSettingsSetFogAndAmbient) {
  // fixedStep is not a render setting; the reader must pass over it without complaint.
  readRenderSettings(json::parse(
      R"({"fixedStep":0.02,"fog":true,"fogColor":"#808080","fogMode":"Linear","fogStart":10,"fogEnd":20,"ambientLight":[0.1,0.2,0.3]})"));
  RenderSettings& s = RenderSettings::get();
  EXPECT_TRUE(s.fog);
  EXPECT_EQ(s.fogMode, FogMode::Linear);
  EXPECT_TRUE(s.ambientLight == Color(0.1f, 0.2f, 0.3f));
  // Linear fog runs from 10 to 20, so at 15 the factor is (20 - 15) / 10 = 0.5, held at 1 before
  // the start and 0 past the end. With density 0.05 and distance 10 the product is 0.5, giving
  // exp(-0.5), and exp(-0.25) once squared.
  struct {
    FogMode mode;
    float distance, expected;
  } cases[] = {{FogMode::Linear, 5, 1},
               {FogMode::Linear, 15, 0.5f},
               {FogMode::Linear, 25, 0},
               {FogMode::Exponential, 10, std::exp(-0.5f)},
               {FogMode::ExponentialSquared, 10, std::exp(-0.25f)}};
  s.fogDensity = 0.05f;
  for (const auto& c : cases) {
    s.fogMode = c.mode;
    EXPECT_NEAR(s.fogFactor(c.distance), c.expected, 1e-5f) << static_cast<int>(c.mode) << " at " << c.distance;
  }

  // The mode may also be given as a number, and 2 reads as Exponential. Fog was on from the
  // earlier read and is off again, because reading starts from the defaults.
  readRenderSettings(json::parse(R"({"fogMode":2})"));
  EXPECT_FALSE(RenderSettings::get().fog) << "keys a scene leaves out go back to their defaults";
  EXPECT_EQ(RenderSettings::get().fogMode, FogMode::Exponential);
  // A plain check for a throw would not do, since the message must also name the setting at fault.
  try {
    readRenderSettings(json::parse(R"({"fogMode":"Thick"})"));
    ADD_FAILURE() << "a bad fog mode is refused";
  } catch (const FieldError& e) {
    EXPECT_NE(e.message.find("settings.fogMode"), std::string::npos) << e.message;
  }
}

TEST_F(RenderFrameTest, TextMeshAnchorPlacesTheBlockAndAlignmentTheLines) {
  auto* text = w.createObject("text")->addComponent<TextMesh>();
  text->text = "Hi\nWorld";
  text->characterSize = 0.1f;
  text->fontSize = 10;  // one unit per em
  struct {
    TextAnchor anchor;
    float x, y;  // where the anchor's point of the block must sit: 0 left/bottom, 1 right/top
  } cases[] = {{TextAnchor::UpperLeft, 0, 1},
               {TextAnchor::MiddleCenter, 0.5f, 0.5f},
               {TextAnchor::LowerRight, 1, 0},
               {TextAnchor::UpperRight, 1, 1},
               {TextAnchor::MiddleLeft, 0, 0.5f}};
  for (const auto& c : cases) {
    text->anchor = c.anchor;
    // The anchor is the origin of the layout, so the anchored point of the block must land on 0.
    // For MiddleCenter, b.x is minus half the width, and b.x + 0.5 x width comes to 0.
    const Rect b = text->layoutFor(48).bounds;
    EXPECT_NEAR(b.x + c.x * b.width, 0, 1e-3f) << textAnchorName(c.anchor);
    EXPECT_NEAR(b.y + c.y * b.height, 0, 1e-3f) << textAnchorName(c.anchor);
  }
  // Lines line up on the side the alignment names, wherever the anchor put the block.
  text->anchor = TextAnchor::UpperLeft;
  for (auto [alignment, side] : {std::pair{TextMesh::Alignment::Left, 0}, {TextMesh::Alignment::Right, 1}}) {
    text->alignment = alignment;
    const TextLayout& l = text->layoutFor(48);
    // The line break makes no quad: H and i are 0 and 1, and World is 2 to 6. The picks below
    // depend on these positions.
    ASSERT_EQ(l.quads.size(), 7u);
    const Rect first = side ? l.quads[1].position : l.quads[0].position;   // "i" or "H"
    const Rect second = side ? l.quads[6].position : l.quads[2].position;  // "d" or "W"
    // Compares the outer letters of the two lines on the aligned side. The tolerance is wide
    // because letters differ in the blank space beside their shapes.
    EXPECT_NEAR(side ? first.xMax() : first.x, side ? second.xMax() : second.x, 0.15f) << side;
    // With the UpperLeft anchor the block runs from 0 to its width under both alignments, so
    // alignment moves lines inside the block and not the block itself.
    EXPECT_NEAR(side ? l.bounds.xMax() : l.bounds.x, side ? text->layoutFor(48).bounds.width : 0, 1e-3f);
  }
}
