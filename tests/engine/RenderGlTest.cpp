// The GL backend drawing for real into a window (under Xvfb in CI), read back pixel by pixel.

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "engine/core/Screen.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureGen.h"
#include "engine/render/gl/GlRenderer.h"

using namespace pitch;

namespace {

// The window and the renderer are opened once for a suite and kept in statics, while the world,
// camera and render system belong to the fixture object, which gtest makes anew for each test. A
// test places objects with box() or by hand, calls draw() for a frame and compares pixels of the
// picture read back. What a test sets on the shared renderer, such as its scale, lasts into the
// next test unless it is put back.
class RenderGl : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { open(-1); }
  // Without DISPLAY both pointers stay null and SetUp skips the tests; with a display but no
  // window or context the reason is printed here and SetUp fails them. The renderer is tried only
  // after a window exists. release() hands both objects to the raw statics, so TearDownTestSuite
  // must delete them.
  static void open(int multisample) {
    if (!std::getenv("DISPLAY")) return;
    std::string error;
    WindowDesc d;
    d.width = 160;
    d.height = 90;
    d.title = "render test";
    d.multisample = multisample;
    window_ = Window::create(d, &error).release();
    if (window_) gl_ = GlRenderer::create(&error).release();
    if (!gl_) std::fprintf(stderr, "no GL: %s\n", error.c_str());
  }
  // Takes the renderer down before the window it draws into, the reverse of open(). The pointers
  // go back to null because RenderGlMultisampled uses the same two statics, and its open() tests
  // them.
  static void TearDownTestSuite() {
    delete gl_;
    delete window_;
    gl_ = nullptr;
    window_ = nullptr;
    Screen::setSize(1280, 720);
  }
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the GL tests need an X display (tools/with-display.sh)";
    ASSERT_TRUE(gl_) << "a display but no OpenGL 3.3 context";
    resetProcessState();
    Screen::setSize(window_->width(), window_->height());
    camera = w.createObject("camera")->addComponent<Camera>();
    camera->clearColor = Color::black();
    w.addSystem(&system);
  }
  void TearDown() override { resetProcessState(); }

  MaterialPtr flat(Color c, Shading shading = Shading::Unlit) {
    auto m = std::make_shared<Material>();
    m->shading = shading;
    m->setColor(c);
    return m;
  }
  // The builtin box is one unit wide and centred, so size is its edge: at z 5 with size 2 its near
  // face lies at z 4. The world keeps the object; the pointer is for changing it later.
  MeshRenderer* box(Vec3 at, float size, MaterialPtr m) {
    GameObject* go = w.createObject("box");
    go->transform()->setPosition(at);
    go->transform()->setLocalScale(Vec3::one() * size);
    auto* r = go->addComponent<MeshRenderer>();
    r->sharedMesh = meshes::builtin("box");
    r->sharedMaterial = std::move(m);
    return r;
  }
  // Each call advances the world by a sixtieth of a second and draws a new frame. Where a check
  // streams str(centre(draw())), that extra frame is drawn only on failure, so the colour printed
  // comes from a later frame than the one that failed.
  Image draw() {
    w.frame(1.0 / 60);
    Image img;
    EXPECT_TRUE(gl_->readPixels(img));
    return img;
  }
  static Color centre(const Image& img) { return img.get(img.width / 2, img.height / 2); }
  // Compares red, green and blue, not alpha; 0.05 is about 12 steps of 255, room for rounding on
  // the way to the window and back.
  static bool near(Color a, Color b, float tol = 0.05f) {
    return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
  }

  // At every render scale the scene fills the window under an overlay drawn at full size.
  void scaledSceneFillsTheWindow() {
    // A box in the middle of a half-width viewport, of another colour at each scale so that no
    // frame passes on what an earlier one left; the overlay's square stays pixel-exact.
    MaterialPtr paint = flat(Color::red());
    box({0, 0, 5}, 2, paint);
    camera->rect = {0.5f, 0, 0.5f, 1};
    struct Corner : System, OverlaySource {
      void buildOverlay(DrawList2D& out, int, int) override {
        out.addQuad({0, 0, 3, 3}, {0, 0, 1, 1}, Color::green(), nullptr);
      }
    } corner;
    // The corner is a local that the world only points to, so it has to be removed before this
    // method returns.
    w.addSystem(&corner);
    const std::pair<float, Color> scales[] = {{1.0f, Color::red()}, {0.5f, Color::blue()}, {0.25f, Color::red()}};
    for (const auto& [scale, colour] : scales) {
      SCOPED_TRACE(scale);
      gl_->setRenderScale(scale);
      paint->setColor(colour);
      const Image img = draw();
      ASSERT_EQ(img.width, window_->width());
      ASSERT_EQ(img.height, window_->height());
      EXPECT_TRUE(near(img.get(img.width * 3 / 4, img.height / 2), colour)) << "the box, in the right half";
      EXPECT_TRUE(near(img.get(img.width / 4, img.height / 2), Color::black())) << "nothing drawn left of the view";
      // Picture rows count down from the top while the overlay counts up from the bottom, so row
      // height - 2 is the overlay's second row, inside its 3 pixels; row height - 5 is its fifth,
      // outside.
      EXPECT_TRUE(near(img.get(1, img.height - 2), Color::green())) << "the overlay at full size";
      EXPECT_TRUE(near(img.get(5, img.height - 5), Color::black())) << "and no larger";
    }
    gl_->setRenderScale(1);
    w.removeSystem(&corner);
  }

  static Window* window_;
  static GlRenderer* gl_;
  World w;
  Camera* camera = nullptr;
  // Initialised from gl_ when the fixture object is made, which is after SetUpTestSuite has filled
  // it.
  RenderSystem system{gl_};
};
// The same drawing in a window with four samples a pixel, as a graphics card's or a phone
// browser's window has: a scene drawn smaller must still reach it.
class RenderGlMultisampled : public RenderGl {
 protected:
  static void SetUpTestSuite() { open(1); }
};
Window* RenderGl::window_ = nullptr;
GlRenderer* RenderGl::gl_ = nullptr;

