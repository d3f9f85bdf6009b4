/*
 * Switches the walk-on view by turning scene objects on and off, and loads the Football_Match
 * scene from its other handler.
 */
#include "frontend/Enable_2ndcam.h"

#include "engine/core/Registry.h"
#include "engine/scene/SceneManager.h"
#include "frontend/MenuCommon.h"

namespace frontend {

void Enable_2ndcam::reflect([[maybe_unused]] pitch::TypeBuilder<Enable_2ndcam>& t) {
  t.field("Secondcam", &Enable_2ndcam::Secondcam);
  t.field("secondplayerss", &Enable_2ndcam::secondplayerss);
  t.field("firstplayers", &Enable_2ndcam::firstplayers);
  t.handler("enable2nd", &Enable_2ndcam::enable2nd);
  t.handler("startMatch", &Enable_2ndcam::startMatch);
}

void Enable_2ndcam::enable2nd() {
  show(Secondcam, true);
  show(secondplayerss, true);
  show(firstplayers, false);
  // Comes last because it switches off the object this component sits on, once the second view is
  // up.
  gameObject()->setActive(false);
}

void Enable_2ndcam::startMatch() { pitch::SceneManager::loadScene("Football_Match"); }

}  // namespace frontend
