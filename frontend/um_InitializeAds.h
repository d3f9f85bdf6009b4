#pragma once
// Brings the advertising service into being as soon as its scene loads, before any start-up
// handler, so the first request finds it initialised.

#include "engine/core/Component.h"

namespace frontend {

class um_InitializeAds : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<um_InitializeAds>& t);
  void awake() override;
};

}  // namespace frontend
