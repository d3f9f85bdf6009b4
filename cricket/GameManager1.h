#pragma once
// The cricket scene's controller: the user's team bats one innings against computer bowling
// for `oversPerGame` overs and must score more runs than a target; in a tournament, innings
// follow one another against the tournament's opponents.
//
// RunGame plays the innings ball by ball as a routine: the batting card waits for a tap, the
// swing controls appear, after a pause of 1 to 2 seconds the bowler runs in; its "Pitch"
// animation calls PitchNow at the release, the batter's swing animation calls HitNow when the
// bat meets the ball (AttemptHit judges it), and EndBowl comes 3 seconds after the release from
// the kit's persistent runner. The outcome routines (AddRuns, PutCurrentBatterOut) and the
// wicket timer run alongside, ordered by their delays measured from the release.

#include <string>
#include <vector>

#include "cricket/Pitch.h"
#include "cricket/Team.h"
#include "cricket/UIInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"

namespace kit {
class AnimatedSprite;
}

namespace cricket {

class Ball1;
class HitData;
class PitchData;
class StrikeMeter;

class GameManager1 : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<GameManager1>& t);
  static inline pitch::Ref<GameManager1> single;

  pitch::MaterialPtr batterMaterial;
  pitch::MaterialPtr fielderMaterial;
  pitch::Ref<PitchData> pitchData;
  pitch::Ref<HitData> hitdata;
  pitch::Ref<Ball1> ball;
  pitch::Ref<kit::AnimatedSprite> batter;
  pitch::Ref<kit::AnimatedSprite> pitcher;
  std::string swingLeftAnimation = "SwingLeft";
  std::string swingRightAnimation = "SwingRight";
  int oversPerGame = 4;
  int currentPitchIndex = -1;  // into pitchData's deliveries; -1 before the first ball
  Pitch::StrikeType currentStrike = Pitch::StrikeType::Either;
  int playerTeamIndex = -1;
  int fieldTeamIndex = -1;  // -1 until a fielding side is chosen
  int currentBatterIndex = 0;
  int otherBatterIndex = 1;
  int currentBowlerIndex = 0;
  int currentOver = 1;
  int _currentPitchInOver = 0;
  int ballsThrown = 0;
  int _currentRuns = 0;
  bool gameIsOver = false;
  bool bowlIsOver = false;
  bool swung = true;
  UIInfo uiInfo;
  bool isTourney = false;
  bool won = false;
  int nonTourneyRR = 0;
  bool pitchWasHit = false;
  // Shows the delivery's timing zones and how each swing was timed; may be left out.
  pitch::Ref<StrikeMeter> strikeMeter;

  // ---- properties
  int currentPitchInOver() const { return _currentPitchInOver; }
  void setCurrentPitchInOver(int v);
  int currentRuns() const { return _currentRuns; }
  void setCurrentRuns(int v);
  Pitch* currentPitch();
  Team* playerTeam();
  Team* fieldTeam();
  Player1* currentBatter();
  Player1* otherBatter();
  Player1* currentBowler();
  BatterPanel* currentBatterInfo();
  // The text a card row shows for a dismissal: the way out and the bowler, in the player's
  // language ("Caught", "Wicket hit").
  static std::string dismissalText(const std::string& reason, const std::string& bowler);
  // The target of the innings being played.
  int target() const;
  bool inningsRunning() const;

  // ---- what the scene's buttons and the figures call
  void SetBattingTeam(int teamIndex);
  void SetFieldingTeam(int teamIndex);
  void SetTournamentMode(bool on);
  void StartGame();
  void SwingLeft();
  void SwingRight();
  static void PitchNow();
  static void HitNow();
  static void EndBowl();
  void HitWicket();

  static void SetTeamMaterial(pitch::Material* material, const Team& team);

  void awake() override;
  void start() override;
  void update() override;

 private:
  pitch::Routine RunGame();
  pitch::Routine WaitInput();
  pitch::Routine NextBatter();
  pitch::Routine ShowScorePanel();
  pitch::Routine Out();
  pitch::Routine PutCurrentBatterOut(std::string reason);
  pitch::Routine AddRuns(int runs);
  pitch::Routine AttemptHit();
  void RandomPitch();
  void RefreshBatterGraphics();
  void SwapBatters();
  void EndGame();
  void swing(Pitch::StrikeType side, const std::string& animation);
  BatterPanel* panel(int index);
  void playSoundOn(const pitch::Component* holder, const char* clip);

  pitch::RoutineHandle innings_;
  bool released_ = false;  // the delivery being bowled has left the bowler's hand
};

}  // namespace cricket
