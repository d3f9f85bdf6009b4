#pragma once
// The last seconds of play, kept for the goal highlights: every frame the ball, the outfield
// players and the keepers (position, rotation, the clip each figure shows and its time), the
// match clock and the sounds that started. The record is a ring of fixed size made when the
// match starts, so a steady frame allocates nothing; at each goal the six seconds before it and
// the two after are copied out of the ring into a clip of that goal.
//
// It only reads the match. The replay (HighlightsReplay) draws from the clips.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace pitch {
struct AudioClip;
class Animation;
}  // namespace pitch

namespace football {

class CoreGame;

class MatchRecorder : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<MatchRecorder>& t);

  static constexpr int kMaxBodies = 32;
  static constexpr int kMaxSounds = 6;              // sound starts kept per frame
  static constexpr int kMaxClipNames = 48;          // distinct clips a match may start
  static constexpr int kRingFrames = 720;           // 12 s at 60 frames a second
  static constexpr double kMinFrameGap = 1.0 / 70;  // faster frames than this are not all kept
  static constexpr double kBefore = 6, kAfter = 2;  // seconds of a goal's clip around the goal
  static constexpr uint8_t kNoClip = 0xff;

  struct Body {
    pitch::Vec3 position;
    pitch::Quat rotation;
    uint8_t clip = kNoClip;  // index of the figure's animation state (Animation::stateAt)
    float clipTime = 0;
  };
  struct Frame {
    double time = 0;      // game seconds
    float matchTime = 0;  // the match clock's seconds
    uint8_t soundCount = 0;
    std::array<uint8_t, kMaxSounds> sounds{};  // indices into clipNames()
    std::array<Body, kMaxBodies> bodies;
  };
  struct GoalClip {
    double goalTime = 0;
    bool local = false;  // the side the goal counts for
    std::string scorer;
    bool ownGoal = false;
    int minute = 0;
    pitch::Vec3 goalMouth;  // where the ball crossed into the goal
    std::vector<Frame> frames;
  };

  // The recorded objects in the order of Frame::bodies: the ball, the local players, the
  // computer's players, the local keeper, the computer's keeper (missing ones are skipped).
  const std::vector<pitch::Ref<pitch::GameObject>>& bodies() const { return bodies_; }
  const std::vector<GoalClip>& goals() const { return goals_; }
  // Frames in the ring now, oldest first by `at(0)`.
  int size() const { return count_; }
  const Frame& at(int i) const { return ring_[static_cast<size_t>((head_ + kRingFrames - count_ + i) % kRingFrames)]; }
  // The clip names a frame's sounds refer to.
  const char* clipName(uint8_t i) const;
  // Bytes the ring holds; fixed once the match has started.
  size_t ringBytes() const { return ring_.capacity() * sizeof(Frame); }

  void start() override;
  void lateUpdate() override;
  // One frame recorded, whatever the time since the last (measurement only).
  void lateUpdateForBench() { record(); }

 private:
  void record();
  void cut(GoalClip& clip) const;
  uint8_t internClip(const pitch::AudioClip* clip);

  pitch::Ref<CoreGame> core_;
  std::vector<pitch::Ref<pitch::GameObject>> bodies_;
  std::vector<pitch::Ref<pitch::Animation>> anims_;  // each body's clips, found once
  std::vector<Frame> ring_;
  int head_ = 0, count_ = 0;
  double lastTime_ = -1;
  int scoreSeen_ = 0;
  std::vector<GoalClip> pending_;  // goals waiting for their two seconds after
  std::vector<GoalClip> goals_;
  std::array<const pitch::AudioClip*, kMaxClipNames> clips_{};
  int clipCount_ = 0;
};

}  // namespace football
