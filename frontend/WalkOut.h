#pragma once
// A figure that walks forward out of the tunnel when its object is shown, then stands.

#include <string>

#include "engine/core/Component.h"

namespace frontend {

class WalkOut : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<WalkOut>& t);
  float speed = 1.3f;  // units per second
  float distance = 8;  // units
  float delay = 0;     // seconds before the first step
  std::string walkClip = "walk";
  std::string restClip = "rest";

  void onEnable() override;
  void update() override;

 private:
  float walked_ = 0, waited_ = 0;
  bool walking_ = false;
};

}  // namespace frontend
