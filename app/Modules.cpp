/*
 * Hands one registry to each module's registration function in turn, starting with the engine, so
 * that a single call from the program sets up the whole game.
 */
#include "app/Modules.h"

#include "art/RegisterTypes.h"
#include "cricket/RegisterTypes.h"
#include "engine/app/RegisterTypes.h"
#include "football/RegisterTypes.h"
#include "frontend/RegisterTypes.h"
#include "kit/RegisterTypes.h"
#include "minigames/RegisterTypes.h"

void registerModules(pitch::Registry& r) {
  pitch::registerEngine(r);
  art::registerArt(r);
  kit::registerKit(r);
  football::registerFootball(r);
  cricket::registerCricket(r);
  minigames::registerMinigames(r);
  frontend::registerFrontend(r);
}
