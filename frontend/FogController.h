#pragma once
// Sets the scene's fog when it starts (a foggy evening is one of the weathers).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Light.h"

namespace frontend {

class FogController : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<FogController>& t);
  bool isFogActive = true;
  pitch::Color fogColor{0.6f, 0.62f, 0.66f, 1};
  pitch::FogMode fogMode = pitch::FogMode::Linear;
  float fogStartDistance = 10;
  float fogEndDistance = 120;
  void start() override;
};

}  // namespace frontend
