#include "football/Statics.h"

#include "football/Joystick_Script.h"
#include "football/Pass.h"

#if __has_include("football/SelectTeamManager.h")
#include "football/SelectTeamManager.h"
#define PITCH_HAVE_SELECTTEAMMANAGER 1
#endif
#if __has_include("football/Tournament_Manager.h")
#include "football/Tournament_Manager.h"
#define PITCH_HAVE_TOURNAMENT_MANAGER 1
#endif

namespace {
#ifndef PITCH_HAVE_SELECTTEAMMANAGER
int gCupStageIndex = 0;
#endif
#ifndef PITCH_HAVE_TOURNAMENT_MANAGER
bool gCupFlag = false;
#endif
}  // namespace

namespace football {

int cupStageIndex() {
#ifdef PITCH_HAVE_SELECTTEAMMANAGER
  return SelectTeamManager::myIndex;
#else
  return gCupStageIndex;
#endif
}

void setCupStageIndex(int index) {
#ifdef PITCH_HAVE_SELECTTEAMMANAGER
  SelectTeamManager::myIndex = index;
#else
  gCupStageIndex = index;
#endif
}

bool cupFlag() {
#ifdef PITCH_HAVE_TOURNAMENT_MANAGER
  return Tournament_Manager::Tournament;
#else
  return gCupFlag;
#endif
}

void setCupFlag(bool cup) {
#ifdef PITCH_HAVE_TOURNAMENT_MANAGER
  Tournament_Manager::Tournament = cup;
#else
  gCupFlag = cup;
#endif
}

}  // namespace football

void resetFootballStatics() {
  Pass::firstpass = false;
  Joystick_Script::resetStatics();
  football::setCupStageIndex(0);
  football::setCupFlag(false);
}
