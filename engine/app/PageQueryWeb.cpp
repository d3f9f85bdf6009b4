// What the page may ask the running game, between two frames, for its own tests and read-outs:
//
//   scene               {"scene": name, "width": w, "height": h}   the active scene, screen pixels
//   rect PATH           {"x", "y", "w", "h"} or null   an object's place on the screen (a UI
//                       element's rectangle or a screen texture's), pixels from the bottom-left
//   button LABEL        the same for the active, interactable button whose label reads LABEL
//                       (letter case aside)
//   buttons             [{"path", "x", "y", "w", "h"}] every active, interactable button's place
//   controls            [{"path", "kind", "x", "y", "w", "h", "touch"}] every active, interactable
//                       button and slider on the screen: where it is drawn, and the rectangle
//                       it takes touches over ("touch": {"x", "y", "w", "h"})
//   texts               [{"path", "text", "pixels", "x", "y", "w", "h"}] every text drawn on the
//                       screen now with the pixel size of its letters
//   insets              {"left", "right", "top", "bottom"}: the safe-area insets the game holds,
//                       in screen pixels
//   focus               {"path", "ring"} or null: the button or slider that keys and a
//                       controller's d-pad hold the focus on, and whether its ring shows
//   controllers         how many game controllers are plugged in
//   probe O:C.field     the field's value or null, as the headless runner's --probe reads it
//   settings            {key: value} of the settings store as the game holds it
//   render              {"scale", "lowest", "highest", "pixelRatio", "samples"}: the 3D scene's
//                       share of the canvas now and its bounds, the device pixels per CSS pixel
//                       they were fitted to, and the samples per pixel
//   audio               {"device", "driver", "framesMixed", "clipsWaiting"}: the sound output,
//                       how much the browser has taken from the mixer so far, and how many
//                       clips are still to be made
//
// Read only: nothing here changes the game. Exported as pitchside_query to the page's script.

#include <emscripten.h>

