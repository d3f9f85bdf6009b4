/*
 * Gives the two cameras their resting poses for a kick and eases the main camera after the ball.
 * reset() stores the poses and the ball's starting place; moveCamera() measures the ball's travel
 * from there, and does nothing before the first reset() or after hold(). The ball has to be placed
 * before reset(), which reads its spot from the shot controller.
 */
#include "minigames/penalty/ShotCameraManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "minigames/penalty/FreeKickWall.h"
#include "minigames/penalty/GoalJudge.h"
#include "minigames/penalty/ShotController.h"

namespace minigames::penalty {

using pitch::Quat;
using pitch::Vec3;

void ShotCameraManager::reflect(pitch::TypeBuilder<ShotCameraManager>& t) {
  t.field("frontCamera", &ShotCameraManager::frontCamera);
  t.field("backCamera", &ShotCameraManager::backCamera);
  t.field("frontOffset", &ShotCameraManager::frontOffset);
  t.field("lookAt", &ShotCameraManager::lookAt);
  t.field("follow", &ShotCameraManager::follow);
  t.field("maxTravel", &ShotCameraManager::maxTravel);
  t.field("smoothing", &ShotCameraManager::smoothing);
  t.field("raiseOverWall", &ShotCameraManager::raiseOverWall);
  t.field("overWallPosition", &ShotCameraManager::overWallPosition);
  t.field("overWallRotation", &ShotCameraManager::overWallRotation);
  t.handler("Reset", &ShotCameraManager::reset);
  t.handler("MoveCamera", &ShotCameraManager::moveCamera);
}

void ShotCameraManager::start() {
  // Taken before reset(), which moves the back camera.
  if (pitch::Transform* b = backCamera.get()) backHome_ = {b->position(), b->rotation()};
  reset();
}

void ShotCameraManager::reset() {
  const ShotController* shots = ShotController::current();
  const GoalJudge* judge = GoalJudge::current();
  const Vec3 goal = judge ? judge->linePoint() : Vec3{};
  ballAtReset_ = shots ? Vec3{shots->ballX(), shots->ballRadius(), shots->ballZ()} : Vec3{};
  Vec3 toGoal = goal - ballAtReset_;
  toGoal.y = 0;
  const Quat facing = toGoal.sqrMagnitude() > 1e-6f ? Quat::lookRotation(toGoal) : Quat::identity();
  // The offset turns with the line from ball to goal. With the goal straight along +z, a ball at z
  // = -11 and the default offset, the camera stands at x = -0.6, y = 1.7, z = -15.6.
  const Vec3 position = Vec3{ballAtReset_.x, 0, ballAtReset_.z} + facing * frontOffset;
  front_ = {position, Quat::lookRotation(goal + Vec3{0, lookAt, 0} - position)};
  if (pitch::Transform* f = frontCamera.get()) f->setPositionAndRotation(front_.position, front_.rotation);
  const FreeKickWall* wall = FreeKickWall::current();
  back_ = raiseOverWall && wall && wall->isOn() ? Pose{overWallPosition, Quat::euler(overWallRotation)} : backHome_;
  if (pitch::Transform* b = backCamera.get()) b->setPositionAndRotation(back_.position, back_.rotation);
  ready_ = true;
}

void ShotCameraManager::moveCamera() {
  const pitch::Camera* cam = pitch::Camera::main();
  const ShotController* shots = ShotController::current();
  const pitch::Rigidbody* ball = shots ? shots->ballBody() : nullptr;
  if (!cam || !ball || !ready_) return;
  pitch::Transform* t = cam->transform();
  // A main camera that is not the back one drifts from the front pose, even if it is not
  // `frontCamera`.
  const Pose& from = t == backCamera.get() ? back_ : front_;
  const Vec3 ballPos = ball->position();
  // Measured from the resting pose, so the drift does not add up over frames. At the default 0.3,
  // a ball 10 units away pulls the camera 3 units.
  const Vec3 goalPos = from.position + Vec3::clampMagnitude((ballPos - ballAtReset_) * follow, maxTravel);
  const Quat toBall = Quat::lookRotation(ballPos - t->position());
  const Quat goalRot = Quat::slerp(from.rotation, toBall, 0.5f);
  // The exponential makes the easing independent of the frame rate: at 5 per second, a frame of
  // 0.02 s covers about 9.5% of what is left.
  const float k = 1 - std::exp(-smoothing * pitch::Time::deltaTime());
  t->setPositionAndRotation(Vec3::lerp(t->position(), goalPos, k), Quat::slerp(t->rotation(), goalRot, k));
}

}  // namespace minigames::penalty
