#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace football {

class CoreGame;
class Player;

// The marker under the controlled player: a bright ring lying on the grass at his feet, turned
// with the stick. When the control passes to another player his name shows above him for a
// moment (`nameLabel`, a UI text on the match canvas).
class RotateSelector : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<RotateSelector>& t);
  float speedRotation = 90;  // kept for content; not used
  pitch::Ref<Player> player;
  pitch::Ref<CoreGame> coreGame;
  pitch::Ref<pitch::GameObject> nameLabel;
  float nameSeconds = 1.5f;  // how long the name stays up after the control moves

  void start() override;
  void update() override;
  void lateUpdate() override;

 private:
  void showMarker(bool visible);
  void placeName();

  pitch::Ref<Player> shownFor_;  // the player the marker and the name were last put under
  float nameLeft_ = 0;
  bool markerShown_ = true;
};

}  // namespace football
