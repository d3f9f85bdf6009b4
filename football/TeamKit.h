#pragma once
// Dresses the figures of a menu scene (the anthem line-ups, the walk-on) in a side's kit when
// the scene starts: the material's main texture becomes the kit picture of the team stored under
// `key`. On the cup path the computer side is the current stage's opponent, which the stage
// screen has not stored yet when these scenes come first.

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace football {

class TeamKit : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<TeamKit>& t);
  std::string key = "Local";
  pitch::MaterialPtr material;

  void start() override;
  // The team the side plays as now.
  std::string team() const;
};

}  // namespace football
