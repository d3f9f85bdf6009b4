#pragma once
// The side-on follow camera: each physics step it eases toward a spot `kSideOffset` units along -x from its
// target, at height `YCamera`, tilted down by `xCamera` degrees and facing +x. The two angles are
// class-wide so that the pinch zoom (PinchZoom) can move them from wherever it sits.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace kit {

class my_camera_follow : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<my_camera_follow>& t);
  static constexpr float kStartHeight = 12;
  static constexpr float kStartTilt = 29;
  static constexpr float kSideOffset = 18;
  static inline float YCamera = kStartHeight;
  static inline float xCamera = kStartTilt;
  static void reset() {
    YCamera = kStartHeight;
    xCamera = kStartTilt;
  }

  pitch::Ref<pitch::Transform> target;
  pitch::Vec3 oldPos;
  float rate = 0.1f;  // 0..1 of the way per physics step

  void start() override;
  void fixedUpdate() override;
};

}  // namespace kit
