// Rendering a match-sized scene at 1280 x 720: 25 animated figures, a marked pitch, a stadium of
// four stands, a ball with its shadow, and a HUD of a dozen texts and a dozen images.
//
//   BM_RenderBuildDrawList   CPU cost of building the frame's 3D draw list (no GPU), per frame
//   BM_RenderFrame           whole frames drawn by the GL backend (Mesa's software rasteriser
//                            under Xvfb here) and swapped; "fps" is frames per second
//
// The GL case needs a display; without one it is skipped with a message.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "art/FigureBuilder.h"
#include "engine/app/Options.h"
#include "engine/app/Services.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Font.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureGen.h"
#include "engine/render/gl/GlRenderer.h"

namespace pitch {
namespace {

using art::FigureBuilder;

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

namespace pitch {
namespace {

// Times the backend's calls: what the main thread spends handing the frame to GL.
class TimedBackend final : public RenderBackend {
 public:
  explicit TimedBackend(RenderBackend& inner) : inner_(inner) {}
  void drawFrame(const RenderFrame& frame) override {
    const auto t0 = std::chrono::steady_clock::now();
    inner_.drawFrame(frame);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    drawCalls += frame.stats.items;
  }
  void drawOverlay(const DrawList2D& list, int width, int height) override {
    const auto t0 = std::chrono::steady_clock::now();
    inner_.drawOverlay(list, width, height);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  bool readPixels(Image& out) override { return inner_.readPixels(out); }
  double seconds = 0;
  long drawCalls = 0;

 private:
  RenderBackend& inner_;
};

// Brackets the renderer in the draw phase: the time between is the draw list and its submission.
class DrawMarker final : public System {
 public:
  DrawMarker(double& total, std::chrono::steady_clock::time_point& began, bool opening)
      : total_(total), began_(began), opening_(opening) {}
  void draw(World&) override {
    const auto now = std::chrono::steady_clock::now();
    if (opening_)
      began_ = now;
    else
      total_ += std::chrono::duration<double>(now - began_).count();
  }
  int order() const override { return opening_ ? 499 : 501; }

 private:
  double& total_;
  std::chrono::steady_clock::time_point& began_;
  bool opening_;
};

// The real match scene in a window, played by the autopilot with no frame-rate cap, at a
// phone-like small size, 720p and 1080p, and the larger two again with the 3D scene drawn at half
// size. The main thread's frame is split into game work
// (everything but drawing), the draw list (building the 3D frame and the overlay) and submit
// (the GL calls), with the buffer swap on its own; draw_calls counts the 3D items.
void BM_WindowedMatch(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run `make bench` under tools/with-display.sh for the windowed match");
    return;
  }
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const float scale = static_cast<float>(state.range(2)) / 100.0f;
  std::string error;
  std::unique_ptr<Window> window = Window::create({"match bench", width, height, false, false}, &error);
  std::unique_ptr<GlRenderer> gl = window ? GlRenderer::create(&error) : nullptr;
  if (!gl) {
    state.SkipWithError(("no OpenGL 3.3 window: " + error).c_str());
    return;
  }
  char pattern[] = "/tmp/pitchside-bench-XXXXXX";
  const std::string dataDir = mkdtemp(pattern) ? pattern : "/tmp";
  resetProcessState();
  log::setEcho(false);
  Options o;
  o.headless = true;  // silent audio; the window and the renderer are added here
  o.scene = "matchstart";
  o.dataDir = dataDir;
  o.seed = 7;
  o.autopilot = true;
  o.uncapped = true;
  auto services = std::make_unique<Services>(o);
  World& w = services->world();
  Screen::setSize(window->width(), window->height());
  gl->setRenderScale(scale);
  TimedBackend timed(*gl);
  RenderSystem render(&timed);
  w.addSystem(&render);
  double drawPhase = 0;
  std::chrono::steady_clock::time_point began;
  DrawMarker open(drawPhase, began, true), close(drawPhase, began, false);
  w.addSystem(&open);
  w.addSystem(&close);
  if (!services->start()) {
    state.SkipWithError("the match scene did not load");
    return;
  }
  for (int i = 0; i < 30; ++i) {  // textures and meshes reach the GPU, the kick-off is played
    window->pumpEvents();
    w.frame(1.0 / 30);
    window->swapBuffers();
  }
  drawPhase = 0;
  timed.seconds = 0;
  timed.drawCalls = 0;
  double frameTotal = 0, swap = 0;
  for (auto _ : state) {
    window->pumpEvents();
    const auto t0 = std::chrono::steady_clock::now();
    w.frame(1.0 / 30);
    const auto t1 = std::chrono::steady_clock::now();
    window->swapBuffers();
    const auto t2 = std::chrono::steady_clock::now();
    frameTotal += std::chrono::duration<double>(t1 - t0).count();
    swap += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
  state.counters["game_us"] = (frameTotal - drawPhase) / n * 1e6;
  state.counters["draw_list_us"] = (drawPhase - timed.seconds) / n * 1e6;
  state.counters["submit_us"] = timed.seconds / n * 1e6;
  state.counters["swap_us"] = swap / n * 1e6;
  state.counters["draw_calls"] = static_cast<double>(timed.drawCalls) / n;
  state.counters["triangles"] = render.lastFrame().stats.triangles;
  w.removeSystem(&render);
  services.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}
BENCHMARK(BM_WindowedMatch)
    ->ArgNames({"w", "h", "scale%"})
    ->Args({640, 360, 100})
    ->Args({1280, 720, 100})
    ->Args({1920, 1080, 100})
    ->Args({1280, 720, 50})
    ->Args({1920, 1080, 50})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
}  // namespace pitch
