#pragma once
// The match controller on the main camera ("InGame"): the match-wide record and the state
// machine that the per-frame handler advances. Other components never queue requests: they
// write the record (state, delay, scorer flags, score, last toucher, restart spots) and the
// handler acts on it in a later frame.
//
// The restart states 8 to 19 and the two restart searches live in CoreGameRestarts.cpp; team
// loading and the start-up settings in CoreGameSetup.cpp. Both are declared here so that the
// record stays one class, as the scenes and the other components see it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "football/Player.h"

namespace football {

class Ball;
class GoalKeeperr;
class MatchStats;
class ScorerTimeHUD;

class CoreGame : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<CoreGame>& t);
  enum class InGameState : int32_t {
    CAMERA_SHOW = 0,
    PLAYING = 1,
    TRAINING = 2,
    TRAINING_FINISH = 3,
    PREPARE_TO_KICK_OFF = 4,
    KICK_OFF = 5,
    PRE_GOAL = 6,
    GOAL = 7,
    SAQUE_BANDA = 8,
    SAQUE_BANDA_APUNTANDO = 9,
    SAQUE_BANDA_SACANDO = 10,
    SAQUE_BANDA_SACADO = 11,
    CORNER = 12,
    CORNER_APUNTANDO = 13,
    CORNER_SACANDO = 14,
    CORNER_SACANDO_2 = 15,
    CORNER_SACADO = 16,
    SAQUE_PUERTA = 17,
    SAQUE_PUERTA_CARRERILLA = 18,
    SAQUE_PUERTA_SACANDO = 19,
  };
  enum class eKindCompetition : int32_t { FRIENDLY = 0, ONLINE = 1 };
  enum class LevelOfDifficulty : int32_t { EASY = 0, MEDIUM = 1, HARD = 2 };

  // What the difficulty changes in the computer's play and in both keepers, one row per level;
  // a value outside the three levels reads as a row of zeros.
  struct DifficultyRow {
    float oponentAttackSpeed = 0;  // speed factor of a computer player attacking with the ball
    float oponentPressSpeed = 0;   // speed factor of the computer player pressing the ball
    float keeperAdvanceSpeed = 0;  // a keeper coming out for the ball, units per second
    float keeperDiveReach = 0;     // how far sideways a keeper's dive reaches
  };
  static const DifficultyRow& difficultyRow(LevelOfDifficulty level);

  // ---- the match record, in the order scenes and probes know it
  int32_t a = 0;  // the end-of-match advertisement was asked for
  bool end = false;
  pitch::Ref<pitch::GameObject> DrawPanel;
  pitch::Ref<pitch::Transform> saque_porteria;
  pitch::Ref<pitch::GameObject> cornerTrigger;
  pitch::Ref<pitch::Transform> cornerSource;
  pitch::Ref<pitch::GameObject> nextButton;
  pitch::Ref<pitch::GameObject> againButton;
  pitch::Ref<pitch::GameObject> congratsMessage;
  pitch::Ref<pitch::GameObject> normalButtons;
  pitch::Ref<pitch::GameObject> Youwin;
  pitch::Ref<pitch::GameObject> Youlose;
  pitch::Ref<pitch::GameObject> completepanel;
  pitch::Ref<pitch::GameObject> fifaaudio;
  pitch::Ref<pitch::GameObject> winaudio;
  pitch::Ref<pitch::GameObject> DualJoystick;
  pitch::Ref<pitch::GameObject> scorerPanel;
  float timeToSaqueOponent = 3;
  std::vector<pitch::Ref<Player>> playersLocal;
  std::vector<pitch::Ref<Player>> playersVisit;
  bool scoredbylocal = false;
  bool scoredbyvisiting = false;
  InGameState state = InGameState::PLAYING;
  std::vector<pitch::Ref<pitch::GameObject>> players;
  std::vector<pitch::Ref<pitch::GameObject>> oponents;
  pitch::Ref<pitch::GameObject> goalkeeper;
  pitch::Ref<pitch::GameObject> GoalKeeper_Opponent;
  pitch::Ref<pitch::GameObject> lastTouched;
  float timeToChangeState = 0;  // seconds; the handler waits while it is not below 0
  pitch::Ref<football::Ball> Ball;
  pitch::Ref<pitch::Transform> center;
  pitch::Ref<pitch::GameObject> whoLastTouched;
  pitch::Ref<pitch::GameObject> candidateTosaqueBanda;
  pitch::Vec3 postionBanda;
  pitch::Vec3 target_saque_banda;
  pitch::Ref<pitch::GameObject> areaCorner;
  pitch::Ref<pitch::GameObject> goalKeeper;  // goal-kick taker; not `goalkeeper`
  float timeToKickOff = 4;
  int32_t score_local = 0;
  int32_t score_visiting = 0;
  pitch::Ref<ScorerTimeHUD> scorerTime;
  int32_t bFirstHalf = 0;
  eKindCompetition kindCompetition = eKindCompetition::FRIENDLY;
  // UI images (any component type, so the record does not depend on the UI module).
  pitch::Ref<pitch::Component> spriteShieldLocal;
  pitch::Ref<pitch::Component> spriteShieldVisit;
  std::string finalSound;  // clip name
  bool playedFinalSound = false;
  LevelOfDifficulty difficulty = LevelOfDifficulty::MEDIUM;
  std::vector<pitch::Color> colorsTeamLocal = std::vector<pitch::Color>(8);
  std::vector<pitch::Color> colorsTeamVisit = std::vector<pitch::Color>(8);
  pitch::Ref<pitch::GameObject> celebratingMY;
  pitch::Ref<pitch::GameObject> celebratingEnemy;
  // Who touched the ball last before the last goal counted; the goal banner names him and the
  // camera frames him while the scorers celebrate.
  pitch::Ref<pitch::GameObject> scorer;
  // The ball crossed a touch line or a goal line and is dead until its restart plays it again:
  // a dead ball carried back through a goal mouth is no goal, and no one picks it up.
  bool ballOutOfPlay = false;
  // The match's statistics, when the scene counts them; the players tell it of their passes,
  // shots and tackles.
  pitch::Ref<MatchStats> stats;

  // ---- operations
  InGameState GetState() const { return state; }
  void SetState(InGameState s) { state = s; }
  // True while the keeper plays one of its four dive clips.
  bool CheckIfGKisFlying(GoalKeeperr* gk);
  bool CheckIfGKisFlying(pitch::GameObject* keeper);

  // Restarts (CoreGameRestarts.cpp).
  pitch::GameObject* SearchPlayerNearBall(const std::vector<pitch::Ref<pitch::GameObject>>& list);
  void PutPlayersInCornerArea(const std::vector<pitch::Ref<pitch::GameObject>>& list, Player::TypePlayer type);
  // The set-ups of the throw-in (8), the corner or goal kick decision (12) and the goal kick
  // (17); every later step of a set piece is played by updateSetPiece.
  void Update_SAQUE_BANDA();
  void Update_CORNER();
  void Update_SAQUE_PUERTA();

  // Set-up (CoreGameSetup.cpp): run from awake() and start() before the match logic.
  void SetupAwake();
  void SetupStart();
  void LoadTeams(const std::string& local, const std::string& visit);
  void ChoosePlayerSingle(int i, const std::string& name, const std::string& skin, const std::string& type,
                          pitch::GameObject* player);
  void ChooseOponentSingle(int i, const std::string& name, const std::string& skin, const std::string& type,
                           pitch::GameObject* player);
  void finishShieldTween();

  // The two time-sliced routines the handler starts.
  pitch::Routine PlayFinalSound();
  pitch::Routine wingame1();

  void awake() override;
  void start() override;
  void update() override;

 private:
  void updatePlaying();
  void finalWhistle();
  void updatePreGoal();
  void updateGoal();
  void updatePrepareToKickOff();
  void updateKickOff();
  void updateSetPiece();
};

}  // namespace football
