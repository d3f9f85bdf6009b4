#pragma once
// A short buzz of the device in the player's hands for the moments a player should feel: a kick,
// a save, a goal. Where the device offers one (a phone's browser: navigator.vibrate); a desktop
// has none and stays still. The settings key "Vibration" set to 0 turns it off; it is on unless
// so.

#include <cstdint>

namespace pitch::haptics {

enum class Pulse : uint8_t { Kick, Save, Goal };

void pulse(Pulse kind);

// The pulses this run asked for (those turned off by the setting aside), for tests.
uint32_t pulsesAsked();

}  // namespace pitch::haptics
