/*
 * Makes the shoot-out's component types known to the registry under their string names, and ties
 * its static state to the registry's resets. The penalty kit and the drill register through their
 * own functions first, then this folder's types follow. State held in statics belongs to no
 * component, so it is put back by the two reset functions handed over here.
 */
#include "minigames/RegisterTypes.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Registry.h"
#include "minigames/AlertCube.h"
#include "minigames/Ball_RAycast.h"
#include "minigames/KeeperHelper.h"
#include "minigames/MyKeeperJump.h"
#include "minigames/My_ballkick.h"
#include "minigames/PLaySoundkick.h"
#include "minigames/Panelty_kick.h"
#include "minigames/Second_cam.h"
#include "minigames/ShootoutAutopilot.h"
#include "minigames/ShootoutHint.h"
#include "minigames/ShootoutKicker.h"
#include "minigames/ShootoutResultNotes.h"
#include "minigames/SimpleMatchLogic.h"
#include "minigames/drill/RegisterTypes.h"
#include "minigames/levels/LevelGame.h"
#include "minigames/penalty/PenaltyKit.h"

namespace minigames {

namespace {
// These values must match the initialisers in the class headers, such as 0.1 for factor, or a run
// after a reset would start differently from the first.
void resetShootout() {
  Second_cam::Secondcam = false;
  My_ballkick::kick = false;
  My_ballkick::factor = 0.1f;
  setShootoutAutopilotStyle(ShotStyle::Autopilot);
}
}  // namespace

void registerMinigames(pitch::Registry& r) {
  penalty::registerPenaltyKit(r);
  drill::registerDrill(r);
  r.add<AlertCube>("AlertCube");
  r.add<Ball_RAycast>("Ball_RAycast");
  r.add<KeeperHelper>("KeeperHelper");
  r.add<MyKeeperJump>("MyKeeperJump");
  r.add<My_ballkick>("My_ballkick");
  r.add<PLaySoundkick>("PLaySoundkick");
  r.add<Panelty_kick>("Panelty_kick");
  r.add<Second_cam>("Second_cam");
  r.add<ShootoutHint>("ShootoutHint");
  r.add<ShootoutKicker>("ShootoutKicker");
  r.add<ShootoutResultNotes>("ShootoutResultNotes");
  r.add<SimpleMatchLogic>("SimpleMatchLogic");
  r.add<LevelGame>("LevelGame");
  r.addReset(&LevelGame::reset);
  r.addReset(&resetShootout);
  // Each value passed here for a shoot-out field differs from the one resetShootout restores: true
  // against false, 0.5 against 0.1.
  pitch::addClassWide(r, "Second_cam.Secondcam", &Second_cam::Secondcam, true);
  pitch::addClassWide(r, "My_ballkick.kick", &My_ballkick::kick, true);
  pitch::addClassWide(r, "My_ballkick.factor", &My_ballkick::factor, 0.5f);
  pitch::addClassWide(r, "LevelGame.level", &LevelGame::level, 4);
  pitch::addClassWide(r, "LevelGame.shot", &LevelGame::shot, 2);
  pitch::addClassWide(r, "LevelGame.goals", &LevelGame::goals, 1);
  pitch::addClassWide(r, "LevelGame.nextShotLoading", &LevelGame::nextShotLoading, true);
  // The style sits behind functions, so it is given as a pair: one moves it to Straight, the other
  // tells whether it is Autopilot, as resetShootout leaves it.
  r.addClassWide({"shoot-out autopilot style", [] { setShootoutAutopilotStyle(ShotStyle::Straight); },
                  [] { return shootoutAutopilotStyle() == ShotStyle::Autopilot; }});
  r.addAutopilot("7.SimpleMatchLogic", &attachShootoutAutopilot);
  r.addAutopilot("GamePlay", &attachShootoutAutopilot);
}

}  // namespace minigames
