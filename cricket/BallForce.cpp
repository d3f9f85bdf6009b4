/*
 * Puts a ball into flight: Execute places it, launches it and starts the timer that ends the
 * delivery, while ExecuteForceOnly changes only how it moves.
 */
#include "cricket/BallForce.h"

#include "cricket/Ball1.h"
#include "cricket/GameManager1.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "kit/Quarnel.h"
#include "kit/UtilityExtensions.h"

namespace cricket {

using namespace pitch;

void BallForce::Execute(Ball1& ball) {
  ball.transform()->setPosition(ballOrigin);
  ExecuteForceOnly(ball);
  // The timer does not run on the ball, which Ball1 may switch off before the three seconds are
  // up.
  kit::Quarnel::StartFloatingCoroutine(EndBowlSoon());
}

void BallForce::ExecuteForceOnly(Ball1& ball) {
  if (auto* body = kit::UtilityExtensions::GetOrAddComponent<Rigidbody>(&ball)) {
    body->setVelocity(ballVelocity);
    // A new launch starts without the spin of the last bounce.
    body->setAngularVelocity({});
  }
  if (auto* force = kit::UtilityExtensions::GetOrAddComponent<ConstantForce>(&ball)) force->force = ballForce;
}

Routine BallForce::EndBowlSoon() {
  co_await WaitSeconds{3};
  GameManager1::EndBowl();
}

void Hit::ExecuteForceOnly(Ball1& ball) {
  // A hit starts from the table's position, not from ballOrigin.
  if (HitData* table = HitData::single.get()) ball.transform()->setPosition(table->transform()->position());
  BallForce::ExecuteForceOnly(ball);
}

}  // namespace cricket
