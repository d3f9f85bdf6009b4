#pragma once
// The sun and the scene's look: one directional light shining along its object's forward axis,
// an ambient term and fog. Scenes set the look in their "settings" block; presentation scripts
// change it at run time through RenderSettings::get().

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/RenderFields.h"

namespace pitch {

class Light : public Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<Light>& t);
  Color color = Color::white();
  float intensity = 1;

  // The first enabled light of the current world, or null. A scene without one is lit by a
  // default sun from above and in front, so forgotten lighting never leaves it black.
  static Light* sun();
  static Light* sunOf(const World& world);
  void onEnable() override;
  void onDisable() override;
  ~Light() override;
};

// Numbered from 1, as scene files write them.
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
PITCH_NAMED_ENUM(FogMode, {"Linear", 1}, {"Exponential", 2}, {"ExponentialSquared", 3}, {"linear", 1}, {"exp", 2},
                 {"exp2", 3});

struct RenderSettings {
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogStartDistance = 0;  // linear fog: clear up to here
  float fogEndDistance = 300;  // linear fog: fully fogged from here
  float fogDensity = 0.01f;    // exponential modes
  Color ambientLight{0.4f, 0.4f, 0.42f, 1};

  static RenderSettings& get();
  // Back to the defaults above (between scenes and tests).
  static void reset();
  // How much of a surface at `distance` stays visible (1 = no fog), as the shaders compute it.
  float fogFactor(float distance) const;
};

// Applies a scene's "settings" block: "fog", "fogColor", "fogMode" ("Linear", "Exponential",
// "ExponentialSquared", or 1..3), "fogStart", "fogEnd", "fogDensity", "ambientLight". Every key
// it does not name goes back to its default first, so one scene's fog never leaks into the
// next; other keys of the block (the fixed step) are left to their owners. Throws FieldError
// naming the key on a bad value.
void readRenderSettings(const json& settings);

}  // namespace pitch
