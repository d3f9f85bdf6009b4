// Rendering a match-sized scene at 1280 x 720: 25 animated figures, a marked pitch, a stadium of
// four stands, a ball with its shadow, and a HUD of a dozen texts and a dozen images.
//
//   BM_RenderBuildDrawList   CPU cost of building the frame's 3D draw list (no GPU), per frame
//   BM_RenderFrame           whole frames drawn by the GL backend (Mesa's software rasteriser
//                            under Xvfb here) and swapped; "fps" is frames per second
//
// The GL case needs a display; without one it is skipped with a message.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/FigureBuilder.h"
#include "engine/render/Font.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureGen.h"
#include "engine/render/gl/GlRenderer.h"

namespace pitch {
namespace {

// A HUD like the match's: score, clock, names, buttons and shields, redrawn every frame.
struct BenchHud : System, OverlaySource {
  std::vector<TexturePtr> images;
  TextLayout layout;
  FontPtr font = Font::get();
  const char* texts[12] = {"2    1", "45:00", "FRANCE",    "BRAZIL", "PASS",      "SHOOT",
                           "PAUSE",  "GOAL!", "Player 10", "Keeper", "Half time", "Cup: semi-final"};
  BenchHud() {
    for (const char* d : {"flag:France", "flag:Brazil", "shield:#1e4fd8:F", "shield:#009c3b:B", "solid:#000000",
                          "solid:#ffffff", "puff", "blob", "flag:Italy", "flag:Spain", "flag:Germany", "ball"})
      images.push_back(textures::get(d));
  }
  void buildOverlay(DrawList2D& out, int w, int h) override {
    for (size_t i = 0; i < images.size(); ++i) {
      const float x = 20 + static_cast<float>(i % 6) * 90,
                  y = static_cast<float>(h) - 80 - static_cast<float>(i / 6) * 70;
      out.addQuad({x, y, 80, 60}, {0, 0, 1, 1}, Color::white(), images[i].get());
    }
    TextStyle style;
    style.size = 28;
    for (int i = 0; i < 12; ++i) {
      font->layout(texts[i], style, layout);
      const float ox = static_cast<float>(w) - 320 + static_cast<float>(i % 2) * 150;
      const float oy = static_cast<float>(h) - 40 - static_cast<float>(i / 2) * 40;
      for (const GlyphQuad& q : layout.quads)
        out.addQuad({ox + q.position.x, oy + q.position.y, q.position.width, q.position.height}, q.uv, Color::white(),
                    layout.texture.get());
    }
  }
};

struct BenchScene {
  World world;
  std::vector<FigureBuilder*> figures;
  std::vector<Vec3> spots;  // where each figure runs on the spot
  BenchHud hud;
  double t = 0;

  BenchScene() {
    Screen::setSize(1280, 720);
    GameObject* cam = world.createObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->setPosition({0, 24, -46});
    cam->transform()->lookAt({0, 0, -4});
    auto* c = cam->addComponent<Camera>();
    c->fieldOfView = 45;
    c->clearColor = {0.5f, 0.7f, 0.9f, 1};
    world.createObject("Sun")->addComponent<Light>()->transform()->setRotation(Quat::euler(50, 30, 0));

    auto solid = [&](const char* name, const char* mesh, Vec3 at, Vec3 scale, const char* texture, Vec2 uvScale) {
      GameObject* go = world.createObject(name);
      go->transform()->setPosition(at);
      go->transform()->setLocalScale(scale);
      auto* r = go->addComponent<MeshRenderer>();
      r->sharedMesh = meshes::builtin(mesh);
      r->sharedMaterial = Material::named(texture);
      r->sharedMaterial->setMainTexture(textures::get(texture));
      r->sharedMaterial->mainTextureScale = uvScale;
      return r;
    };
    solid("Pitch", "plane", {0, 0, 0}, {11.1f, 1, 7.4f}, "grass", {1, 1});
    solid("Stand North", "box", {0, 6, 44}, {130, 12, 6}, "crowd", {13, 1});
    solid("Stand South", "box", {0, 6, -44}, {130, 12, 6}, "crowd", {13, 1});
    solid("Stand East", "box", {62, 6, 0}, {6, 12, 82}, "crowd", {8, 1});
    solid("Stand West", "box", {-62, 6, 0}, {6, 12, 82}, "crowd", {8, 1});
    GameObject* ball = solid("Ball", "sphere", {1, 0.11f, 0}, Vec3::one() * 0.22f, "ball", {1, 1})->gameObject();
    world.createObject("Ball Shadow", ball->transform())->addComponent<BlobShadow>()->radius = 0.2f;

    for (int i = 0; i < 25; ++i) {
      GameObject* go = world.createObject("Figure " + std::to_string(i));
      spots.push_back({static_cast<float>(i % 5) * 16 - 32, 0, static_cast<float>(i / 5) * 10 - 20});
      go->transform()->setPosition(spots.back());
      go->setActive(false);
      auto* f = go->addComponent<FigureBuilder>();
      f->primary = i % 2 ? Color(0.85f, 0.1f, 0.1f) : Color(0.1f, 0.3f, 0.85f);
      go->setActive(true);
      figures.push_back(f);
    }
    world.addSystem(&hud);
  }