std::string str(Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

}  // namespace

TEST_F(RenderGl, DrawsTheSceneThenTheOverlayOnTop) {
  box({0, 0, 5}, 2, flat(Color::red()));
  struct Corner : System, OverlaySource {
    void buildOverlay(DrawList2D& out, int, int) override {
      out.addQuad({0, 0, 20, 20}, {0, 0, 1, 1}, Color::green(), nullptr);
    }
  } corner;
  w.addSystem(&corner);
  const Image img = draw();
  ASSERT_EQ(img.width, window_->width());
  EXPECT_TRUE(near(centre(img), Color::red())) << str(centre(img));
  EXPECT_TRUE(near(img.get(2, 2), Color::black())) << "clear colour at the top-left";
  EXPECT_TRUE(near(img.get(5, img.height - 5), Color::green())) << "the overlay's origin is the bottom-left";
  w.removeSystem(&corner);
}

TEST_F(RenderGl, AScaledSceneFillsTheWindowUnderAFullSizeOverlay) { scaledSceneFillsTheWindow(); }

TEST_F(RenderGlMultisampled, AScaledSceneFillsAMultisampledWindowToo) {
  EXPECT_GT(window_->samples(), 0) << "the display offered no window with four samples a pixel";
  scaledSceneFillsTheWindow();
}

TEST_F(RenderGl, TexturesAreTheRightWayUp) {
  GameObject* go = w.createObject("poster");
  go->transform()->setPosition({0, 0, 2});
  go->transform()->setLocalScale({4, 4, 1});
  auto* r = go->addComponent<MeshRenderer>();
  r->sharedMesh = meshes::builtin("quad");
  r->sharedMaterial = flat(Color::white());
  r->sharedMaterial->setMainTexture(textures::get("gradient:#ffffff:#000000"));
  const Image img = draw();
  const Color top = img.get(img.width / 2, 2), bottom = img.get(img.width / 2, img.height - 3);
  EXPECT_GT(top.r, 0.6f) << str(top);
  EXPECT_LT(bottom.r, 0.4f) << str(bottom);
}

TEST_F(RenderGl, NearerThingsHideFartherOnesWhateverTheOrder) {
  box({0, 0, 4}, 1, flat(Color::red()));
  box({0, 0, 8}, 6, flat(Color::blue()));
  EXPECT_TRUE(near(centre(draw()), Color::red()));
}

// As a stadium's stand stands behind a tunnel: far from the camera, a small step behind the wall,
// made before it, opaque and see-through alike, drawn full size and into the smaller target.
TEST_F(RenderGl, AWallThirtyUnitsAwayHidesWhatStandsAStepBehindIt) {
  camera->farClipPlane = 300;
  box({0, 0, 36.6f}, 10, flat(Color::red()));  // its face 1.5 behind the wall's back
  // The glass lies at z 31.6, level with the red box's near face (36.6 less half of 10), and 1.5
  // behind the wall's back at 30.1.
  GameObject* glass = w.createObject("glass");
  glass->transform()->setPosition({0, 0, 31.6f});
  glass->transform()->setLocalScale({20, 20, 1});
  auto* q = glass->addComponent<MeshRenderer>();
  q->sharedMesh = meshes::builtin("quad");
  q->sharedMaterial = flat(Color(0, 1, 0, 0.5f));
  q->sharedMaterial->mode = RenderMode::Transparent;
  q->sharedMaterial->doubleSided = true;
  MeshRenderer* wall = box({0, 0, 30}, 1, flat(Color::blue()));
  wall->transform()->setLocalScale({20, 20, 0.2f});
  for (float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    gl_->setRenderScale(scale);
    // Drawing without the wall first shows that blue comes from the wall and from nothing else,
    // and wipes the blue of the previous pass.
    wall->gameObject()->setActive(false);
    const Color behind = centre(draw());
    EXPECT_FALSE(near(behind, Color::blue())) << str(behind);
    wall->gameObject()->setActive(true);
    EXPECT_TRUE(near(centre(draw()), Color::blue())) << str(centre(draw()));
  }
  gl_->setRenderScale(1);
}

