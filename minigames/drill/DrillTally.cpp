/*
 * Keeps the shooting drill's score from the ball's side. update() sees a new shot when the drill's
 * count differs from its own, opens it and decides it once: a goal as soon as the ball is in the
 * mouth, otherwise, when the time is up, a save or a miss by whether the keeper touched it.
 * decide() adds the result and shows the verdict, which a later update() hides.
 */
#include "minigames/drill/DrillTally.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "kit/MatchBall.h"
#include "kit/Translator.h"
#include "minigames/drill/ShootTest.h"

namespace minigames::drill {

using namespace pitch;

void DrillTally::reflect(TypeBuilder<DrillTally>& t) {
  t.field("drill", &DrillTally::drill);
  t.field("keeper", &DrillTally::keeper);
  t.field("goal", &DrillTally::goal);
  t.field("mouthHalfWidth", &DrillTally::mouthHalfWidth);
  t.field("mouthHeight", &DrillTally::mouthHeight);
  t.field("depth", &DrillTally::depth);
  t.field("decideAfter", &DrillTally::decideAfter);
  t.field("verdictSeconds", &DrillTally::verdictSeconds);
  t.field("tally", &DrillTally::tally);
  t.field("verdict", &DrillTally::verdict);
  t.field("verdictBox", &DrillTally::verdictBox);
  t.field("shots", &DrillTally::shots);
  t.field("goals", &DrillTally::goals);
  t.field("saves", &DrillTally::saves);
}

const char* DrillTally::verdictKey(Outcome o) {
  switch (o) {
    case Outcome::Goal:
      return "drill.goal";
    case Outcome::Save:
      return "drill.save";
    case Outcome::Miss:
      break;
  }
  return "drill.miss";
}

void DrillTally::start() {
  showVerdict(false);
  showTally();
}

// Tests the position of the ball's object, not its edge, and the bounds themselves are outside:
// with a depth of 2, a z of -0.5 is in, while 0 and -2 are out. Height has no lower bound.
bool DrillTally::inGoalMouth() const {
  const Transform* g = goal.get();
  if (!g) return false;
  // The goal stands behind its line: local z below 0 is inside.
  const Vec3 at = g->inverseTransformPoint(transform()->position());
  return at.z < 0 && at.z > -depth && std::fabs(at.x) < mouthHalfWidth && at.y < mouthHeight;
}

void DrillTally::onCollisionEnter(const Collision& c) {
  const GameObject* k = keeper.get();
  if (!open_ || !k || !c.transform) return;
  // Climbs the parents, so a hit on any part beneath the keeper's object counts.
  for (const Transform* t = c.transform; t; t = t->parent())
    if (t->gameObject() == k) touched_ = true;
}

void DrillTally::update() {
  const double now = Time::time();
  if (const ShootTest* d = drill.get(); d && d->shots != shots) {
    // A new shot; one still open (a drill sped up) is decided as it stands.
    if (open_) decide(touched_ ? Outcome::Save : Outcome::Miss);
    shots = d->shots;
    open_ = true;
    touched_ = false;
    shotAt_ = now;
    showTally();
  }
  if (open_) {
    // Possession by the keeper counts as a touch, with or without a collision.
    if (kit::MatchBall* ball = kit::MatchBall::on(gameObject());
        ball && keeper && ball->possessor().get() == keeper.get())
      touched_ = true;
    // The mouth is tested before the touch, so a ball that goes in off the keeper is a goal.
    if (inGoalMouth())
      decide(Outcome::Goal);
    else if (now - shotAt_ >= decideAfter)
      decide(touched_ ? Outcome::Save : Outcome::Miss);
  }
  if (verdictUntil_ >= 0 && now >= verdictUntil_) {
    // A negative time means there is no verdict to hide.
    verdictUntil_ = -1;
    showVerdict(false);
  }
  // showTally() records the language it wrote in, so a change rewrites the line once.
  if (kit::Translator::Language() != language_) showTally();
}

void DrillTally::decide(Outcome o) {
  // A closed shot takes no more touches and is not decided again.
  open_ = false;
  goals += o == Outcome::Goal;
  saves += o == Outcome::Save;
  if (ui::Text* v = verdict.get()) v->text = kit::Translator::Text(verdictKey(o));
  showVerdict(true);
  verdictUntil_ = Time::time() + verdictSeconds;
  showTally();
}

void DrillTally::showTally() {
  language_ = kit::Translator::Language();
  if (ui::Text* t = tally.get())
    t->text =
        kit::Translator::Text("drill.tally", {std::to_string(shots), std::to_string(goals), std::to_string(saves)});
}

void DrillTally::showVerdict(bool shown) {
  // Without a box, the verdict text's own object is shown and hidden instead.
  GameObject* box = verdictBox ? verdictBox.get() : (verdict ? verdict->gameObject() : nullptr);
  if (box) box->setActive(shown);
}

}  // namespace minigames::drill
