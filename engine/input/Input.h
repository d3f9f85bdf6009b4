#pragma once
// What the game reads of the player's fingers, keys and controllers: one snapshot per frame.
//
// Events pushed through InputEvents.h (by the window, scripted input or the autopilot) are applied
// by InputSystem at the start of the next frame, so every reader in a frame sees the same state.
// A touch that begins and ends between two frames is still seen: Began in one frame, Ended in the
// next; likewise a key pressed and released between two frames is down for one frame.
//
// Touches
//   Positions are pixels with the origin at the bottom-left corner. A touch is reported with
//   phase Ended or Canceled for exactly one frame, then removed. Touches are listed in the order
//   they began. On a desktop the mouse is finger 0.
//   Tap count: a touch counts as a further tap when it begins within kTapInterval (0.3 s of
//   unscaled time) after a short touch (at most kTapInterval long) ended within kTapRadius of
//   the new position; otherwise its tap count is 1.
//
// Virtual buttons and axes
//   Named in assets/config/input.json (see loadConfig). Buttons are driven only by keys and
//   controller buttons, never by touches or the mouse, so a finger on an on-screen control cannot
//   also press "Fire1". Axes move toward their key target at `sensitivity` per second and fall
//   back at `gravity` per second, on unscaled time, so a paused game still eases them.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace pitch {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;
  Vec2 position;        // pixels, origin bottom-left
  Vec2 deltaPosition;   // movement since the previous frame
  float deltaTime = 0;  // unscaled seconds since the touch last moved (0 in the frame it began)
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

class Input {
 public:
  static constexpr float kTapInterval = 0.3f;  // seconds
  static float tapRadius();                    // pixels: a quarter inch at the screen's dpi, at least 16

  static int touchCount();
  // Touch i of this frame; a Touch with fingerId -1 when i is out of range.
  static Touch touch(int i);
  static const std::vector<Touch>& touches();

  static bool getKey(std::string_view key);
  static bool getKeyDown(std::string_view key);  // pressed this frame
  static bool getKeyUp(std::string_view key);    // released this frame
  // The same by key code (Keys.h), for readers that resolved their names once; an unknown code
  // reads as not pressed.
  static bool keyHeld(int code);
  static bool keyDown(int code);
  static bool keyUp(int code);
  // Any key or controller button held, or any finger down.
  static bool anyKey();
  // Any key or controller button pressed, or any touch begun, this frame.
  static bool anyKeyDown();

  // The player's last press came from a touch screen, or before any press the platform guessed
  // one (LastDevice.h).
  static bool touchScreenInUse();

  // The mouse as the desktop backend reports it through finger 0; only button 0 exists.
  static Vec2 mousePosition();
  static bool getMouseButton(int button);
  static bool getMouseButtonDown(int button);
  static bool getMouseButtonUp(int button);
  // Wheel notches turned this frame, positive away from the player; 0 without a wheel.
  static float mouseScrollDelta();

  // Controller axis value in -1..1 ("joystick axis i"); 0 for an unknown axis.
  static float controllerAxis(int axis);
  // Game controllers plugged in now, and whether one came or went this frame. Every controller
  // drives the same buttons and axes.
  static int controllerCount();
  static bool controllerAdded();
  static bool controllerRemoved();
  // The controller axis a virtual axis reads (-1: none or no such axis), for naming it.
  static int controllerAxisOf(std::string_view name);

  static bool getButton(std::string_view name);
  static bool getButtonDown(std::string_view name);
  static bool getButtonUp(std::string_view name);
  static float getAxis(std::string_view name);     // smoothed, -1..1
  static float getAxisRaw(std::string_view name);  // -1, 0, 1 from keys, or the controller value

  // Replaces the virtual buttons and axes. The format:
  //   { "buttons": { "Fire1": ["left ctrl", "joystick button 0"], ... },
  //     "axes": { "Horizontal": { "negative": ["left", "a"], "positive": ["right", "d"],
  //                               "controllerAxis": 0, "gravity": 3, "sensitivity": 3,
  //                               "dead": 0.19, "snap": true, "invert": false,
  //                               "controllerInvert": false }, ... } }
  // "dead" applies to the controller value; "snap" jumps to 0 when the opposite key is pressed;
  // "invert" flips the whole axis, "controllerInvert" only the controller value.
  // Unknown key names (and mouse names) are logged once and left out. Returns false, keeping no
  // buttons or axes, when the file cannot be read or parsed.
  static bool loadConfig(const std::string& path);
  static bool loadConfigText(std::string_view text, std::string_view source);
  // assets/config/input.json; loaded on first use when nothing else was loaded.
  static std::string defaultConfigPath();
  // Reads the default configuration now unless one is loaded (otherwise the first use reads it).
  static void prepareConfig();
  static bool hasButton(std::string_view name);
  static bool hasAxis(std::string_view name);
};

// Applies the queued input events to the snapshot at the start of every frame.
class InputSystem : public System {
 public:
  InputSystem();
  ~InputSystem() override;
  void beginFrame(World& world) override;
  int order() const override { return -100; }
};

}  // namespace pitch