TEST_F(RenderGl, TheSunLightsFacesTowardIt) {
  box({0, 0, 5}, 2, flat(Color::white(), Shading::Lit));
  RenderSettings::get().ambientLight = {0.2f, 0.2f, 0.2f, 1};
  GameObject* sun = w.createObject("sun");
  sun->addComponent<Light>();
  const float lit = centre(draw()).r;  // the light travels +z, onto the face the camera sees
  // Half a turn about y sends the light towards -z, onto the far face, leaving the near one with
  // white times the ambient 0.2.
  sun->transform()->setRotation(Quat::euler(0, 180, 0));
  const float unlit = centre(draw()).r;
  EXPECT_GT(lit, 0.9f);
  EXPECT_NEAR(unlit, 0.2f, 0.03f) << "ambient only";
}

TEST_F(RenderGl, FogTurnsFarThingsToTheFogColour) {
  box({0, 0, 5}, 2, flat(Color::red()));
  RenderSettings& s = RenderSettings::get();
  s.fog = true;
  s.fogMode = FogMode::Linear;
  s.fogColor = Color::blue();
  // The near face lies 4 units off, beyond the end at 2, so linear fog covers it wholly; with the
  // start at 900 it lies before any fog.
  s.fogStartDistance = 0;
  s.fogEndDistance = 2;
  EXPECT_TRUE(near(centre(draw()), Color::blue())) << str(centre(draw()));
  s.fogEndDistance = 1000;
  s.fogStartDistance = 900;
  EXPECT_TRUE(near(centre(draw()), Color::red()));
}

TEST_F(RenderGl, EditedMeshesAreUploadedAgain) {
  MeshRenderer* r = box({0, 0, 5}, 1, flat(Color::red()));
  EXPECT_TRUE(near(centre(draw()), Color::red()));
  Mesh* m = r->mesh();
  for (Vec3& v : m->vertices) v.x += 3;
  // The vertices are changed in place, which the mesh cannot notice; touch() marks it changed so
  // that the renderer uploads it again. The box now spans x 2.5 to 3.5.
  m->touch();
  const Image img = draw();
  EXPECT_TRUE(near(centre(img), Color::black())) << "moved off the centre";
  EXPECT_GE(gl_->cachedMeshes(), 1);
}

// A picture edited or replaced after its first upload shows as it is now, at its old size or a
// new one, filtered smoothly (with mipmaps) or not.
TEST_F(RenderGl, EditedTexturesAreUploadedAgain) {
  GameObject* go = w.createObject("poster");
  go->transform()->setPosition({0, 0, 2});
  go->transform()->setLocalScale({4, 4, 1});
  auto* r = go->addComponent<MeshRenderer>();
  r->sharedMesh = meshes::builtin("quad");
  r->sharedMaterial = flat(Color::white());
  struct Case {
    bool nearest;
    int size;  // of the picture at its second and third uploads
  };
  for (const Case c : {Case{false, 8}, Case{false, 32}, Case{true, 8}, Case{true, 32}}) {
    SCOPED_TRACE(testing::Message() << (c.nearest ? "nearest" : "mipmapped") << ", then " << c.size << " pixels");
    // A new texture for each case makes the red picture a first upload at 8 by 8. With size 32 the
    // second upload changes the size and the third keeps it; with 8 neither does.
    auto tex = std::make_shared<Texture>(Image(8, 8, Color::red()));
    tex->nearestFilter = c.nearest;
    r->sharedMaterial->setMainTexture(tex);
    EXPECT_TRUE(near(centre(draw()), Color::red())) << str(centre(draw()));
    tex->setImage(Image(c.size, c.size, Color::blue()));
    tex->touch();
    EXPECT_TRUE(near(centre(draw()), Color::blue())) << str(centre(draw()));
    tex->editImage() = Image(c.size, c.size, Color::green());
    tex->touch();
    EXPECT_TRUE(near(centre(draw()), Color::green())) << str(centre(draw()));
  }
}

TEST_F(RenderGl, MaskTexturesTakeTheKitColours) {
  GameObject* go = w.createObject("figure");
  go->transform()->setPosition({0, 0, 1});
  auto* s = go->addComponent<SpriteRenderer>();
  s->sprite = makeSprite(textures::get("solid:#00ff00"), 1);  // green: the secondary colour's weight
  auto m = std::make_shared<Material>("Batters");
  m->shading = Shading::Unlit;
  m->mode = RenderMode::Transparent;
  m->setColor("_Secondary", Color::red());
  s->sharedMaterial = m;
  // As a mask the texture's channels weigh colours rather than being shown: full green gives the
  // secondary colour alone, red here, where a plain picture would come out green.
  s->kitPart = KitPart::Mask;
  EXPECT_TRUE(near(centre(draw()), Color::red())) << str(centre(draw()));
}
