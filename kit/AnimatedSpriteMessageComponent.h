#pragma once
// A target for animation messages (or buttons) that switches a behaviour of its own object on
// or off by type name: "EnableBehaviour" / "DisableBehaviour" with the type's registered name.

#include <string>

#include "engine/core/Component.h"

namespace kit {

class AnimatedSpriteMessageComponent : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<AnimatedSpriteMessageComponent>& t);
  void EnableBehaviour(std::string name);
  void DisableBehaviour(std::string name);

 private:
  void setBehaviour(const std::string& name, bool enabled);
};

}  // namespace kit
