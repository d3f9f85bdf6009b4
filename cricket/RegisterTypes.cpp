/*
 * Makes the cricket components known to the engine: registerCricket gives the registry a name for
 * each component class, the function that clears class-wide state, the class-wide fields
 * themselves and the autopilot. The three single instances are reset and registered here, while
 * TournamentManager does both for its own static fields.
 */
#include "cricket/RegisterTypes.h"

#include "cricket/Ball1.h"
#include "cricket/BatterPanel.h"
#include "cricket/BattingCamera.h"
#include "cricket/CricketAutopilot.h"
#include "cricket/EventStuff.h"
#include "cricket/GameManager1.h"
#include "cricket/HitData.h"
#include "cricket/InningsMenuButton.h"
#include "cricket/OnHitByBallAnimate.h"
#include "cricket/PersonMessageHandler.h"
#include "cricket/PitchData.h"
#include "cricket/PoolTable.h"
#include "cricket/RunUp.h"
#include "cricket/SideChoiceDisplay.h"
#include "cricket/SignalOnShow.h"
#include "cricket/StrikeMeter.h"
#include "cricket/TeamData.h"
#include "cricket/TeamListPanel.h"
#include "cricket/TipsTeller.h"
#include "cricket/TournamentManager.h"
#include "cricket/TranslatedSheet.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Registry.h"

namespace cricket {

namespace {
// The scene-wide single instances; the tournament's progress lives on in class-wide fields.
void resetCricket() {
  // These references are static and outlive the components they point to. TeamData::awake sets its
  // own again; SideChoiceDisplay and StrikeMeter test GameManager1's for null before using it.
  GameManager1::single.reset();
  TeamData::single.reset();
  HitData::single.reset();
  TournamentManager::resetClassState();
}
}  // namespace

void registerCricket(pitch::Registry& r) {
  r.add<Ball1>("Ball1");
  r.add<BatterPanel>("BatterPanel");
  r.add<BattingCamera>("BattingCamera");
  r.add<EventStuff>("EventStuff");
  r.add<GameManager1>("GameManager1");
  r.add<HitData>("HitData");
  r.add<InningsMenuButton>("InningsMenuButton");
  r.add<OnHitByBallAnimate>("OnHitByBallAnimate");
  r.add<PersonMessageHandler>("PersonMessageHandler");
  r.add<PitchData>("PitchData");
  r.add<PoolTable>("PoolTable");
  r.add<RunUp>("RunUp");
  r.add<SideChoiceDisplay>("SideChoiceDisplay");
  r.add<SignalOnShow>("SignalOnShow");
  r.add<StrikeMeter>("StrikeMeter");
  r.add<TeamData>("TeamData");
  r.add<TeamListPanel>("TeamListPanel");
  r.add<TeamPanel>("TeamPanel");
  r.add<TipsTeller>("TipsTeller");
  r.add<TournamentManager>("TournamentManager");
  r.add<TranslatedSheet>("TranslatedSheet");
  // Passes the function itself: nothing is reset here, only when the registry runs it.
  r.addReset(&resetCricket);
  // The same three references that resetCricket clears, so another single instance would need a
  // line in both places.
  pitch::addClassWide(r, "GameManager1.single", &GameManager1::single);
  pitch::addClassWide(r, "TeamData.single", &TeamData::single);
  pitch::addClassWide(r, "HitData.single", &HitData::single);
  TournamentManager::registerClassWide(r);
  r.addAutopilot("Cricket", &attachCricketAutopilot);
}

}  // namespace cricket
