/*
 * Keeps each world's enabled lights and the run's fog and ambient settings. Lights enter their
 * world's list in onEnable and leave it on disable or destruction, and sunOf takes the front one.
 * Settings are replaced as a whole by readRenderSettings or reset, and fogFactor evaluates them
 * for one distance.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"

namespace pitch {

void Light::reflect([[maybe_unused]] TypeBuilder<Light>& t) {
  t.field("color", &Light::color);
  t.field("intensity", &Light::intensity);
}

namespace {
// A world's enabled lights in enable order.
struct EnabledLights {
  std::vector<Light*> list;
};
std::vector<Light*>& enabledLights(const World& world) { return world.state<EnabledLights>().list; }
void forget(Light* l) {
  auto& list = enabledLights(l->world());
  list.erase(std::remove(list.begin(), list.end(), l), list.end());
}
// Settings hold no references; enum fields still want somewhere to send them.
struct NoReferences final : LoadContext {
  void deferRef(RefRequest) override {}
};
}  // namespace

void Light::onEnable() {
  // Removing first keeps a light from being listed twice; one enabled again moves to the end.
  forget(this);
  enabledLights(world()).push_back(this);
}
void Light::onDisable() { forget(this); }
Light::~Light() { forget(this); }

Light* Light::sun() { return World::current() ? sunOf(*World::current()) : nullptr; }

Light* Light::sunOf(const World& world) {
  const auto& list = enabledLights(world);
  return list.empty() ? nullptr : list.front();
}

// The fog, ambient light and sky of the run's scene.
RenderSettings& RenderSettings::get() { return Run::current().get<RenderSettings>(); }
void RenderSettings::reset() { get() = RenderSettings{}; }

float RenderSettings::fogFactor(float distance) const {
  if (!fog) return 1;
  switch (fogMode) {
    case FogMode::Linear:
      // An empty or reversed range would divide by zero or flip the fade, so it becomes a hard
      // edge at the start distance.
      if (fogEndDistance <= fogStartDistance) return distance < fogStartDistance ? 1.0f : 0.0f;
      // With start 0 and end 300, a surface at 75 keeps 225 / 300 = 0.75.
      return math::clamp01((fogEndDistance - distance) / (fogEndDistance - fogStartDistance));
    case FogMode::Exponential:
      return math::clamp01(std::exp(-fogDensity * distance));
    case FogMode::ExponentialSquared: {
      const float d = fogDensity * distance;
      // Density 0.01 at distance 100 gives d = 1, so about 0.37 stays visible.
      return math::clamp01(std::exp(-d * d));
    }
  }
  return 1;
}

void readRenderSettings(const json& settings) {
  // Filled apart from the live settings and assigned only at the end, so a bad value that throws
  // leaves the current look as it was. A block that is not an object gives plain defaults.
  RenderSettings s;
  if (settings.is_object()) {
    for (auto it = settings.begin(); it != settings.end(); ++it) {
      const std::string& key = it.key();
      const json& v = it.value();
      try {
        NoReferences none;
        if (key == "fog")
          readJson(s.fog, v);
        else if (key == "fogColor")
          readJson(s.fogColor, v);
        else if (key == "fogMode")
          FieldTraits<FogMode>::read(s.fogMode, v, none);
        else if (key == "fogStart")
          readJson(s.fogStartDistance, v);
        else if (key == "fogEnd")
          readJson(s.fogEndDistance, v);
        else if (key == "fogDensity")
          readJson(s.fogDensity, v);
        else if (key == "ambientLight")
          readJson(s.ambientLight, v);
      } catch (FieldError& e) {
        e.message = "settings." + key + ": " + e.message;
        throw;
      }
    }
  }
  RenderSettings::get() = s;
}

}  // namespace pitch
