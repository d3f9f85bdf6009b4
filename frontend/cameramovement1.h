#pragma once
// The second menu camera's orbit, the same as cameramovement.

#include "frontend/cameramovement.h"

namespace frontend {

class cameramovement1 : public cameramovement {
 public:
  static void reflect(pitch::TypeBuilder<cameramovement1>& t);
};

}  // namespace frontend
