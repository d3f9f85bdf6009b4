#pragma once
// The side-on follow camera's class-wide `corner` flag (the shooting drill's my_camera_follow).
// The match's pitch volumes clear it when they start, so it lives here rather than with the drill.

namespace kit {

struct FollowCamera {
  static inline bool corner = false;
  static void reset() { corner = false; }
};

}  // namespace kit
