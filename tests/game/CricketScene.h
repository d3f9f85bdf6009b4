#pragma once
// The real cricket scene, loaded headless for a test: every server the scene needs, its own data
// directory and seed, the class-wide state reset, and a finger that taps the scene's buttons and
// swings at deliveries through the same input path a player uses.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "cricket/Ball1.h"
#include "cricket/GameManager1.h"
#include "cricket/HitData.h"
#include "cricket/PitchData.h"
#include "cricket/SideChoiceDisplay.h"
#include "cricket/TeamData.h"
#include "cricket/TeamListPanel.h"
#include "cricket/TournamentManager.h"
#include "engine/app/Options.h"
#include "engine/app/Services.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/input/InputEvents.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedRow.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/AnimatedSprite.h"
#include "kit/TouchProjector.h"
#include "tests/game/SceneRun.h"

namespace crickettest {

using namespace cricket;

inline std::string textOf(const pitch::Ref<pitch::ui::Text>& t) { return t ? t->text : std::string("<none>"); }

class CricketScene {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit CricketScene(uint64_t seed = 1, bool autopilot = false, const char* scene = "Cricket")
      : run_(scene, dir_.path(), seed, autopilot) {
    if (run_.loaded()) frames(1);
  }

  bool loaded() const { return run_.loaded(); }
  pitch::World& world() { return run_.world(); }
  GameManager1* gm() { return GameManager1::single.get(); }
  UIInfo& ui() { return gm()->uiInfo; }
  TournamentManager* tournament() { return TournamentManager::single.get(); }
  pitch::SceneManager* scenes() { return world().system<pitch::SceneManager>(); }
  double now() { return world().clock().time; }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world().frame(kFrame);
  }
  void seconds(double s) {
    const double until = now() + s - 1e-6;
    while (now() < until) frames(1);
  }
  // Frames until the condition holds; false when it has not after `limit` game seconds.
  bool until(const std::function<bool()>& condition, double limit = 30) {
    const double end = now() + limit;
    while (!condition()) {
      if (now() > end) return false;
      frames(1);
    }
    return true;
  }

  static bool shown(const pitch::Ref<pitch::GameObject>& go) { return go && go->activeInHierarchy(); }

  // ---- the finger
  static pitch::Vec2 centreOf(pitch::GameObject* go) {
    if (auto* r = go ? go->getComponent<pitch::ui::RectTransform>() : nullptr) return r->screenRect().center();
    pitch::Vec2 at;
    return kit::TouchProjector::screenPointOf(go, at) ? at : pitch::Vec2{};
  }
  // A finger down at the end of this frame and up at the end of the next, as the autopilot taps.
  void tap(pitch::Vec2 at) {
    pitch::input::pushTouchDown(7, at);
    frames(1);
    pitch::input::pushTouchUp(7, at);
    frames(1);
  }
  void tap(pitch::GameObject* go) { tap(centreOf(go)); }
  void tapScreen() { tap({640, 300}); }

  SideChoiceDisplay* menu() { return world().findObjectOfType<SideChoiceDisplay>(); }
  void chooseBatting(int team) { choose(menu()->battingList.get(), team); }
  void chooseFielding(int team) { choose(menu()->fieldingList.get(), team); }
  // The row shows a page of teams at a time: the finger turns to the team's page, then taps it.
  void choose(TeamListPanel* list, int team) {
    pitch::GameObject* cell = list->panels[static_cast<size_t>(team)]->gameObject();
    pitch::Transform* window = list->transform()->parent();
    auto* row = window->gameObject()->getComponent<pitch::ui::PagedRow>();
    for (int turns = 0; row && turns < row->pageCount() && cell->transform()->localScale().x == 0; ++turns)
      tap(window->find("Next")->gameObject());
    tap(cell);
  }
  void chooseMode(bool tournamentMode) {
    tap((tournamentMode ? menu()->tournamentButton : menu()->singleButton)->gameObject());
  }
  void pressPlay() { tap(menu()->startButton->gameObject()); }

  // Keeps only one delivery in the bowler's list, so a test knows what comes.
  void onlyDelivery(const std::string& name) {
    auto& list = gm()->pitchData->pitches;
    for (const Pitch& p : list)
      if (p.name == name) {
        const Pitch keep = p;
        list.assign(1, keep);
        return;
      }
    ADD_FAILURE() << "no delivery named " << name;
  }

  // Taps past the card to the next delivery; true once the swing controls are up.
  bool toNextDelivery() {
    if (!until([&] { return shown(ui().batOrderDisplayControl) || gm()->gameIsOver; })) return false;
    if (gm()->gameIsOver) return false;
    seconds(0.25);
    tapScreen();
    return until([&] { return shown(ui().gameplayDisplayControl); }, 2);
  }
  // Waits for the release of the delivery on its way; false when none comes.
  bool toRelease() {
    const double from = now();
    return until(
        [&] {
          const Pitch* p = gm()->currentPitch();
          return p && p->pitchStartTime > from;
        },
        5);
  }
  // Seconds from a touch pushed at the end of a frame to the swing's "HitNow".
  double swingLead(Pitch::StrikeType side) {
    const kit::AnimatedSprite* b = gm()->batter.get();
    const std::string& name = side == Pitch::StrikeType::Left ? gm()->swingLeftAnimation : gm()->swingRightAnimation;
    int frames = 0;
    if (const kit::SpriteAnimation* a = b->sheet->find(name))
      for (const kit::AnimatedSpriteMessage& m : a->messages)
        if (m.message == "HitNow") frames = m.frame - a->frameFirst;
    const double toContact = (frames - 0.01) / kit::AnimatedSprite::globalFramerate;
    return kFrame * (1 + std::ceil(toContact / kFrame - 1e-6));
  }
  pitch::GameObject* swingButton(Pitch::StrikeType side) {
    pitch::Transform* t = gm()->uiInfo.gameplayDisplayControl->transform()->findDeep(
        side == Pitch::StrikeType::Left ? "SwingLeft" : "SwingRight");
    return t ? t->gameObject() : nullptr;
  }
  // After the release: touches the swing button so that the bat meets the ball `after` seconds
  // after the release.
  void swingAt(Pitch::StrikeType side, double after) {
    const double release = gm()->currentPitch()->pitchStartTime;
    const double pushAt = release + after - swingLead(side);
    while (now() + 1e-9 < pushAt) frames(1);
    tap(swingButton(side));
  }
  // Plays the current delivery to its end (EndBowl).
  void toEndOfDelivery() {
    until([&] { return gm()->bowlIsOver; }, 6);
  }

 private:
  // No key or finger of another test held, before the run and after it.
  struct FreshInput {
    FreshInput() { pitch::input::resetAll(); }
    ~FreshInput() { pitch::input::resetAll(); }
  } input_;
  scenetest::DataDir dir_;  // outlives the run made on it
  scenetest::SceneRun run_;
};

}  // namespace crickettest
