/*
 * Keeps level progress in the settings store and lets the player pick a level from it. awake
 * prepares the keys, onClickLevel checks the pick and stores it under "CurrentLevel", and describe
 * words the result. The static queries read the store on each call, so other screens can use them
 * without this panel.
 */
#include "frontend/LevelSelection.h"

#include <algorithm>
#include <string>

#include "engine/core/Registry.h"
#include "engine/render/TextureGen.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/MenuCommon.h"
#include "kit/MenuManager.h"
#include "kit/Translator.h"

namespace frontend {

namespace {
constexpr const char* kCurrent = "CurrentLevel";
}

void LevelSelection::reflect(pitch::TypeBuilder<LevelSelection>& t) {
  t.field("LoadLevelBtn", &LevelSelection::LoadLevelBtn);
  t.field("LevelImages", &LevelSelection::LevelImages);
  t.field("LockImage", &LevelSelection::LockImage);
  t.field("LevelName", &LevelSelection::LevelName);
  t.field("PlayHint", &LevelSelection::PlayHint);
  t.handler("onClickLevel", &LevelSelection::onClickLevel);
  t.handler("onClickBack", &LevelSelection::onClickBack);
  t.handler("OnClickNext", &LevelSelection::OnClickNext);
}

std::string LevelSelection::unlockKey(int level) { return "UnlockLevel" + std::to_string(level); }

bool LevelSelection::unlocked(int level) { return pitch::Settings::getInt(unlockKey(level)) == 1; }

// The bound keeps the last level from asking about an eleventh: level 10 counts as passed only by
// its own mark, level 4 also when level 5 is open.
bool LevelSelection::passed(int level) {
  return pitch::Settings::getInt("PassedLevel" + std::to_string(level)) == 1 ||
         (level < kLevels && unlocked(level + 1));
}

void LevelSelection::describe(int level) {
  // The scene's own name is English: the panel names its level in the player's language.
  if (pitch::ui::Text* name = LevelName.get())
    name->text = kit::Translator::Text("levels.name", {std::to_string(level)});
  pitch::ui::Text* hint = PlayHint.get();
  if (!hint) return;
  // Names the level before the locked one, so a locked 5 asks for 4; the floor of 1 avoids naming
  // a level 0.
  if (!unlocked(level))
    hint->text = kit::Translator::Text("menu.levels.locked", {std::to_string(std::max(level - 1, 1))});
  else
    hint->text = kit::Translator::Text(passed(level) ? "menu.levels.passed" : "menu.levels.tap");
}

// A stored number outside the range is pulled in for the text only: 0 reads as level 1, 14 as
// level 10.
void LevelSelection::onEnable() { describe(std::clamp(pitch::Settings::getInt(kCurrent, 1), 1, kLevels)); }

// Level 2's key stands for the whole table: if it exists, levels 2 to 10 are left alone, otherwise
// all of them are written as locked.
void LevelSelection::awake() {
  if (!pitch::Settings::hasKey(kCurrent)) pitch::Settings::setInt(kCurrent, 1);
  // The table exists from an earlier run: what the level game opened since stays open. Level 1
  // is open whatever the table says (a level game started on its own opened level 2 before the
  // table was made).
  if (!pitch::Settings::hasKey(unlockKey(2)))
    for (int n = 2; n <= kLevels; ++n) pitch::Settings::setInt(unlockKey(n), 0);
  pitch::Settings::setInt(unlockKey(1), 1);
}

// An earlier pick does not carry over: each start selects level 1 again.
void LevelSelection::start() { pitch::Settings::setInt(kCurrent, 1); }

// A locked pick disables the play button but leaves "CurrentLevel" at the last open level chosen;
// the picture and texts still change to the locked one.
void LevelSelection::onClickLevel(int Level_No) {
  pitch::ui::Button* play = LoadLevelBtn.get();
  if (unlocked(Level_No)) {
    show(LockImage, false);
    if (play) play->interactable = true;
    pitch::Settings::setInt(kCurrent, Level_No);
  } else {
    if (play) play->interactable = false;
    show(LockImage, true);
  }
  // Levels count from 1 and pictures from 0, so level 3 takes LevelImages[2]; a level without a
  // picture leaves the previous one showing.
  if (play && Level_No >= 1 && Level_No <= static_cast<int>(LevelImages.size()))
    if (auto* image = play->getComponent<pitch::ui::Image>())
      image->setSprite(LevelImages[static_cast<size_t>(Level_No - 1)]);
  describe(Level_No);
}

void LevelSelection::onClickBack() {
  if (kit::MenuManager* menu = kit::MenuManager::current()) menu->ShowMenu();
}

// Hands over no level number, as onClickLevel has already stored the choice.
void LevelSelection::OnClickNext() {
  if (kit::MenuManager* menu = kit::MenuManager::current()) menu->LoadGamePlay();
}

}  // namespace frontend
