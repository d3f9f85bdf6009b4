#pragma once
// The kit's button on a 3D object: pressed by a touch through its MouseMessageRelay, it swaps its
// picture between an up and a down look and raises its own events.
//
// Its looks are either texture coordinates of a UVQuad (uvsUp, uvsDown) or source rectangles of a
// nine-slice renderer (ninesliceUp, ninesliceDown, told to rebuild), whichever its object has.
// With `auto` it shows them by itself: down while a finger that began on it is on it, up
// otherwise.
//
// Events: onDown when Down turns true (the finger goes down on it), onUp when it turns false
// (lifted, or slid off), onUpAsButton when a finger that went down on it lifts on it (a click),
// and onHold every frame while it is down. Writing Down raises onDown or onUp only on a change,
// so code can press it too; a button without a collider reacts to no touch but to that.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "kit/Event.h"

namespace pitch {
class NineSliceRenderer;
}

namespace kit {

class UVQuad;
class MouseMessageRelay;

class QuarnelUIButton : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<QuarnelUIButton>& t);
  std::vector<pitch::Vec2> uvsUp = std::vector<pitch::Vec2>(4);
  std::vector<pitch::Vec2> uvsDown = std::vector<pitch::Vec2>(4);
  pitch::Rect ninesliceUp, ninesliceDown;
  bool autoLook = true;  // content field "auto"
  using ButtonEvent = Event<QuarnelUIButton*>;
  ButtonEvent onUp, onHold, onUpAsButton, onDown;
  bool down = false;
  pitch::Ref<UVQuad> quad;
  pitch::Ref<pitch::NineSliceRenderer> nmr;

  bool Down() const { return down; }
  void setDown(bool value);
  void SetUp();
  void SetDown();

  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void show(const std::vector<pitch::Vec2>& uvs, const pitch::Rect& slice);
  void buttonDown();
  void buttonUp();
  void buttonUpAsButton();
  pitch::Ref<MouseMessageRelay> relay_;
  int tokens_[4] = {0, 0, 0, 0};
};

}  // namespace kit
