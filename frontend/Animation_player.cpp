/*
 * Gives each camera swing its own handler, which passes a fixed state name to playState; that
 * looks up the animator on the same object at every call.
 */
#include "frontend/Animation_player.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace frontend {

void Animation_player::reflect(pitch::TypeBuilder<Animation_player>& t) {
  t.handler("playFirst", &Animation_player::playFirst);
  t.handler("play2nd", &Animation_player::play2nd);
  t.handler("play3rd", &Animation_player::play3rd);
}

void Animation_player::playState(const char* state) {
  // Without an animator on the object the request is dropped.
  if (auto* a = getComponent<pitch::Animator>()) a->play(state, 0);
}

void Animation_player::playFirst() { playState("3D_45in"); }
void Animation_player::play2nd() { playState("3D_45out"); }
void Animation_player::play3rd() { playState("3D_90in"); }

}  // namespace frontend
