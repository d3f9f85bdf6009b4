#pragma once
// The goals again, from the full-time panel: each goal's clip of the match record played back,
// the build-up from a broadcast camera beside the pitch, the strike in slow motion from behind
// the goal, the celebration from the side again, with the scorer and the minute on screen and
// the recorded sounds heard. A tap skips to the next goal; after the last the panel comes back
// as it was.
//
// The replay only draws: while it plays the game's time is stopped (no physics step, no timer,
// no routine moves) and every recorded object is put where the record says, after the game's
// own handlers ran; when it ends everything it moved is put back. The HUD's clock reads the
// recorded moment's match time meanwhile, not the final whistle's.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "football/MatchRecorder.h"

namespace pitch {
class AudioSource;
}

namespace football {

class ScorerTimeHUD;

class HighlightsReplay : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<HighlightsReplay>& t);
  pitch::Ref<MatchRecorder> recorder;
  pitch::Ref<pitch::GameObject> overlay;          // shown while a goal plays; a tap on it calls Skip
  pitch::Ref<pitch::GameObject> caption;          // the scorer and the minute
  pitch::Ref<pitch::AudioSource> sound;           // plays the recorded sounds; ignores the master volume
  float slowMotion = 0.3f;                        // speed of the strike
  float strikeBefore = 1.2f, strikeAfter = 0.5f;  // seconds around the goal played slowly

  // Bound to the panel's Highlights button and to a tap on the overlay.
  void Play();
  void Skip();

  bool playing() const { return goal_ >= 0; }
  int goal() const { return goal_; }
  // The frame of the goal's clip on screen now, or -1.
  int shownFrame() const { return shown_; }
  bool slowNow() const;
  bool behindGoalNow() const;

  void update() override;
  void lateUpdate() override;

 private:
  struct Saved {
    pitch::Vec3 position;
    pitch::Quat rotation;
    uint8_t clip = MatchRecorder::kNoClip;
    float clipTime = 0, clipSpeed = 1;
  };
  const MatchRecorder::GoalClip* clip() const;
  void begin(int goal);
  void finish();
  void advance(float dt);
  void apply(const MatchRecorder::Frame& f);
  void placeCamera(const MatchRecorder::Frame& f, bool snap);

  int goal_ = -1;
  int shown_ = -1;
  double clock_ = 0;  // clip seconds played
  float timeScale_ = 1;
  pitch::Vec3 panelScale_;
  std::vector<Saved> saved_;
  pitch::Vec3 cameraPosition_, cameraLook_;
  pitch::Quat cameraRotation_;
  bool cameraSet_ = false;
  pitch::Ref<ScorerTimeHUD> matchClock_;
  pitch::Ref<pitch::GameObject> marker_;  // the controlled player's ring, hidden while a goal plays
};

}  // namespace football
