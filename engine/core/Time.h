#pragma once
// Game time. The frame time is min(real frame time, largest frame time) x time scale; fixed
// steps run on an accumulator of that scaled time, so a time scale of 0 stops them. Inside a
// fixed-step handler the frame time reads as the fixed step.

#include <cstdint>

namespace pitch {

struct Clock {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;
  int targetFrameRate = -1;  // -1: the platform default (60 for virtual frames)
  double time = 0;           // scaled seconds since start
  double fixedTime = 0;
  double unscaledTime = 0;
  double realtime = 0;
  uint64_t frameCount = 0;
  double accumulator = 0;
  bool inFixedStep = false;
};

// The clock of the current world, as game code reads it.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void setFixedDeltaTime(float dt);
  static float timeScale();
  static void setTimeScale(float s);
  static float maximumDeltaTime();
  static void setMaximumDeltaTime(float dt);
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static int frameCount();
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
  // Seconds of one virtual frame for headless runs.
  static double virtualFrameSeconds();
};

}  // namespace pitch
