#pragma once
// The house card the advertising service shows when house advertisements are configured: a
// full-screen card of the game's own modes (the prefab "HouseAdCard") that stays across scene
// loads, closes by itself after the configured seconds of real time, and closes at a touch.

#include "engine/core/Component.h"

namespace pitch {

class HouseAdCard : public Behaviour {
 public:
  static void reflect(TypeBuilder<HouseAdCard>& t);
  float seconds = 2;

  void update() override;
  void onDestroy() override;
  void Close();

  // Puts the card up in the current world; false when there is no world or no prefab.
  static bool present();

 private:
  float shown_ = 0;
  bool closing_ = false;
};

}  // namespace pitch
