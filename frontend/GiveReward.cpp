/*
 * Pays coins on activation: onEnable adds Reward to the stored balance, then logs the balance read
 * back.
 */
#include "frontend/GiveReward.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "frontend/Coins.h"

namespace frontend {

void GiveReward::reflect(pitch::TypeBuilder<GiveReward>& t) { t.field("Reward", &GiveReward::Reward); }

void GiveReward::onEnable() {
  coins::add(Reward);
  pitch::log::info("reward: {} coins, balance {}", Reward, coins::balance());
}

}  // namespace frontend
