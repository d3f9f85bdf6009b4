/*
 * Blends a camera between two authored views by the state of the innings. lateUpdate reads the
 * controller's hit and delivery flags, picks a view, moves blend_ towards it and calls apply,
 * which writes position, rotation and field of view. start applies the untouched blend once, so
 * the scene opens on the batting view.
 */
#include "cricket/BattingCamera.h"

#include "cricket/Ball1.h"
#include "cricket/GameManager1.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace cricket {

using namespace pitch;

void BattingCamera::reflect(TypeBuilder<BattingCamera>& t) {
  t.field("battingPosition", &BattingCamera::battingPosition);
  t.field("battingRotation", &BattingCamera::battingRotation);
  t.field("battingFieldOfView", &BattingCamera::battingFieldOfView);
  t.field("widePosition", &BattingCamera::widePosition);
  t.field("wideRotation", &BattingCamera::wideRotation);
  t.field("wideFieldOfView", &BattingCamera::wideFieldOfView);
  t.field("easeSeconds", &BattingCamera::easeSeconds);
  t.field("follow", &BattingCamera::follow);
  t.field("ball", &BattingCamera::ball);
}

void BattingCamera::start() { apply(); }

void BattingCamera::lateUpdate() {
  if (const GameManager1* gm = GameManager1::single.get()) {
    // Edges, not levels: the hit flag stays up from one delivery into the next one's run-up.
    if (gm->pitchWasHit && !wasHit_) wide_ = true;
    if (gm->bowlIsOver && !wasOver_) wide_ = false;
    if (!gm->inningsRunning()) wide_ = false;
    wasHit_ = gm->pitchWasHit;
    wasOver_ = gm->bowlIsOver;
  }
  // With easeSeconds at 0.6, a frame of 0.06 s moves the blend by 0.1, so the change takes ten
  // frames; zero or less switches in one frame.
  const float step = easeSeconds > 0 ? Time::deltaTime() / easeSeconds : 1;
  blend_ = math::clamp01(blend_ + (wide_ ? step : -step));
  apply();
}

void BattingCamera::apply() {
  // Smoothstep, so the move starts and stops gently: a blend of 0.25 gives 0.156.
  const float s = blend_ * blend_ * (3 - 2 * blend_);
  Quat wideTurn = Quat::euler(wideRotation);
  const Ball1* b = ball.get();
  if (b && b->gameObject()->activeInHierarchy() && follow > 0) {
    const Vec3 toBall = b->transform()->position() - widePosition;
    // A ball within one unit of the wide position gives too unsteady a direction to turn to.
    if (toBall.magnitude() > 1) wideTurn = Quat::slerp(wideTurn, Quat::lookRotation(toBall), follow);
  }
  transform()->setPosition(Vec3::lerp(battingPosition, widePosition, s));
  transform()->setRotation(Quat::slerp(Quat::euler(battingRotation), wideTurn, s));
  if (Camera* c = getComponent<Camera>()) c->fieldOfView = math::lerp(battingFieldOfView, wideFieldOfView, s);
}

}  // namespace cricket
