#pragma once
// The same placement as playareaads under the name other scenes use.

#include "frontend/playareaads.h"

namespace frontend {

class adssss : public playareaads {
 public:
  static void reflect(pitch::TypeBuilder<adssss>& t);
};

}  // namespace frontend
