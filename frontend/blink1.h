#pragma once
// The quicker blink, every 0.15 s.

#include "frontend/blink.h"

namespace frontend {

class blink1 : public blink {
 public:
  static void reflect(pitch::TypeBuilder<blink1>& t);

 protected:
  float period() const override { return 0.15f; }
};

}  // namespace frontend
