/*
 * Each update sends the goalkeeper back with GO_ORIGIN_GOALKEEPER while he is further than kLeash
 * from this object, unless the game reports him flying.
 */
#include "football/Areaa.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "football/CoreGame.h"
#include "football/GoalKeeperr.h"

namespace football {

void Areaa::reflect([[maybe_unused]] pitch::TypeBuilder<Areaa>& t) {
  t.field("goalkeeper", &Areaa::goalkeeper);
  t.field("coreGame", &Areaa::coreGame);
}

// Replaces any reference set through the reflected field with the CoreGame found in the world.
void Areaa::start() { coreGame = world().findObjectOfType<CoreGame>(); }

void Areaa::update() {
  GoalKeeperr* keeper = goalkeeper.get();
  CoreGame* game = coreGame.get();
  if (!keeper || !game) return;
  if (pitch::Vec3::distance(keeper->transform()->position(), transform()->position()) <= kLeash) return;
  if (game->CheckIfGKisFlying(keeper)) return;
  keeper->SetState(GoalKeeperr::GoalKeeper_State::GO_ORIGIN_GOALKEEPER);
}

}  // namespace football