  // Running legs and arms, as a clip player would pose the bones every frame.
  void animate() {
    t += 1.0 / 60;
    for (size_t i = 0; i < figures.size(); ++i) {
      const float phase = static_cast<float>(t * 8 + static_cast<double>(i));
      const float s = std::sin(phase) * 35;
      FigureBuilder* f = figures[i];
      f->bone("Bip001 L Thigh")->setLocalRotation(Quat::euler(s, 0, 0));
      f->bone("Bip001 R Thigh")->setLocalRotation(Quat::euler(-s, 0, 0));
      f->bone("Bip001 L Calf")->setLocalRotation(Quat::euler(std::max(0.0f, s) + 10, 0, 0));
      f->bone("Bip001 R Calf")->setLocalRotation(Quat::euler(std::max(0.0f, -s) + 10, 0, 0));
      f->bone("Bip001 L UpperArm")->setLocalRotation(Quat::euler(-s, 0, 0));
      f->bone("Bip001 R UpperArm")->setLocalRotation(Quat::euler(s, 0, 0));
      f->transform()->setPosition(spots[i] + Vec3(0, 0, 2 * std::sin(phase * 0.1f)));
    }
  }
};

void BM_RenderBuildDrawList(benchmark::State& state) {
  BenchScene scene;
  RenderFrame frame;
  for (auto _ : state) {
    scene.animate();
    buildRenderFrame(scene.world, frame);
    benchmark::DoNotOptimize(frame.items.data());
  }
  state.counters["items"] = frame.stats.items;
  state.counters["triangles"] = frame.stats.triangles;
  state.counters["culled"] = frame.stats.culled;
}
BENCHMARK(BM_RenderBuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_RenderFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run `make bench` under tools/with-display.sh for the GL frame rate");
    return;
  }
  std::string error;
  std::unique_ptr<Window> window = Window::create({"render bench", 1280, 720, false, false}, &error);
  std::unique_ptr<GlRenderer> gl = window ? GlRenderer::create(&error) : nullptr;
  if (!gl) {
    state.SkipWithError(("no OpenGL 3.3 window: " + error).c_str());
    return;
  }
  BenchScene scene;
  Screen::setSize(window->width(), window->height());
  RenderSystem render(gl.get());
  scene.world.addSystem(&render);
  for (int i = 0; i < 5; ++i) {  // textures and meshes reach the GPU before timing starts
    scene.world.frame(1.0 / 60);
    window->swapBuffers();
  }
  for (auto _ : state) {
    window->pumpEvents();
    scene.animate();
    scene.world.frame(1.0 / 60);
    window->swapBuffers();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["items"] = render.lastFrame().stats.items;
  state.counters["overlay_quads"] = static_cast<double>(render.lastOverlay().vertices.size() / 4);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
}  // namespace pitch
