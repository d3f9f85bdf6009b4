#pragma once
// Makes a figure react when the display it sits on is shown: the umpire signals a six or a four
// when the runs flash up, the batter bows his head when "OUT" appears. With `onlyWhenText` set,
// it reacts only while that text reads one of `textIs`.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace kit {
class AnimatedSprite;
}
namespace pitch::ui {
class Text;
}

namespace cricket {

class SignalOnShow : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<SignalOnShow>& t);
  pitch::Ref<kit::AnimatedSprite> figure;
  std::string animation;
  pitch::Ref<pitch::ui::Text> onlyWhenText;
  std::vector<std::string> textIs;

  void onEnable() override;
};

}  // namespace cricket
