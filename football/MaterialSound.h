#pragma once
// Pitch-side furniture that sounds when the ball hits it hard enough.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace pitch {
class AudioSource;
}

namespace football {

class MaterialSound : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<MaterialSound>& t);
  std::string clip;  // clip name
  pitch::Ref<pitch::AudioSource> source;

  static constexpr float kMinImpactSpeed = 2;

  void onCollisionEnter(const pitch::Collision& c) override;
};

}  // namespace football
