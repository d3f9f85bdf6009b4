#pragma once
// The animation server: owns the clip library and, in the frame's animate phase (after routines
// and delayed calls, before after-frame handlers), steps every enabled Animation and Animator on
// scaled time. Clip events therefore fire there, and after-frame handlers see this frame's pose
// (and may override bones, such as a head turned toward the ball).

#include <string>
#include <vector>

#include "engine/animation/AnimationLibrary.h"
#include "engine/core/World.h"

namespace pitch {

// A component the animation server steps; it joins the server while enabled.
class AnimatedComponent : public Component {
 public:
  virtual void stepAnimation(float dt) = 0;
  void onEnable() override;
  void onDisable() override;
};

class AnimationSystem : public System {
 public:
  // An empty folder means the assets' "anim" folder.
  explicit AnimationSystem(std::string animFolder = {});

  AnimationLibrary& clips() { return library_; }

  void animate(World& world, float dt) override;

  void add(AnimatedComponent* c);
  void remove(AnimatedComponent* c);
  size_t memberCount() const { return members_.size(); }

 private:
  AnimationLibrary library_;
  std::vector<Ref<AnimatedComponent>> members_;
  std::vector<Ref<AnimatedComponent>> stepping_;  // the members as the step began; reused
  const World* scanned_ = nullptr;                // components enabled before this server joined are found once
};

}  // namespace pitch