#include <cctype>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/app/Options.h"
#include "engine/app/Probe.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace pitch {
namespace {

json rectJson(const Rect& r) { return {{"x", r.x}, {"y", r.y}, {"w", r.width}, {"h", r.height}}; }

json placeOf(GameObject* go) {
  if (!go || !go->activeInHierarchy()) return nullptr;
  if (auto* st = go->getComponent<ui::ScreenTexture>()) return rectJson(st->screenRect());
  if (auto* rt = go->getComponent<ui::RectTransform>()) return rectJson(rt->screenRect());
  return nullptr;
}

bool sameLabel(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

json buttonLabelled(World& world, std::string_view label) {
  std::vector<ui::Button*> buttons;
  world.findObjectsOfType(buttons);
  for (ui::Button* b : buttons) {
    if (!b->isInteractable()) continue;
    std::vector<ui::Text*> texts;
    b->gameObject()->getComponentsInChildren(texts);
    for (ui::Text* t : texts)
      if (sameLabel(t->text, label)) return placeOf(b->gameObject());
  }
  return nullptr;
}

json everyButton(World& world) {
  std::vector<ui::Button*> buttons;
  world.findObjectsOfType(buttons);
  json out = json::array();
  for (ui::Button* b : buttons) {
    if (!b->isInteractable()) continue;
    json place = placeOf(b->gameObject());
    if (place.is_null()) continue;
    place["path"] = b->gameObject()->path();
    out.push_back(std::move(place));
  }
  return out;
}

bool onScreen(const Rect& r) {
  return r.width > 0 && r.height > 0 && r.xMax() > 0 && r.yMax() > 0 && r.x < static_cast<float>(Screen::width()) &&
         r.y < static_cast<float>(Screen::height());
}

json everyControl(World& world) {
  std::vector<ui::Selectable*> controls;
  world.findObjectsOfType(controls);
  auto* ui = world.system<UiSystem>();
  json out = json::array();
  for (ui::Selectable* c : controls) {
    auto* rt = c->getComponent<ui::RectTransform>();
    if (!c->isInteractable() || !rt) continue;
    const Rect drawn = rt->screenRect();
    Rect touch = drawn;
    if (!onScreen(drawn) || !ui || !ui->touchArea(c->gameObject(), touch)) continue;
    json place = rectJson(drawn);
    place["path"] = c->gameObject()->path();
    place["kind"] = dynamic_cast<ui::Slider*>(c) ? "slider" : "button";
    place["touch"] = rectJson(touch);
    out.push_back(std::move(place));
  }
  return out;
}

json everyText(World& world) {
  std::vector<ui::Text*> texts;
  world.findObjectsOfType(texts);
  json out = json::array();
  for (ui::Text* t : texts) {
    if (!t->isActiveAndEnabled() || t->text.empty() || t->drawColor().a <= 0.05f) continue;
    auto* rt = t->getComponent<ui::RectTransform>();
    if (!rt) continue;
    const Rect r = rt->screenRect();
    const float pixels =
        static_cast<float>(t->appliedFontSize()) * ui::layout::pixelsPerUnit(ui::layout::toScreen(t->transform()));
    if (!onScreen(r) || pixels <= 0) continue;
    json place = rectJson(r);
    place["path"] = t->gameObject()->path();
    place["text"] = t->text.substr(0, 40);
    place["pixels"] = pixels;
    out.push_back(std::move(place));
  }
  return out;
}

json answer(std::string_view request) {
  World* world = World::current();
  if (!world) return nullptr;
  const size_t space = request.find(' ');
  const std::string_view verb = request.substr(0, space);
  const std::string arg(space == std::string_view::npos ? std::string_view{} : request.substr(space + 1));
  if (verb == "scene")
    return {{"scene", SceneManager::activeSceneName()}, {"width", Screen::width()}, {"height", Screen::height()}};
  if (verb == "rect") return placeOf(world->find(arg));
  if (verb == "button") return buttonLabelled(*world, arg);
  if (verb == "buttons") return everyButton(*world);
  if (verb == "controls") return everyControl(*world);
  if (verb == "texts") return everyText(*world);
  if (verb == "insets") {
    const ScreenInsets in = Screen::safeInsets();
    return {{"left", in.left}, {"right", in.right}, {"top", in.top}, {"bottom", in.bottom}};
  }
  if (verb == "focus") {
    const auto* ui = world->system<UiSystem>();
    const ui::Selectable* f = ui ? ui->focused() : nullptr;
    if (!f) return nullptr;
    return {{"path", f->gameObject()->path()}, {"ring", ui->focusRingShown()}};
  }
  if (verb == "controllers") return Input::controllerCount();
  if (verb == "probe" && arg.find(':') != std::string::npos) {
    if (auto v = readProbe(*world, parseProbe(arg))) return *v;
    return nullptr;
  }
  if (verb == "audio") {
    auto* audio = world->system<AudioSystem>();
    if (!audio) return nullptr;
    auto* sdl = dynamic_cast<SdlAudioDevice*>(&audio->device());
    return {{"device", audio->device().name()},
            {"driver", sdl ? sdl->driver() : std::string()},
            {"framesMixed", audio->mixer().framesMixed()},
            {"clipsWaiting", audio->clips().queuedCount()}};
  }
  if (verb == "render") {
    const RenderQuality q = windowedRenderQuality();
    return {{"scale", q.scale},
            {"lowest", q.lowest},
            {"highest", q.highest},
            {"pixelRatio", q.pixelRatio},
            {"samples", q.samples}};
  }
  if (verb == "settings") {
    json out = json::object();
    for (const SettingEntry& e : Settings::entries()) std::visit([&](const auto& v) { out[e.key] = v; }, e.value);
    return out;
  }
  return {{"error", "unknown request"}};
}

}  // namespace
}  // namespace pitch

extern "C" EMSCRIPTEN_KEEPALIVE const char* pitchside_query(const char* request) {
  // The page copies the text out before it asks again.
  static std::string reply;
  reply = pitch::answer(request ? std::string_view(request) : std::string_view{}).dump();
  return reply.c_str();
}
