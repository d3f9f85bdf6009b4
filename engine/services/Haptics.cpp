#include "engine/services/Haptics.h"

#include "engine/core/Run.h"
#include "engine/services/HapticsPlatform.h"
#include "engine/services/Settings.h"

namespace pitch::haptics {

namespace {
// The pulses this run asked for.
struct Asked {
  uint32_t n = 0;
};
uint32_t& asked() { return Run::current().get<Asked>().n; }
}  // namespace

void pulse(Pulse kind) {
  if (Settings::getInt("Vibration", 1) == 0) return;
  ++asked();
  // A kick is a tick under the thumb, a save a firmer knock, a goal a double beat.
  static constexpr int kKick[] = {15};
  static constexpr int kSave[] = {35};
  static constexpr int kGoal[] = {60, 60, 90};
  switch (kind) {
    case Pulse::Kick:
      haptics_platform::vibrate(kKick, 1);
      break;
    case Pulse::Save:
      haptics_platform::vibrate(kSave, 1);
      break;
    case Pulse::Goal:
      haptics_platform::vibrate(kGoal, 3);
      break;
  }
}

uint32_t pulsesAsked() { return asked(); }

}  // namespace pitch::haptics
