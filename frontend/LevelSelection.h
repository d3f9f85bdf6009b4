#pragma once
// The level-selection panel: ten levels, of which only unlocked ones ("UnlockLevel" + number
// reads 1) can be started. Picking a level shows its picture and name on the play button and,
// when it is locked, the lock instead of a working button. The first run creates the unlock
// table with level 1 open; the level game opens the next level when one is passed. The line
// under the picture (`PlayHint`) says what the chosen level waits for: a tap to play, or, when it
// is locked, the level to pass first; a passed level is said to be passed.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"

namespace pitch::ui {
class Button;
class Text;
}  // namespace pitch::ui

namespace frontend {

class LevelSelection : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<LevelSelection>& t);
  static constexpr int kLevels = 10;

  pitch::Ref<pitch::ui::Button> LoadLevelBtn;
  std::vector<pitch::SpritePtr> LevelImages;  // index = level - 1
  pitch::Ref<pitch::GameObject> LockImage;
  pitch::Ref<pitch::ui::Text> LevelName;
  pitch::Ref<pitch::ui::Text> PlayHint;

  void awake() override;
  void start() override;
  void onEnable() override;

  void onClickLevel(int Level_No);
  void onClickBack();
  void OnClickNext();

  static std::string unlockKey(int level);
  static bool unlocked(int level);
  // The level game marks a passed level ("PassedLevel" + number = 1); before it did, an open next
  // level told the same.
  static bool passed(int level);

 private:
  void describe(int level);
};

}  // namespace frontend
