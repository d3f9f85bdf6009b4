#pragma once
// The shot-and-goalkeeper kit: the football mini-games (the penalty shoot-out, the shooting
// challenge) are built from these roles, each a component placed in the scene, each reaching the
// others through Current<T> rather than scene references.
//
//   ShotController     the ball on its spot, random or placed resets, the swipe shot (power,
//                      aim, bend), the aim line and marker; strike() is the one way a ball is
//                      kicked, and every role watches its shotCount() to see a new shot.
//   ComputerKicker     a shot controller that also shoots: shoot(side, curve, difficulty).
//   ShotBall           on the ball: the bend of a struck shot, and what the ball touches.
//   GoalJudge          on the goal: goal or miss once per kick, the area, the end-of-shot event.
//   PenaltyKeeper      the keeper: reads the shot (its ball-target point), dives or steps with
//                      "save" / "save center", saves what its body reaches; level 0..3.
//   KeeperMover        computer control, or the player's sideways touch.
//   KeeperRootMotion   whether the keeper's reaction may move it.
//   ShotCameraManager  camera reset for a kick and the camera that follows the flying ball.
//   CameraSwitch       front view or the back camera object.
//   FreeKickWall       the wall: on or off, placed between the ball and the goal, jumps.
//   SlowMotion         a moment of slow motion on a close call near the goal.
//   DelayedCalls       actions after a delay owned by an object, cancelled all at once.
//   ShotSounds         the kit's sound effects ("Shoot").
//   AimLine            the dotted path of the shot being aimed.
//
// The flight model (Flight.h) predicts a shot the way the physics server flies it, which is what
// lets the aim line, the keeper and the computer kicker agree with the real ball.

#include "minigames/penalty/AimLine.h"
#include "minigames/penalty/CameraSwitch.h"
#include "minigames/penalty/ComputerKicker.h"
#include "minigames/penalty/Current.h"
#include "minigames/penalty/DelayedCalls.h"
#include "minigames/penalty/Flight.h"
#include "minigames/penalty/FreeKickWall.h"
#include "minigames/penalty/GoalJudge.h"
#include "minigames/penalty/KeeperMover.h"
#include "minigames/penalty/PenaltyKeeper.h"
#include "minigames/penalty/ShotBall.h"
#include "minigames/penalty/ShotCameraManager.h"
#include "minigames/penalty/ShotController.h"
#include "minigames/penalty/ShotSounds.h"
#include "minigames/penalty/SlowMotion.h"
#include "minigames/penalty/WoodworkSound.h"

namespace pitch {
class Registry;
}

namespace minigames::penalty {
// Registers every kit component and the reset of the kit's current instances.
void registerPenaltyKit(pitch::Registry& r);
}  // namespace minigames::penalty
