#pragma once
// Pitch-side furniture that sounds when the ball hits it hard enough.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace pitch {
class AudioSource;
}

class MaterialSound : public pitch::Component {
 public:
  std::string clip;  // clip name
  pitch::Ref<pitch::AudioSource> source;

  static constexpr float kMinImpactSpeed = 2;

  void onCollisionEnter(const pitch::Collision& c) override;
};
