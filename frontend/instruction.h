#pragma once
// The one-time instructions panel: once acknowledged it stays hidden, also after a restart.

#include "engine/core/Component.h"

namespace frontend {

class instruction : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<instruction>& t);
  void start() override;
  void INs();
};

}  // namespace frontend
