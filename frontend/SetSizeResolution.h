#pragma once
// Rescales its old-style screen button, laid out for an 800 x 600 screen, to the device's screen
// when it starts: it stays square, its side following the screen's width.

#include "engine/core/Component.h"

namespace frontend {

class SetSizeResolution : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<SetSizeResolution>& t);
  void start() override;
};

}  // namespace frontend
