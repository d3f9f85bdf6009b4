/*
 * Keeps the match figures of both sides by watching the game. The note calls only remember a pass,
 * shot or tackle as pending, with shots also counted at once; observe() settles it when the ball
 * gets a new owner, a goal is counted or play stops. It runs from both the fixed and the late
 * update, and since it compares with the score and owner last seen, the second call counts nothing
 * twice. Everything stands still once the match has ended.
 */
#include "football/MatchStats.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/Haptics.h"
#include "football/Ball.h"
#include "football/CoreGame.h"
#include "football/GoalKeeperr.h"
#include "football/Player.h"
#include "football/ScorerTimeHUD.h"

namespace football {

using S = CoreGame::InGameState;

namespace {

// The player's own name comes first, then the keeper's, then the object's name when those are
// empty; a null scorer gives an empty string.
std::string nameOf(const pitch::GameObject* go) {
  if (!go) return {};
  if (const auto* p = go->getComponent<Player>(); p && !p->Name.empty()) return p->Name;
  if (const auto* k = go->getComponent<GoalKeeperr>(); k && !k->Name.empty()) return k->Name;
  return go->name;
}

bool isKeeper(const pitch::GameObject* go) { return go && go->getComponent<GoalKeeperr>() != nullptr; }

}  // namespace

int MatchStats::sideOf(const pitch::GameObject* go) {
  if (!go) return kNone;
  // The corner decision may retag a keeper as an outfield side; either way the side is the same.
  if (go->compareTag("PlayerTeam1") || go->compareTag("GoalKeeper")) return kLocal;
  if (go->compareTag("OponentTeam") || go->compareTag("GoalKeeper_Opponent")) return kVisit;
  return kNone;
}

// The visitors get the remainder instead of a rounding of their own, so the two always add up to
// 100: 1 step against 2 gives 33 and 67. Before anyone has had the ball it is 50 each.
int MatchStats::possession(bool localSide) const {
  const int total = local.possessionSteps + visit.possessionSteps;
  const int mine = total ? static_cast<int>(std::lround(100.0 * local.possessionSteps / total)) : 50;
  return localSide ? mine : 100 - mine;
}

void MatchStats::start() {
  core_ = world().findObjectOfType<CoreGame>();
  if (CoreGame* game = core_.get()) {
    game->stats = this;
    // Starting from the current score keeps earlier goals from being counted as new.
    scoreLocal_ = game->score_local;
    scoreVisit_ = game->score_visiting;
  }
}

void MatchStats::notePass(const Player& by) {
  if (!core_ || core_->end) return;
  // Only an attempt so far: it counts as a pass when a different player of the same side becomes
  // the owner.
  pendingPass_ = sideOf(by.gameObject());
  if (pendingPass_ == kLocal) pitch::haptics::pulse(pitch::haptics::Pulse::Kick);
  pendingShot_ = pendingTackle_ = kNone;
}

void MatchStats::noteShot(const Player& by) {
  if (!core_ || core_->end) return;
  const int s = sideOf(by.gameObject());
  if (s == kNone) return;
  if (s == kLocal) pitch::haptics::pulse(pitch::haptics::Pulse::Kick);
  ++sideStats(s).shots;
  pendingShot_ = s;
  pendingPass_ = pendingTackle_ = kNone;
}

void MatchStats::noteTackle(const Player& by) {
  if (!core_ || core_->end) return;
  // A pending pass or shot is left in place and takes precedence over the tackle in observe().
  pendingTackle_ = sideOf(by.gameObject());
}

void MatchStats::fixedUpdate() {
  CoreGame* game = core_.get();
  if (!game || game->end) return;
  observe();
  if (game->GetState() != S::PLAYING || !game->Ball) return;
  // Counted in fixed steps, so the share does not depend on the frame rate. A loose ball counts
  // for neither side.
  const int s = sideOf(game->Ball->owner.get());
  if (s != kNone) ++sideStats(s).possessionSteps;
}

void MatchStats::lateUpdate() { observe(); }

void MatchStats::observe() {
  CoreGame* game = core_.get();
  if (!game || game->end) return;

  // Goals, as the goal trigger counted them.
  for (int s : {kLocal, kVisit}) {
    int& seen = s == kLocal ? scoreLocal_ : scoreVisit_;
    const int now = s == kLocal ? game->score_local : game->score_visiting;
    for (; seen < now; ++seen) {
      const pitch::GameObject* scorer = game->scorer.get();
      GoalEntry& g = goals.emplace_back();
      g.local = s == kLocal;
      g.scorer = nameOf(scorer);
      // A scorer of unknown side is not taken for an own goal.
      g.ownGoal = sideOf(scorer) != kNone && sideOf(scorer) != s;
      // The clock's minutes start at 0, so a goal 30 seconds in belongs to minute 1.
      g.minute = (game->scorerTime ? game->scorerTime->minutes : 0) + 1;
      g.gameTime = world().clock().time;
      Side& side = sideStats(s);
      ++side.goals;
      pitch::haptics::pulse(pitch::haptics::Pulse::Goal);
      // A goal is a shot on target, also when it went in off a pass or a deflection.
      if (!g.ownGoal) {
        // A shot still pending for this side was counted when it was taken; otherwise one is added
        // here, so that shots on target cannot exceed shots.
        if (pendingShot_ != s) ++side.shots;
        ++side.onTarget;
      }
      pendingShot_ = pendingPass_ = pendingTackle_ = kNone;
    }
  }

  // A ball out of play ends whatever was under way.
  const S state = game->GetState();
  // The range test relies on the restart states standing together in the enum. Clearing only on
  // entry lets a pass noted during the restart itself stay pending.
  const bool restart = state >= S::SAQUE_BANDA && state <= S::SAQUE_PUERTA_SACANDO;
  if (restart && !restart_) pendingShot_ = pendingPass_ = pendingTackle_ = kNone;
  restart_ = restart;

  pitch::GameObject* owner = game->Ball ? game->Ball->owner.get() : nullptr;
  // While the ball is loose, or back with the same player, whatever is pending waits and the last
  // owner is remembered.
  if (!owner || owner == lastOwner_.get()) return;
  const int now = sideOf(owner);
  const int before = sideOf(lastOwner_.get());
  // The first pending action found decides, even when it failed. A local pass picked up by a
  // visitor adds no pass and no tackle either, since the last branch is reached only with nothing
  // pending.
  if (pendingShot_ != kNone) {
    // The keeper of the goal aimed at holds it: a save.
    if (isKeeper(owner) && now != pendingShot_) {
      ++sideStats(pendingShot_).onTarget;
      pitch::haptics::pulse(pitch::haptics::Pulse::Save);
    }
  } else if (pendingPass_ != kNone) {
    if (now == pendingPass_) ++sideStats(pendingPass_).passes;
  } else if (pendingTackle_ != kNone) {
    if (now == pendingTackle_) ++sideStats(pendingTackle_).tackles;
  } else if (now != kNone && before != kNone && now != before && !isKeeper(owner) && !isKeeper(lastOwner_.get()) &&
             !restart) {
    ++sideStats(now).tackles;  // taken straight off an opponent's feet
  }
  // Any new owner closes the action, so a later change of owner cannot count it again.
  pendingShot_ = pendingPass_ = pendingTackle_ = kNone;
  lastOwner_ = owner;
}

pitch::json MatchStats::toJson() const {
  auto sideJson = [&](bool l) {
    const Side& s = side(l);
    return pitch::json{{"goals", s.goals},   {"shots", s.shots},     {"onTarget", s.onTarget},
                       {"passes", s.passes}, {"tackles", s.tackles}, {"possession", possession(l)}};
  };
  pitch::json list = pitch::json::array();
  for (const GoalEntry& g : goals)
    list.push_back({{"scorer", g.scorer},
                    {"side", g.local ? "Local" : "Visit"},
                    {"minute", g.minute},
                    {"ownGoal", g.ownGoal},
                    {"time", g.gameTime}});
  return {{"local", sideJson(true)}, {"visit", sideJson(false)}, {"goals", list}};
}

void MatchStats::reflect([[maybe_unused]] pitch::TypeBuilder<MatchStats>& t) {}

}  // namespace football
