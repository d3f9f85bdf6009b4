#pragma once
// The advertising boards around the pitch: each physics step their materials' texture moves on
// by `factor`, starting over just above 0 once it reaches `kWrapAt`.

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace frontend {

class border_Movement : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<border_Movement>& t);
  static constexpr float kWrapAt = 200;
  static constexpr float kRestart = 0.001f;
  std::vector<pitch::MaterialPtr> m;
  float factor = 0.001f;
  float newOffset = 0;
  void fixedUpdate() override;
};

}  // namespace frontend
