#pragma once
// Dresses the figures of a menu scene (the anthem line-ups, the walk-on) in a side's kit when
// the scene starts: the material's main texture becomes the kit picture of the team stored under
// `key`, and the side's shield, when the scene gives one, shows the same team. On the cup path
// the computer side is the current stage's opponent, which the stage screen has not stored yet
// when these scenes come first (the "Visit" left from the stage before, or from a friendly, is
// not the team the coming match plays).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace football {

class TeamKit : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<TeamKit>& t);
  std::string key = "Local";
  pitch::MaterialPtr material;
  pitch::Ref<pitch::GameObject> shield;  // carries a sprite renderer or a UI image; optional

  void start() override;
  // The team the side plays as now.
  std::string team() const { return teamFor(key); }
  static std::string teamFor(const std::string& key);
};

}  // namespace football
