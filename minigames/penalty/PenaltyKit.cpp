/*
 * Makes the kit's components known to the engine's registry by name and hands it the kit's
 * class-wide state, the Current<T> references through which the roles find each other.
 */
#include "minigames/penalty/PenaltyKit.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Registry.h"

namespace minigames::penalty {

// Empties the references so that no role from before the reset is still found as the current one.
// A new role with a Current<T> needs a line here and an addClassWide line below.
void resetCurrent() {
  Current<ShotController>::ref.reset();
  Current<GoalJudge>::ref.reset();
  Current<KeeperMover>::ref.reset();
  Current<CameraSwitch>::ref.reset();
  Current<FreeKickWall>::ref.reset();
  Current<SlowMotion>::ref.reset();
  Current<ShotSounds>::ref.reset();
}

void registerPenaltyKit(pitch::Registry& r) {
  // Each name is a string of its own, so renaming a class leaves the name it is registered under
  // unchanged.
  r.add<AimLine>("AimLine");
  r.add<CameraSwitch>("CameraSwitch");
  r.add<ComputerKicker>("ComputerKicker");
  r.add<DelayedCalls>("DelayedCalls");
  r.add<FreeKickWall>("FreeKickWall");
  r.add<GoalJudge>("GoalJudge");
  r.add<KeeperHitbox>("KeeperHitbox");
  r.add<KeeperMover>("KeeperMover");
  r.add<KeeperRootMotion>("KeeperRootMotion");
  r.add<PenaltyKeeper>("PenaltyKeeper");
  r.add<ShotBall>("ShotBall");
  r.add<ShotCameraManager>("ShotCameraManager");
  r.add<ShotController>("ShotController");
  r.add<ShotSounds>("ShotSounds");
  r.add<SlowMotion>("SlowMotion");
  r.add<WoodworkSound>("WoodworkSound");
  r.addReset(&resetCurrent);
  pitch::addClassWide(r, "Current<ShotController>", &Current<ShotController>::ref);
  pitch::addClassWide(r, "Current<GoalJudge>", &Current<GoalJudge>::ref);
  pitch::addClassWide(r, "Current<KeeperMover>", &Current<KeeperMover>::ref);
  pitch::addClassWide(r, "Current<CameraSwitch>", &Current<CameraSwitch>::ref);
  pitch::addClassWide(r, "Current<FreeKickWall>", &Current<FreeKickWall>::ref);
  pitch::addClassWide(r, "Current<SlowMotion>", &Current<SlowMotion>::ref);
  pitch::addClassWide(r, "Current<ShotSounds>", &Current<ShotSounds>::ref);
}

}  // namespace minigames::penalty
