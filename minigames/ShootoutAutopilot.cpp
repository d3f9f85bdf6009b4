/*
 * Plays the player's side by pushing touch events from lateUpdate(). On a player's kick, kick()
 * waits until the ball is ready, planSwipe() turns an aim on the goal line into a list of screen
 * points, and later frames hand them out one at a time until the last lifts the finger. On a
 * computer's kick, keep() puts down a second finger and slides it toward a guessed spot on the
 * line. No gesture starts while the controller, judge or mover it needs is missing.
 */
#include "minigames/ShootoutAutopilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputEvents.h"
#include "engine/render/Camera.h"
#include "minigames/SimpleMatchLogic.h"
#include "minigames/levels/LevelGame.h"
#include "minigames/penalty/PenaltyKit.h"

namespace minigames {

using namespace pitch;
using namespace minigames::penalty;

namespace {

// One style for the whole process, read as each swipe is planned, so a change also reaches an
// autopilot already attached, from its next swipe.
ShotStyle& styleNow() {
  static ShotStyle s = ShotStyle::Autopilot;
  return s;
}

constexpr int kSwipeFinger = 21;
constexpr int kKeeperFinger = 22;

Vec2 screenOf(const Camera* cam, Vec3 world) {
  const Vec3 s = cam->worldToScreenPoint(world);
  return {s.x, s.y};
}

}  // namespace

class ShootoutAutopilot : public Component {
 public:
  void start() override {
    if (GameObject* go = world().find("SimpleMatchLogic")) logic_ = go->getComponent<SimpleMatchLogic>();
    levelGame_ = world().findObjectOfType<LevelGame>();
    // The turn goes into the seed, so the same seed replays the same draws while each turn gets
    // its own; the added 1 keeps the turn's term from vanishing at 0.
    const uint64_t turn = static_cast<uint64_t>(levelGame_ ? LevelGame::shot : SimpleMatchLogic::_count) + 1;
    rng_.reseed(random::currentSeed() * 0x9E3779B97F4A7C15ull + turn * 0xBF58476D1CE4E5B9ull);
    waitUntil_ = Time::unscaledTime() + rng_.range(0.6f, 1.4f);
  }

  void lateUpdate() override {
    SimpleMatchLogic* logic = logic_.get();
    ShotController* shots = ShotController::current();
    if (!shots) return;
    // The level game: every kick is the player's, until the level is over.
    if (LevelGame* game = levelGame_.get()) {
      if (!game->finished()) kick(*shots);
      return;
    }
    if (!logic) return;
    if (logic->panelResult && logic->panelResult->activeInHierarchy()) return;
    // The count turns odd as soon as the player's kick is judged, two seconds before the keeper
    // changes hands; keep() does nothing until the mover leaves computer control.
    if (SimpleMatchLogic::_count % 2 == 0)
      kick(*shots);
    else
      keep(*shots);
  }

 private:
  // ---- the player's kick
  void kick(ShotController& shots) {
    // A swipe under way goes first, one point per frame.
    if (!path_.empty()) {
      const Vec2 p = path_.front();
      path_.erase(path_.begin());
      if (path_.empty())
        input::pushTouchUp(kSwipeFinger, p);
      else
        input::pushTouchMove(kSwipeFinger, p);
      return;
    }
    if (shots.phase() != ShotController::Phase::Ready || Time::unscaledTime() < waitUntil_) return;
    const Camera* cam = Camera::main();
    const GoalJudge* judge = GoalJudge::current();
    if (!cam || !judge || !world().find(shots.kickerName)) return;
    planSwipe(shots, *cam, *judge);
    waitUntil_ = Time::unscaledTime() + 1.0f;  // a swipe that started nothing is tried again later
  }

