#pragma once
// The goal net bulges around the ball: each physics step while the ball is inside the goal's
// volume, every vertex of the net within `kReach` units of the ball and facing it is pulled toward the
// ball (all the way at 0.9 units, a third of the way at 2.9), and the ball is slowed by the net.
// The net keeps its last shape after the ball leaves, until the ball comes in again.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace pitch {
class MeshRenderer;
}

namespace minigames::drill {

class Goal_Script : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Goal_Script>& t);
  static constexpr float kReach = 3.0f;
  static constexpr float kNetDrag = 3;

  pitch::Ref<pitch::MeshRenderer> red;  // the net
  std::vector<pitch::Vec3> arrayOriginalVertices;

  // One step of the bulge for a ball at `ball` (world space). Returns whether any vertex moved.
  bool bulge(pitch::Vec3 ball);

  void start() override;
  void onTriggerStay(pitch::Collider* other) override;
  void onTriggerExit(pitch::Collider* other) override;

 private:
  std::vector<pitch::Vec3> normals_;    // of the rest shape
  std::vector<pitch::Vec3> restWorld_;  // the rest shape in world space, for the distances
  uint32_t placedAt_ = 0;               // the net's transform change count restWorld_ is for
  bool atRest_ = true;                  // every vertex is at rest in the mesh
  float ballDrag_ = 0;                  // the ball's own drag, given back when it leaves
  bool slowed_ = false;
};

}  // namespace minigames::drill
