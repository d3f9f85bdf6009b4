/*
 * Puts a card prefab up, counts its time in update and ends it through Close. Close and onDestroy
 * can both tell the ads service that the card is gone, and the shared closing_ flag holds that to
 * one report per card.
 */
#include "engine/app/HouseAdCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Advertising.h"

namespace pitch {

void HouseAdCard::reflect([[maybe_unused]] TypeBuilder<HouseAdCard>& t) {
  t.field("seconds", &HouseAdCard::seconds);
  t.handler("Close", &HouseAdCard::Close);
}

bool HouseAdCard::present() {
  World* w = World::current();
  if (!w) return false;
  GameObject* card = SceneManager::instantiatePrefab("HouseAdCard");
  if (!card) return false;
  w->keepAcrossLoads(card);
  if (auto* c = card->getComponentInChildren<HouseAdCard>(true))
    c->seconds = ads::Controller::instance().config().houseCardSeconds;
  return true;
}

void HouseAdCard::update() {
  // Real time: a card put up at a pause, with the game frozen, still goes away.
  shown_ += Time::unscaledDeltaTime();
  if (shown_ >= seconds) Close();
}

void HouseAdCard::Close() {
  if (closing_) return;
  closing_ = true;
  ads::cardClosed();
  world().destroy(gameObject());
}

void HouseAdCard::onDestroy() {
  // A card destroyed by another route than Close still reports here; after Close the flag is set
  // already.
  if (!closing_) ads::cardClosed();
}

}  // namespace pitch
