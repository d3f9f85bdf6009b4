// It plays only through touches on the on-screen controls, exactly as a finger would. The
// autopilot's own way: the stick steers the controlled player to the ball and then toward the
// computer's goal, the pass button passes when a team-mate is ahead and the way is blocked (and
// tackles a computer carrier), the shoot button shoots near the goal. The newcomer and the
// casual player are simpler people (MatchAutopilot.h).

#include "football/MatchAutopilot.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputEvents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/ScreenTexture.h"
#include "football/Ball.h"
#include "football/CoreGame.h"
#include "football/Joystick_Script.h"
#include "football/Pass.h"
#include "football/Player.h"

namespace football {

using namespace pitch;

namespace {

constexpr int kStickFinger = 11;
constexpr int kPassFinger = 12;
constexpr int kShootFinger = 13;

using S = CoreGame::InGameState;

AutopilotStyle& styleNow() {
  static AutopilotStyle style = AutopilotStyle::Autopilot;
  return style;
}

Vec2 centreOf(GameObject* go) {
  auto* t = go ? go->getComponent<ui::ScreenTexture>() : nullptr;
  return t ? t->screenRect().center() : Vec2{};
}

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

class MatchAutopilot : public Component {
 public:
  AutopilotStyle style = AutopilotStyle::Autopilot;

  void start() override {
    core_ = world().findObjectOfType<CoreGame>();
    ball_ = world().findObjectOfType<Ball>();
    if (GameObject* j = world().findWithTag("joystick")) stick_ = j->getComponent<Joystick_Script>();
    pass_ = world().find("DualJoysticks/PassButton");
    shoot_ = world().find("DualJoysticks/ShootButton");
    if (GameObject* g = world().find("OponentGoalTarget")) goal_ = g->transform()->position();
  }

  // After every per-frame handler, so decisions see this frame's state; the touches pushed here
  // reach the game at the start of the next frame.
  void lateUpdate() override {
    const double now = Time::unscaledTime();
    releaseButtons();
    if (!core_ || !ball_ || core_->end) {
      steer(Vec2::zero());
      return;
    }

    const S state = core_->GetState();
    // Start of the match: the first press lifts the freeze and plays the kick-off.
    if (!Pass::firstpass || state == S::CAMERA_SHOW) {
      if (now >= nextPass_) pressPass(now, 0.5);
      steer(Vec2::zero());
      return;
    }
    // The user's throw-ins and corners wait for the pass button.
    if (state == S::SAQUE_BANDA_APUNTANDO || state == S::CORNER_APUNTANDO) {
      steer(Vec2::zero());
      if (now >= nextPass_) pressPass(now, 1.0);
      return;
    }
    if (state != S::PLAYING) {
      steer(Vec2::zero());
      return;
    }
    play(now);
  }

 private:
  void play(double now) {
    if (style == AutopilotStyle::Newcomer) {
      playNewcomer(now);
      return;
    }
    if (style == AutopilotStyle::Casual) {
      playCasual(now);
      return;
    }
    GameObject* me = ball_->inputPlayer.get();
    Player* player = me ? me->getComponent<Player>() : nullptr;
    if (!player || !me->compareTag("PlayerTeam1")) {
      steer(Vec2::zero());
      return;
    }
    const Transform* t = me->transform();
    const Vec3 pos = t->position();
    const Vec3 ballPos = ball_->transform()->position();
    GameObject* owner = ball_->owner.get();

    if (owner == me) {
      const Vec3 toGoal = flat(goal_ - pos);
      const float distance = toGoal.magnitude();
      const float heading = Vec3::angle(flat(t->forward()), toGoal);
      if (shootHeld_ == 0 && distance < 13 && heading < 30 && now >= nextShot_) {
        shootHeld_ = 4;  // frames held before the release shoots
        input::pushTouchDown(kShootFinger, centreOf(shoot_.get()));
        nextShot_ = now + 2.0;
      } else if (distance >= 13 && now >= nextPass_ && blocked(t) && player->SomeoneInFront(core_->players)) {
        pressPass(now, 1.2);
      }
      // Toward the goal, drifting back to the middle from the wings.
      steer(stickFor(flat(goal_ - pos) + Vec3(-pos.x * 0.3f, 0, 0)));
      return;
    }

    // Without the ball: run at it, leading it a little, and tackle a computer carrier.
    Vec3 aim = ballPos;
    if (Rigidbody* rb = ball_->body()) aim = aim + flat(rb->velocity()) * 0.25f;
    if (owner && owner->compareTag("OponentTeam") && Vec3::distance(pos, ballPos) < 1.6f && now >= nextPass_)
      pressPass(now, 1.5);
    steer(stickFor(flat(aim - pos)));
  }

