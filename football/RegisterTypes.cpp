/*
 * Hands the football game's component classes to the engine's registry under text names, together
 * with a "match" report section, a reset function, checks on class-wide state and a match
 * autopilot. Registration only stores these: the report, reset and check functions are passed as
 * callbacks for the registry to run later. The reset and the class-wide entries cover the same
 * state from two sides, one restoring it and the other disturbing it and testing whether it is
 * back. A new class-wide field therefore needs a line in both places.
 */
#include "football/RegisterTypes.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "football/Areaa.h"
#include "football/AskLocalShield.h"
#include "football/AskVisitShield.h"
#include "football/Ball.h"
#include "football/Banda_Script.h"
#include "football/Confetti.h"
#include "football/CoreGame.h"
#include "football/Corner_Script.h"
#include "football/Dummylocal_manager.h"
#include "football/FriendlyMatch.h"
#include "football/FullTimePanel.h"
#include "football/Goal.h"
#include "football/GoalBanner.h"
#include "football/GoalKeeperJumper.h"
#include "football/GoalKeeperr.h"
#include "football/HighlightsReplay.h"
#include "football/HomeButtonHUD.h"
#include "football/Joystick_Script.h"
#include "football/KickOffPrompt.h"
#include "football/LevelOfDifficulty.h"
#include "football/MatchAutopilot.h"
#include "football/MatchRecorder.h"
#include "football/MatchStats.h"
#include "football/MaterialSound.h"
#include "football/MenuPlayerFadeControl.h"
#include "football/MyCamera.h"
#include "football/OnClickDown.h"
#include "football/OnClickUp.h"
#include "football/Pass.h"
#include "football/PauseResumeHUD.h"
#include "football/PlayMatchHUD.h"
#include "football/Player.h"
#include "football/RotateSelector.h"
#include "football/ScoreHUD.h"
#include "football/ScorerTimeHUD.h"
#include "football/SelectTeamManager.h"
#include "football/Shadow.h"
#include "football/Shoott.h"
#include "football/ShowMyTeam.h"
#include "football/SpringCollider.h"
#include "football/StageInfo.h"
#include "football/TeamBadge.h"
#include "football/TeamKit.h"
#include "football/Tournament_Manager.h"
#include "football/campositionsetting.h"

namespace football {

namespace {

// Every class-wide field of the football game, put back to its start value.
void resetFootballStatics() {
  Pass::firstpass = false;
  Joystick_Script::resetStatics();
  // This value must agree with the "match autopilot style" check in `registerFootball`, which
  // accepts only `Autopilot` as the start state.
  setMatchAutopilotStyle(AutopilotStyle::Autopilot);
}

}  // namespace

void registerFootball(pitch::Registry& r) {
  // The text names repeat the class spellings exactly, doubled letters included, so renaming a
  // class here means deciding separately whether its registered name changes too.
  r.add<Areaa>("Areaa");
  r.add<Ball>("Ball");
  r.add<Banda_Script>("Banda_Script");
  r.add<CoreGame>("CoreGame");
  r.add<Corner_Script>("Corner_Script");
  r.add<Goal>("Goal");
  r.add<GoalBanner>("GoalBanner");
  r.add<TeamBadge>("TeamBadge");
  r.add<MatchStats>("MatchStats");
  r.add<MatchRecorder>("MatchRecorder");
  r.add<FullTimePanel>("FullTimePanel");
  r.add<HighlightsReplay>("HighlightsReplay");
  r.add<Confetti>("Confetti");
  r.add<StageInfo>("StageInfo");
  // The statistics are looked up in the world passed in when the report is made, so no pointer is
  // kept between matches. A world without a `MatchStats` yields a default-constructed json value
  // instead of a null dereference.
  r.addReportSection("match", [](pitch::World& w) -> pitch::json {
    const MatchStats* stats = w.findObjectOfType<MatchStats>();
    return stats ? stats->toJson() : pitch::json();
  });
  r.add<GoalKeeperJumper>("GoalKeeperJumper");
  r.add<GoalKeeperr>("GoalKeeperr");
  r.add<HomeButtonHUD>("HomeButtonHUD");
  r.add<Joystick_Script>("Joystick_Script");
  r.add<KickOffPrompt>("KickOffPrompt");
  r.add<MaterialSound>("MaterialSound");
  r.add<MyCamera>("MyCamera");
  r.add<Pass>("Pass");
  r.add<PauseResumeHUD>("PauseResumeHUD");
  r.add<PlayMatchHUD>("PlayMatchHUD");
  r.add<Player>("Player");
  r.add<RotateSelector>("RotateSelector");
  r.add<ScoreHUD>("ScoreHUD");
  r.add<ScorerTimeHUD>("ScorerTimeHUD");
  r.add<Shadow>("Shadow");
  r.add<Shoott>("Shoott");
  r.add<SpringCollider>("SpringCollider");
  r.add<campositionsetting>("campositionsetting");
  r.add<AskLocalShield>("AskLocalShield");
  r.add<AskVisitShield>("AskVisitShield");
  r.add<Dummylocal_manager>("Dummylocal_manager");
  r.add<FriendlyMatch>("FriendlyMatch");
  r.add<LevelOfDifficulty>("LevelOfDifficulty");
  r.add<MenuPlayerFadeControl>("MenuPlayerFadeControl");
  r.add<OnClickDown>("OnClickDown");
  r.add<OnClickUp>("OnClickUp");
  r.add<SelectTeamManager>("SelectTeamManager");
  r.add<ShowMyTeam>("ShowMyTeam");
  r.add<Tournament_Manager>("Tournament_Manager");
  r.add<TeamKit>("TeamKit");
  r.addReset(&resetFootballStatics);
  pitch::addClassWide(r, "Pass.firstpass", &Pass::firstpass, true);
  pitch::addClassWide(r, "Joystick_Script.enumeratedJoysticks", &Joystick_Script::enumeratedJoysticks, true);
  // A list has no single value to write and compare, so this entry brings its own pair of
  // functions: the first appends one default element, the second holds only when the list is empty
  // again.
  r.addClassWide({"Joystick_Script.joysticks", [] { Joystick_Script::joysticks.emplace_back(); },
                  [] { return Joystick_Script::joysticks.empty(); }});
  // Worked through: the first function sets `Casual`, `resetFootballStatics` sets `Autopilot`, and
  // the second then returns true. Without the reset it would still read `Casual` and return false.
  r.addClassWide({"match autopilot style", [] { setMatchAutopilotStyle(AutopilotStyle::Casual); },
                  [] { return matchAutopilotStyle() == AutopilotStyle::Autopilot; }});
  r.addAutopilot("matchstart", &attachMatchAutopilot);
}

}  // namespace football
