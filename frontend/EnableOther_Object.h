#pragma once
// A delayed reveal: `G` appears `T` seconds after this starts. Its handler OnOther plays a clip
// once (a button's sound).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pitch {
class AudioSource;
}

namespace frontend {

class EnableOther_Object : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<EnableOther_Object>& t);
  pitch::Ref<pitch::GameObject> G;
  float T = 1;
  pitch::Ref<pitch::AudioSource> mSource;
  std::string mClip;

  void start() override;
  void OnOther();

 private:
  pitch::Routine reveal();
};

}  // namespace frontend
