#pragma once
// Button helpers of the cup screens: it restores normal time and sound when its scene starts,
// loads a scene by name (setting the cup stage to the second group match first), opens a page,
// and plays the button sound.

#include <string>

#include "engine/core/Component.h"

namespace pitch {
class AudioSource;
}

namespace frontend {

class buttonmanager1 : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<buttonmanager1>& t);
  pitch::Ref<pitch::AudioSource> audioSource;
  std::string impact;  // clip name

  void start() override;
  void loadscene(std::string scenename);
  void openurl(std::string a);
  void playaudio1();
};

}  // namespace frontend
