/*
 * Hands the whole drift to one looping tween at start, so nothing runs per frame here; linear
 * easing keeps the speed even.
 */
#include "frontend/MeshScroll.h"

#include "engine/core/Registry.h"
#include "engine/services/Tween.h"

namespace frontend {

void MeshScroll::start() {
  pitch::Tween::moveTo(gameObject(), {.position = {5.7f, -0.4f, -1.7f},
                                      .time = kPeriod,
                                      .easeType = pitch::Ease::Linear,
                                      .loopType = pitch::TweenLoop::Loop});
}

}  // namespace frontend