  void planSwipe(const ShotController& shots, const Camera& cam, const GoalJudge& judge) {
    const ShotStyle style = styleNow();
    const bool miss = style != ShotStyle::Straight && rng_.value() < (style == ShotStyle::Newcomer ? 0.1f : 0.12f);
    float across = rng_.range(-judge.halfWidth + 0.35f, judge.halfWidth - 0.35f);
    float up = rng_.range(0.15f, judge.height - 0.2f);
    float power = rng_.range(0.1f, 1.0f);
    float bend = rng_.value() < 0.35f ? 0.0f : rng_.range(-0.18f, 0.18f);
    if (style == ShotStyle::Newcomer) {
      // The sum of two draws: most swipes go near the middle, a few toward a post.
      across = (rng_.range(-1.0f, 1.0f) + rng_.range(-1.0f, 1.0f)) * 0.5f * (judge.halfWidth - 0.5f);
      up = rng_.range(0.2f, 1.4f);
      power = rng_.range(0.3f, 0.8f);
      bend = 0;
    } else if (style == ShotStyle::Straight) {
      across = 0;
      up = 0.5f;
      power = 0.25f;
      bend = 0;
    }
    if (miss) {
      // A miss replaces one coordinate of the aim: half go 0.3 to 1.2 outside a post, half 0.3 to
      // 0.9 above the goal's height.
      if (rng_.value() < 0.5f)
        across = (rng_.value() < 0.5f ? -1.0f : 1.0f) * rng_.range(judge.halfWidth + 0.3f, judge.halfWidth + 1.2f);
      else
        up = rng_.range(judge.height + 0.3f, judge.height + 0.9f);
    }
    const Vec3 target = judge.linePoint() + judge.kickerRight() * across + Vec3{0, up, 0};
    const Vec3 spot{shots.ballX(), shots.ballRadius(), shots.ballZ()};
    const Vec2 b = screenOf(&cam, spot);
    // Dividing by the gain shortens the swipe: with a gain of 2, a target 400 pixels from the ball
    // takes a swipe of 200.
    const Vec2 s = (screenOf(&cam, target) - b) / shots.reachGain;
    const float rate = shots.slowSwipe + (shots.fastSwipe - shots.slowSwipe) * power;
    // The rate is in screen heights per second: a swipe of half a height at rate 2 lasts 0.25 s,
    // which makes 15 points at 60 frames a second.
    const float seconds = s.magnitude() / static_cast<float>(Screen::height()) / rate;
    const int steps = std::max(3, static_cast<int>(std::lround(seconds / Time::unscaledDeltaTime())));
    const float len = s.magnitude();
    const Vec2 right = len > 0 ? Vec2{s.y / len, -s.x / len} : Vec2{1, 0};
    const Vec2 from = b + Vec2{0, -0.06f * static_cast<float>(Screen::height())};
    path_.clear();
    for (int i = 1; i <= steps; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(steps);
      // 4u(1-u) is 0 at the end and 1 halfway, so the swipe bulges sideways but still finishes at
      // from + s: a bend of 0.18 pushes the middle out by 18% of its length.
      path_.push_back(from + s * u + right * (4 * u * (1 - u) * bend * len));
    }
    input::pushTouchDown(kSwipeFinger, from);
  }

  // ---- the computer's kick: the player keeps goal
  void keep(const ShotController& shots) {
    const Camera* cam = Camera::main();
    const GoalJudge* judge = GoalJudge::current();
    const KeeperMover* mover = KeeperMover::current();
    if (!cam || !judge || !mover || mover->computerControl) return;
    const Transform* keeper = mover->keeper ? mover->keeper.get() : mover->transform();
    if (!keeper) return;
    const Vec3 right = judge->kickerRight();
    const Vec3 home = judge->linePoint();
    if (!guessed_) {
      guessed_ = true;
      seenShot_ = shots.shotCount();
      const float r = rng_.value();
      // A draw below 0.3 stays in the middle, one from 0.3 to 0.65 goes to the kicker's left and
      // the rest go right, by 0.8 to 2.4.
      guess_ = r < 0.3f ? 0.0f : (r < 0.65f ? -1.0f : 1.0f) * rng_.range(0.8f, 2.4f);
      follow_ = rng_.value() < 0.5f;
      fingerAt_ = screenOf(cam, keeper->position() + Vec3{0, 1, 0});
      input::pushTouchDown(kKeeperFinger, fingerAt_);
      down_ = true;
    }
    // A follower drops its guess once the shot count moves and takes the target's offset along the
    // goal line, positive to the kicker's right.
    if (follow_ && shots.shotCount() != seenShot_) {
      seenShot_ = shots.shotCount();
      guess_ = Vec3::dot(shots.lastShot().target - home, right);
    }
    if (judge->decided()) {
      if (down_) input::pushTouchUp(kKeeperFinger, fingerAt_);
      down_ = false;
      return;
    }
    if (!down_) return;
    const Vec2 want = screenOf(cam, home + right * guess_ + Vec3{0, 1, 0});
    // Closes 35% of the gap each frame: 100 pixels become 65, then about 42.
    fingerAt_ = fingerAt_ + (want - fingerAt_) * 0.35f;
    input::pushTouchMove(kKeeperFinger, fingerAt_);
  }

  Ref<SimpleMatchLogic> logic_;
  Ref<LevelGame> levelGame_;
  RandomStream rng_;
  std::vector<Vec2> path_;
  float waitUntil_ = 0;
  bool guessed_ = false, follow_ = false, down_ = false;
  float guess_ = 0;
  int seenShot_ = 0;
  Vec2 fingerAt_;
};

void setShootoutAutopilotStyle(ShotStyle style) { styleNow() = style; }
ShotStyle shootoutAutopilotStyle() { return styleNow(); }

void attachShootoutAutopilot(World& w) { w.createObject("ShootoutAutopilot")->addComponent<ShootoutAutopilot>(); }

}  // namespace minigames
