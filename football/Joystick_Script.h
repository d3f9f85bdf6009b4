#pragma once
// The on-screen stick on the left half of the screen, drawn as a screen texture. Knob mode drags
// the texture itself within its own half-size; touch-pad mode measures the drag from where the
// finger went down inside the zone. Output `position` is in -1..1 per axis after the dead zone.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "kit/ScreenControls.h"

namespace pitch::ui {
class ScreenTexture;
}

namespace football {

struct Boundary {
  pitch::Vec2 min;
  pitch::Vec2 max;
  static void describe(pitch::StructFields<Boundary>& f);
};

class Joystick_Script : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Joystick_Script>& t);
  // Shared by every joystick of the scene.
  static inline const char* joysticksTag = "joystick";
  static std::vector<pitch::Ref<Joystick_Script>> joysticks;
  static bool enumeratedJoysticks;
  static inline const float tapTimeDelta = 0.3f;

  bool touchPad = false;
  bool fadeGUI = false;
  pitch::Vec2 deadZone;
  bool normalize = false;
  int32_t tapCount = -1;
  pitch::Rect touchZone;
  int32_t lastFingerId = -1;
  float tapTimeWindow = 0;
  pitch::Vec2 fingerDownPos;
  pitch::Ref<pitch::ui::ScreenTexture> gui;
  pitch::Rect defaultRect;
  Boundary guiBoundary;
  pitch::Vec2 guiTouchOffset;
  pitch::Vec2 guiCenter;
  pitch::Vec2 position;
  // The ring drawn round the knob's travel (knob mode), laid out when the stick wakes: centred on
  // the knob at rest, as wide as the knob can reach.
  pitch::Ref<pitch::ui::ScreenTexture> baseRing;

  bool isFingerDown() const { return lastFingerId != -1; }
  void setLatchedFinger(int fingerId) {
    if (lastFingerId == fingerId) Restart();
  }
  void Restart();
  // The per-axis dead zone (and `normalize`) on a value in -1..1, as the output gets it; a
  // controller's stick steers through it too.
  pitch::Vec2 shaped(pitch::Vec2 raw) const;
  void Enable() { setEnabled(true); }
  void Disable() { setEnabled(false); }

  void awake() override;
  void update() override;

  static void resetStatics();

 private:
  // Lays the stick out for the screen as it is now: the first time, and after it changed size.
  void fit();

  kit::ControlLayout layout_;
  pitch::Vec2 screenShift_;
  pitch::Color restColor_;
};

}  // namespace football
