#pragma once
// The goal frame's ring: one listener on the goal that hears, through the relays on its posts and
// crossbar, every time the ball strikes them, and plays `clip` on its own audio source, louder
// for a harder strike. Slow touches (a ball rolling against a post) stay silent.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kit/MessageRelays.h"

namespace minigames::penalty {

class WoodworkSound : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<WoodworkSound>& t);
  std::vector<pitch::Ref<kit::ColliderMessageRelay>> woodwork;
  std::string clip = "post";
  float minImpactSpeed = 2;    // units per second
  float fullImpactSpeed = 20;  // and at this speed or more, full volume
  int rings() const { return rings_; }

  void start() override;
  void onDestroy() override;

 private:
  void struck(const pitch::Collision& c);
  std::vector<std::pair<pitch::Ref<kit::ColliderMessageRelay>, int>> subscriptions_;
  int rings_ = 0;
};

}  // namespace minigames::penalty
