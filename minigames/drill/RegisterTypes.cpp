/*
 * Enters the drill's twelve component types in the registry the caller passes in, pairing each
 * class with the string that scenes know it by.
 */
#include "minigames/drill/RegisterTypes.h"

#include "engine/core/Registry.h"
#include "minigames/drill/Ball1.h"
#include "minigames/drill/DrillPace.h"
#include "minigames/drill/DrillTally.h"
#include "minigames/drill/Goal_Script.h"
#include "minigames/drill/Goal_point_Arrow.h"
#include "minigames/drill/Intro_cam.h"
#include "minigames/drill/ShootTest.h"
#include "minigames/drill/SmoothFollow.h"
#include "minigames/drill/mypas.h"
#include "minigames/drill/net_Effect.h"
#include "minigames/drill/playercomeeee.h"
#include "minigames/drill/playermove.h"

namespace minigames::drill {

void registerDrill(pitch::Registry& r) {
  // The type names are global to every scene; the cricket ball already holds "Ball1".
  r.add<Ball1>("DrillBall1");
  // From here on the string repeats the class name exactly, odd spelling included. Renaming a
  // class must leave its string as it is, or scenes using the old name no longer find the type.
  r.add<DrillPace>("DrillPace");
  r.add<DrillTally>("DrillTally");
  r.add<Goal_Script>("Goal_Script");
  r.add<Goal_point_Arrow>("Goal_point_Arrow");
  r.add<Intro_cam>("Intro_cam");
  r.add<ShootTest>("ShootTest");
  r.add<SmoothFollow>("SmoothFollow");
  r.add<mypas>("mypas");
  r.add<net_Effect>("net_Effect");
  r.add<playercomeeee>("playercomeeee");
  r.add<playermove>("playermove");
}

}  // namespace minigames::drill
