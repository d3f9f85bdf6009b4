#pragma once
// The penalty shoot-out: five kicks each, the player's and the computer's in turn at the same
// goal. It counts the kicks, keeps the score, colours the turn indicators, hands each kick to
// the right side and shows the result; a win pays 250 coins and moves the cup path on.
//
// The scene is reloaded at the start of every player turn after the first, so the score and the
// kick counter are class-wide (they live in kit::Shootout, where the front end resets them), and
// each indicator shows its colour through its own named material, which outlives the reload.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "kit/Shootout.h"
#include "minigames/penalty/GoalJudge.h"

namespace pitch::ui {
class Text;
}

namespace minigames {

class SimpleMatchLogic : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<SimpleMatchLogic>& t);

  // Class-wide, kept across scene reloads.
  static inline int& MyGoal = kit::Shootout::myGoal;
  static inline int& AiGoal = kit::Shootout::aiGoal;
  static inline int& _count = kit::Shootout::count;

  pitch::Ref<pitch::ui::Text> textCountGoalMe;
  pitch::Ref<pitch::ui::Text> textCountGoalAI;
  pitch::Ref<pitch::ui::Text> textLevelShootAI;
  pitch::Ref<pitch::ui::Text> textCountTurn;
  pitch::Ref<pitch::ui::Text> textResult;
  pitch::Ref<pitch::GameObject> panelResult;
  int maxTurn = 5;
  float _curveLevel = 0;
  float _difficultyShootLevel = 0;
  std::vector<pitch::Ref<pitch::GameObject>> mycircles;
  std::vector<pitch::Ref<pitch::GameObject>> EnemyCircles;
  std::vector<float> _curveLevels{0, 0.4f, 0.8f, 1.0f};
  std::vector<float> _difficultyShootLevels{0, 0.4f, 0.8f, 1.0f};
  int _countGoalMe = 0;
  int _countGoalAI = 0;

  static constexpr int kReward = 250;

  int CountGoalMe() const { return _countGoalMe; }
  void setCountGoalMe(int v);
  int CountGoalAi() const { return _countGoalAI; }
  void setCountGoalAi(int v);

  void EventShootFinish(bool isGoal, minigames::penalty::Area area);
  void NextTurn();
  void Reset();
  void Finalize();
  void DoShootAI();
  void OnChange_ShootAILevel(float val);
  void OnClick_RestartGame();
  // The result panel's menu button: back to the main menu.
  void OnClick_Menu();

  // The computer's level for a slider value in [0, 1]: the whole part of 0..3 along it.
  static int levelFor(float val);

  void start() override;
  void onDestroy() override;

 private:
  static void paint(const pitch::Ref<pitch::GameObject>& indicator, pitch::Color c);
  void paintTurn(bool isGoal, int count);
  void showScores();
  int subscription_ = 0;
};

}  // namespace minigames
