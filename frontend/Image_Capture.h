#pragma once
// The camera shutter: its handler playSound clicks once on the object's audio source.

#include <string>

#include "engine/core/Component.h"

namespace frontend {

class Image_Capture : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Image_Capture>& t);
  std::string shutterShound;
  void playSound();
};

}  // namespace frontend
