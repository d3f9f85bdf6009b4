#pragma once
// Internal to the services module: how a pulse reaches the device, on a desktop
// (HapticsDesktop.cpp) and in a web page (HapticsWeb.cpp).

#ifndef PITCH_INTERNAL_SERVICES
#error "engine/services/HapticsPlatform.h is internal to the services module"
#endif

namespace pitch::haptics_platform {

// `count` durations in milliseconds, buzzing and resting by turns, starting with a buzz.
void vibrate(const int* pattern, int count);

}  // namespace pitch::haptics_platform
