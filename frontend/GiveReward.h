#pragma once
// A reward the scene shows: every time its object becomes active, `Reward` coins go to the
// player's balance (so showing it twice pays twice).

#include "engine/core/Component.h"

namespace frontend {

class GiveReward : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<GiveReward>& t);
  int Reward = 0;

  void onEnable() override;
};

}  // namespace frontend
