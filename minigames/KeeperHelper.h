#pragma once
// A trigger volume by the keeper: the ball entering it takes the keeper's slide away. While
// `ball` is set it also draws that object toward `target` by `rate` of the gap every frame.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace minigames {

class KeeperHelper : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<KeeperHelper>& t);
  pitch::Ref<pitch::GameObject> ball;
  pitch::Ref<pitch::Transform> target;
  pitch::Vec3 oldPos;
  float rate = 0.1f;
  std::string audio;  // clip name, not played
  pitch::Ref<pitch::GameObject> keeper;

  void REsumeBall() {}
  void update() override;
  void onTriggerEnter(pitch::Collider* other) override;
  void onCollisionEnter(const pitch::Collision&) override {}
};

}  // namespace minigames
