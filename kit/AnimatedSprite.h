#pragma once
// Plays one animation of a SpriteSheet at a time at the global 18 frames per second (times the
// speed given to PlayAnimation), mirrors the figure left or right, and sends the animation's
// frame messages and end message to scene objects by handler name.
//
// The frame counter is a float; the frame shown is the counter rounded to the nearest integer.
// PlayAnimation starts it 0.49 before the first frame, so the first frame shows for just under
// one frame time. Each step advances it, applies the repeat style at either end, draws the frame
// when it changed and sends the messages of the frame just reached (again on every pass of a
// loop). With StayAtEnd the counter keeps creeping past the end and is pulled back, so the end
// handling repeats while the frame is held, and a forward animation redraws (and re-sends) its
// held frame every half frame time: messages meant to fire once belong on earlier frames.
// A step that jumps over frames (a slow frame, a fast animation) still sends the messages of
// every frame it went past, in order and once each, before those of the frame it lands on.
//
// Frames are drawn on the object's SpriteRenderer, and on its UI Image when it has one; an
// object with neither gets a SpriteRenderer.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "kit/SpriteSheet.h"

namespace pitch {
class SpriteRenderer;
namespace ui {
class Image;
}
}  // namespace pitch

namespace kit {

// A callback without arguments that can be compared (ContinueAnimation keeps an animation going
// only when it was started with the same one), and that never allocates.
struct SpriteCallback {
  void (*fn)(void*) = nullptr;
  void* context = nullptr;
  explicit operator bool() const { return fn != nullptr; }
  void operator()() const {
    if (fn) fn(context);
  }
  bool operator==(const SpriteCallback&) const = default;
};

class AnimatedSprite : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<AnimatedSprite>& t);
  static constexpr float globalFramerate = 18;
  static constexpr float timePerFrame = 1.0f / globalFramerate;
  static const pitch::Quat right;
  static const pitch::Quat left;

  pitch::Ref<SpriteSheet> sheet;
  std::string startAnimation;
  float startSpeed = 1;
  int startDirection = 0;
  float randomOffset = 0;
  float timeOffset = 0;
  SpriteCallback onFrameChange;
  SpriteCallback onAnimationEnd;
  float frame = 0;
  float frameDirection = 0;
  float nextFrameIn = 0;
  float pauseTime = 0;
  int lastFrame = 0;
  pitch::Ref<pitch::SpriteRenderer> sprender;
  pitch::Ref<pitch::ui::Image> targetImage;
  pitch::Ref<pitch::GameObject> myObject;
  bool paused = false;

  // The animation playing; null before the first PlayAnimation or when its sheet is gone.
  const SpriteAnimation* currentAnimation() const;
  int FacingDirection() const { return facingDirection_; }
  bool JustChangedFrames() const { return justChangedFrames_; }
  int Frame() const;
  const std::string& CurrentAnimationName() const;

  // `direction` below 0 turns the figure to `left`, above 0 to `right`, 0 keeps its facing;
  // `anidir` is the signed speed (1 forward from the first frame, -1 backward from the last).
  void PlayAnimation(std::string_view animation, float direction = 0, float anidir = 1, SpriteCallback ofc = {});
  void ContinueAnimation(std::string_view animation, float direction = 0, float anidir = 1, SpriteCallback ofc = {});
  void StopAnimation() { frameDirection = 0; }
  void Pause();
  void PauseForFrames(float frames);
  void UnPause();
  void AdvanceFrame(float amount) { frame += amount; }
  bool HasAnimation(std::string_view animationName) const;
  void OnAnimationEnd(SpriteCallback callback) { onAnimationEnd = callback; }
  void SetSprite(const pitch::SpritePtr& sprite);
  void Copy(const AnimatedSprite& other);

  // The handler content binds by name: plays forward at normal speed without turning.
  void Play(std::string animation) { PlayAnimation(animation); }

  void awake() override;
  void update() override;

 protected:
  // One step of `dt` seconds; what update() runs.
  void step(float dt);

 private:
  void turn(float direction);
  void drawFrame(const SpriteAnimation& a, int counterFrame);
  void applyEnd(const SpriteAnimation& a, bool highEnd, float dt);
  // The frames of `animation` a step from frame `from` to frame `to` went past without landing
  // on them, low to high whatever the direction; empty when low > high.
  struct PassedFrames {
    const SpriteAnimation* animation;
    int low, high;
    bool contains(int f) const { return f >= low && f <= high; }
  };
  PassedFrames passedFrames(const SpriteAnimation& a, int from, int to) const;
  // Sends their messages in the order of play; false when one of them started another animation.
  bool sendPassed(const SpriteAnimation& a, const PassedFrames& passed);

  pitch::Ref<SpriteSheet> playingSheet_;  // the sheet currentAnimation() points into
  int playingIndex_ = -1;
  int facingDirection_ = 0;
  bool justChangedFrames_ = false;
};

struct SpriteExtensions {
  // The renderer's world width over its sprite's width in pixels; 0 without a sprite.
  static float UnitsPerPixel(const pitch::SpriteRenderer& renderer);
  static float PixelsPerUnit(const pitch::SpriteRenderer& renderer);
};

}  // namespace kit
