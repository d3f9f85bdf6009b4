#pragma once
// A slider: a value between minValue and maxValue set by dragging along the slider. A press on
// the handle drags it from where it was grabbed; a press elsewhere on the track jumps the value
// there first. Every change of value, by finger or by setValue, runs onValueChanged with the new
// value as argument (a binding with an argument of its own passes that instead).
//
// The track is the handle's parent rectangle when a handle is set, else the slider's own. The UI
// system places the handle (anchored at the value along the track, spanning it across) and the
// fill (from the track's start to the value) every frame.

#include <functional>
#include <vector>

#include "engine/ui/Binding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace pitch::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  static void reflect(pitch::TypeBuilder<Slider>& t);
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;  // written directly, it is clamped (and rounded) at the next frame, silently
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> handleRect;
  Ref<RectTransform> fillRect;
  std::vector<Binding> onValueChanged;

  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float n);
  void addListener(std::function<void(float)> listener);
  void removeAllListeners() { listeners_.clear(); }

  // Clamps the value and places the handle and the fill.
  void updateVisuals();

  void pointerDown(Vec2 screen) override;
  void pointerDrag(Vec2 screen) override;
  void pointerUp(Vec2 screen, bool over) override;

 private:
  float constrain(float v) const;
  // Where a screen point lies along the track, 0..1 in the slider's direction.
  bool trackPosition(Vec2 screen, float& t) const;
  bool vertical() const {
    return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  }
  bool reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  }

  float grabOffset_ = 0;
  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace pitch::ui
