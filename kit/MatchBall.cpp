/*
 * Finds the football interfaces by run-time cast, so a caller needs only an engine component or
 * object; null input gives null.
 */
#include "kit/MatchBall.h"

#include "engine/core/Component.h"

namespace kit {

MatchBall* MatchBall::of(pitch::Component* c) { return dynamic_cast<MatchBall*>(c); }

MatchBall* MatchBall::on(pitch::GameObject* go) {
  if (!go) return nullptr;
  for (const auto& c : go->components())
    if (MatchBall* b = of(c.get())) return b;
  return nullptr;
}

MatchKeeper* MatchKeeper::of(pitch::Component* c) { return dynamic_cast<MatchKeeper*>(c); }

}  // namespace kit
