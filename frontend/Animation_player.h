#pragma once
// Named handlers that play the camera-swing states of the animator on its object.

#include "engine/core/Component.h"

namespace frontend {

class Animation_player : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Animation_player>& t);
  void playFirst();
  void play2nd();
  void play3rd();

 private:
  void playState(const char* state);
};

}  // namespace frontend
