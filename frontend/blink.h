#pragma once
// Blinks what its object draws: every 0.27 s, while the object is active, its sprite (or
// interface graphic) is switched on or off. An inactive object keeps the state it had.

#include "engine/core/Component.h"

namespace frontend {

class blink : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<blink>& t);
  pitch::Ref<pitch::Component> renderer;  // its own sprite renderer or graphic when not set
  int toggles = 0;

  void start() override;
  void Blink();

 protected:
  virtual float period() const { return 0.27f; }
};

}  // namespace frontend
