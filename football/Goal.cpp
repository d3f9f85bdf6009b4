#include "football/Goal.h"

#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Settings.h"
#include "football/Ball.h"
#include "football/CoreGame.h"
#include "football/GoalKeeperr.h"
#include "football/MatchCommon.h"
#include "football/Player.h"
#include "kit/VFX.h"

namespace football {

void Goal::reflect([[maybe_unused]] pitch::TypeBuilder<Goal>& t) {
  t.field("Ball", &Goal::Ball);
  t.field("goalKeeper", &Goal::goalKeeper);
  t.field("goalSounds", &Goal::goalSounds);
  t.field("ingame", &Goal::ingame);
  t.field("confetti", &Goal::confetti);
}

void Goal::start() {
  Ball = world().findObjectOfType<football::Ball>();
  if (goalKeeper)
    if (auto* keeper = goalKeeper->getComponent<GoalKeeperr>()) keeper->goal = this;
}

void Goal::onTriggerEnter(pitch::Collider* other) {
  if (!other || !other->gameObject()->compareTag("Ball")) return;
  CoreGame* game = football::mainController(world());
  if (!game) game = ingame.get();
  // After the final whistle the result stands: a ball still rolling in changes nothing. A ball
  // that left the pitch is dead until its restart: carried back in through the net it is no
  // goal and starts no goal sequence.
  if (!game || game->end || game->ballOutOfPlay) return;
  football::Ball* ball = Ball.get();
  // An outfield player who carries the ball in scores it: a player dribbling has no contact with
  // the ball at his feet, so the last touch may be an opponent's that failed to take it.
  pitch::GameObject* carrier = nullptr;
  if (ball) {
    pitch::Rigidbody* body = ball->body();
    const pitch::Vec3 v = body ? transform()->inverseTransformDirection(body->velocity()) : pitch::Vec3::zero();
    pitch::GameObject* owner = ball->owner.get();
    if (owner && owner->getComponent<Player>()) carrier = owner;
    if (v.z < -0.5f || carrier) ball->owner.reset();
  }

  const bool celebrating = game->GetState() == CoreGame::InGameState::GOAL;
  pitch::GameObject* keeper = goalKeeper.get();
  if (keeper && !celebrating && (keeper->compareTag("GoalKeeper_Opponent") || keeper->compareTag("GoalKeeper"))) {
    const bool byLocal = keeper->compareTag("GoalKeeper_Opponent");
    if (byLocal)
      ++game->score_local;
    else
      ++game->score_visiting;
    game->scoredbylocal = byLocal;
    game->scoredbyvisiting = !byLocal;
    game->scorer = carrier ? pitch::Ref<pitch::GameObject>(carrier) : game->lastTouched;
    kit::VFX::Play(confetti.get(), transform()->position());
    if (!goalSounds.empty()) {
      const int pick = pitch::random::range(0, static_cast<int>(goalSounds.size()));
      if (auto* source = getComponent<pitch::AudioSource>()) source->playOneShot(goalSounds[static_cast<size_t>(pick)]);
    }
    if (byLocal) {
      pitch::log::debug("Increasing  Goals");
      // The stored count stops at the largest integer rather than wrapping round to negative.
      const int goals = pitch::Settings::getInt("Goals");
      pitch::Settings::setInt("Goals", goals < std::numeric_limits<int>::max() ? goals + 1 : goals);
    }
  }
  game->timeToChangeState = 0;
  game->SetState(CoreGame::InGameState::PRE_GOAL);
}

}  // namespace football
