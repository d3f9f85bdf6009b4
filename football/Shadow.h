#pragma once
// A flat shadow lying on the grass whatever its parent does.

#include "engine/core/Component.h"

namespace football {

class Shadow : public pitch::Component {
 public:
  void lateUpdate() override;
};

}  // namespace football
