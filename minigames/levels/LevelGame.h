#pragma once
// The level game: ten levels of shooting at the shoot-out's goal and keeper. A level is five
// shots, each from a spot of its plan: the penalty spot, an angle from either side of the box, or
// a free kick with the wall standing; the keeper's level rises with the level, and so does the
// number of goals needed. Passing a level opens the next one ("UnlockLevel" + number = 1), marks
// it passed ("PassedLevel" + number = 1, for level selection) and shows the reward panel, whose
// GiveReward pays the coins. The keeper reads and dives for itself, by its level.
//
// Every shot is played in a freshly loaded scene, as the shoot-out does, so the run of the level
// (which level, how many shots and goals) is class-wide and survives the reload.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace pitch::ui {
class Text;
}

namespace minigames {

// Where one shot of a level is taken from.
enum class ShotSpot { Penalty, AngleLeft, AngleRight, FreeKick, FreeKickLeft, FreeKickRight };

struct LevelPlan {
  const char* shots;  // one letter per shot: P penalty, L / R angle, F / G / H free kick middle, left, right
  int target;         // goals needed
  int keeperLevel;    // 0..3
};

class LevelGame : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<LevelGame>& t);
  static constexpr int kLevels = 10;
  static constexpr int kShots = 5;

  // The run under way, kept across the reload before each shot.
  static inline int level = 0;  // 0: none yet
  static inline int shot = 0;   // shots taken
  static inline int goals = 0;
  // Set while the scene reloads for the next shot: any other way into the scene (the menu, the
  // pause menu's way home and back) starts a new run of the chosen level.
  static inline bool nextShotLoading = false;
  static void reset();

  pitch::Ref<pitch::ui::Text> textLevel;
  pitch::Ref<pitch::ui::Text> textShot;
  pitch::Ref<pitch::ui::Text> textGoals;
  pitch::Ref<pitch::GameObject> panelPassed;  // holds the reward
  pitch::Ref<pitch::GameObject> panelFailed;
  pitch::Ref<pitch::GameObject> nextButton;  // on the passed panel; hidden after the last level
  pitch::Ref<pitch::ui::Text> textResult;    // on the passed panel
  pitch::Ref<pitch::ui::Text> textFailed;    // on the failed panel
  float nextShotDelay = 2;                   // seconds from the decision to the next shot
  // Shown from the strike to the next shot: the side-on follow camera, which the pinch zoom
  // raises and lowers for the rest of the game.
  pitch::Ref<pitch::GameObject> sideCamera;
  // The line saying how to shoot and its backing: gone from the strike to the next shot, and
  // under the result.
  std::vector<pitch::Ref<pitch::GameObject>> prompt;

  static const LevelPlan& plan(int level);
  // The settings key set to 1 once a level has been passed ("PassedLevel3").
  static std::string passedKey(int level);
  static ShotSpot spotOf(char letter);
  // Ball position (x, z) for a spot; the goal line is z = 0, the pitch at negative z.
  static pitch::Vec2 position(ShotSpot spot);
  bool finished() const { return shot >= kShots; }
  bool passed() const { return goals >= plan(level).target; }

  void start() override;
  void update() override;
  void onDestroy() override;

  void OnClick_Next();
  void OnClick_Retry();
  void OnClick_Menu();

  // The judge's decision on the shot in play.
  void shotDecided(bool isGoal);

 private:
  void setUpShot();
  void showHud();
  void afterShot();
  void finish();
  void showSideCamera();
  int subscription_ = 0;
  bool decided_ = false;
  bool panelShown_ = false;  // the result is up: the side camera stays away
};

}  // namespace minigames
