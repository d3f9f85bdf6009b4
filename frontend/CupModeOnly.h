#pragma once
// Shows its object only on the cup path (or, with `cup` off, only outside it), so one screen can
// serve the friendly and the cup.

#include "engine/core/Component.h"

namespace frontend {

class CupModeOnly : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<CupModeOnly>& t);
  bool cup = true;
  void awake() override;
};

}  // namespace frontend