  // Stick toward the goal all the time, a tap on shoot every 1.5 s whatever happens.
  void playNewcomer(double now) {
    GameObject* me = ball_->inputPlayer.get();
    if (!me || !me->compareTag("PlayerTeam1")) {
      steer(Vec2::zero());
      return;
    }
    if (shootHeld_ == 0 && now >= nextShot_) {
      shootHeld_ = 3;
      input::pushTouchDown(kShootFinger, centreOf(shoot_.get()));
      nextShot_ = now + 1.5;
    }
    steer(stickFor(flat(goal_ - me->transform()->position())));
  }

  // Runs at the ball; with it, toward the goal; passes when a computer player stands in his way
  // (not one he has left behind or beside him: passing then only gives the ball away), shoots
  // from inside the box, and presses pass (a tackle) beside a computer carrier.
  void playCasual(double now) {
    GameObject* me = ball_->inputPlayer.get();
    if (!me || !me->compareTag("PlayerTeam1")) {
      steer(Vec2::zero());
      return;
    }
    const Vec3 pos = me->transform()->position();
    const Vec3 ballPos = ball_->transform()->position();
    GameObject* owner = ball_->owner.get();
    if (owner == me) {
      // The penalty box of the match's pitch: 8.5 deep, 20.8 wide.
      const bool inBox = std::fabs(pos.x - goal_.x) < 10.4f && std::fabs(goal_.z - pos.z) < 8.5f;
      if (inBox && shootHeld_ == 0 && now >= nextShot_) {
        shootHeld_ = 4;
        input::pushTouchDown(kShootFinger, centreOf(shoot_.get()));
        nextShot_ = now + 1.5;
      } else if (!inBox && now >= nextPass_ && blocked(me->transform())) {
        pressPass(now, 1.5);
      }
      steer(stickFor(flat(goal_ - pos)));
      return;
    }
    if (owner && owner->compareTag("OponentTeam") && Vec3::distance(pos, ballPos) < 1.5f && now >= nextPass_)
      pressPass(now, 1.5);
    steer(stickFor(flat(ballPos - pos)));
  }

  // An opponent stands in the way: within 4 units, less than 35 degrees off the heading.
  bool blocked(const Transform* t) const {
    for (const Ref<GameObject>& o : core_->oponents) {
      if (!o) continue;
      const Vec3 d = flat(o->transform()->position() - t->position());
      if (d.magnitude() < 4 && Vec3::angle(flat(t->forward()), d) < 35) return true;
    }
    return false;
  }

  // The stick values that run in world direction `d`: the stick is read in the camera's right
  // and forward axes flattened onto the pitch.
  Vec2 stickFor(Vec3 d) const {
    if (d.sqrMagnitude() < 0.04f) return Vec2::zero();
    const Transform* cam = core_->transform();
    const Vec3 r = flat(cam->right());
    const Vec3 f = flat(cam->forward());
    const float det = r.x * f.z - r.z * f.x;
    if (std::fabs(det) < 1e-6f) return Vec2::zero();
    Vec2 s((d.x * f.z - d.z * f.x) / det, (r.x * d.z - r.z * d.x) / det);
    const float m = std::max(std::fabs(s.x), std::fabs(s.y));
    return m > 0 ? s / m : s;
  }

  void steer(Vec2 s) {
    if (!stick_) return;
    if (s == Vec2::zero()) {
      if (stickDown_) input::pushTouchUp(kStickFinger, stick_->guiCenter);
      stickDown_ = false;
      return;
    }
    const Vec2 at = stick_->guiCenter + Vec2(s.x * stick_->guiTouchOffset.x, s.y * stick_->guiTouchOffset.y) * 0.98f;
    if (!stickDown_) {
      input::pushTouchDown(kStickFinger, stick_->guiCenter);
      stickDown_ = true;
    }
    input::pushTouchMove(kStickFinger, at);
  }

  void pressPass(double now, double pause) {
    input::pushTouchDown(kPassFinger, centreOf(pass_.get()));
    passDown_ = true;
    nextPass_ = now + pause;
  }

  // Buttons pressed on one frame are let go on the next (the shoot button after a short hold).
  void releaseButtons() {
    if (passDown_) {
      input::pushTouchUp(kPassFinger, centreOf(pass_.get()));
      passDown_ = false;
    }
    if (shootHeld_ > 0 && --shootHeld_ == 0) input::pushTouchUp(kShootFinger, centreOf(shoot_.get()));
  }

  Ref<CoreGame> core_;
  Ref<Ball> ball_;
  Ref<Joystick_Script> stick_;
  Ref<GameObject> pass_, shoot_;
  Vec3 goal_{0, 0, 27};
  bool stickDown_ = false;
  bool passDown_ = false;
  int shootHeld_ = 0;
  double nextPass_ = 0.2, nextShot_ = 0;
};

void setMatchAutopilotStyle(AutopilotStyle style) { styleNow() = style; }
AutopilotStyle matchAutopilotStyle() { return styleNow(); }

void attachMatchAutopilot(World& w) {
  w.createObject("MatchAutopilot")->addComponent<MatchAutopilot>()->style = styleNow();
}

}  // namespace football
