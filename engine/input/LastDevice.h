#pragma once
// Which kind of device the player pressed with last, so that a hint can speak of keys to a player
// at a keyboard, of clicks to one with a mouse and of taps on a touch screen.
//
// Until the first press the kind is a guess: a desktop's mouse, unless the platform knows better
// (a browser whose pointer is coarse guesses a touch screen). The first real press replaces the
// guess, and a guess after it is ignored. The window backend notes the kind of every press it
// passes on (a key, a mouse button, a finger); scripted input and the autopilot note nothing, so
// a headless run keeps the guess unless a test notes a kind itself.
//
// A new kind goes at the end of Device, with its name in deviceName; readers that pick texts by
// kind (kit/DeviceHint.h) fall back from a kind they have no text for.

#include <cstdint>
#include <string_view>

namespace pitch::input {

enum class Device : uint8_t {
  Mouse,        // a desktop's mouse, which the game reads as finger 0
  TouchScreen,  // fingers on the screen
  Keyboard,
  Controller,  // a game controller: a button pressed or a stick pushed well away from its rest
};
inline constexpr int kDeviceKinds = 4;

// "mouse", "touch", "keyboard", "pad": the kind's name in text-table keys and reports.
std::string_view deviceName(Device device);

// The kind of the player's last press, or the guess before any.
Device lastDevice();
// The kind named by deviceName; false for any other text.
bool deviceFromName(std::string_view name, Device& out);
// The player steers by keys or a controller rather than by pointing: what a focus ring is for.
bool pointerless();
// The player pressed with this kind.
void noteDevice(Device device);
// Before the first press, what the platform suggests; ignored once a press was noted.
void guessDevice(Device device);
// A press has been noted (false: lastDevice() is still the guess).
bool deviceNoted();
// Grows by one whenever lastDevice() changes, so a reader can look again only then.
uint32_t deviceChanges();

// Back to a desktop's mouse, guessed (between tests; resetAll() does it too).
void resetDevice();

}  // namespace pitch::input
