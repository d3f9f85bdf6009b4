// It plays only through touches, as a finger would: it taps a team panel, a mode button and
// the start button on the menu, taps the screen whenever the game waits for a tap, and for each
// delivery taps a swing button at the moment that brings the bat to the ball inside one of the
// delivery's strike windows. Most swings are timed well; some are mistimed or not made at all,
// so unattended innings end in wins and losses, with outs and broken stumps among them.

#include "cricket/CricketAutopilot.h"

#include <cmath>

#include "cricket/GameManager1.h"
#include "cricket/SideChoiceDisplay.h"
#include "cricket/TeamData.h"
#include "cricket/TeamListPanel.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/AnimatedSprite.h"
#include "kit/TouchProjector.h"

namespace cricket {

using namespace pitch;

namespace {

constexpr int kFinger = 21;

// An interface element's centre, or a 3D control's point on the screen.
Vec2 centreOf(GameObject* go) {
  if (auto* r = go ? go->getComponent<ui::RectTransform>() : nullptr) return r->screenRect().center();
  Vec2 at;
  return kit::TouchProjector::screenPointOf(go, at) ? at : Vec2{};
}

bool shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

}  // namespace

class CricketAutopilot : public Component {
 public:
  void start() override {
    // Its own stream, so its choices never shift the game's random sequence.
    rng_.reseed(random::currentSeed() * 7919 + 17);
    menu_ = world().findObjectOfType<SideChoiceDisplay>();
  }

  // After every per-frame handler, so decisions see this frame's state; the touches pushed here
  // reach the game at the start of the next frame.
  void lateUpdate() override {
    const double now = Time::time();
    if (fingerDown_) {
      input::pushTouchUp(kFinger, fingerAt_);
      fingerDown_ = false;
      return;
    }
    GameManager1* gm = GameManager1::single.get();
    if (!gm) return;
    if (!gm->inningsRunning()) {
      playMenu(*gm, now);
      return;
    }
    const UIInfo& ui = gm->uiInfo;
    if (shown(ui.gameplayDisplayControl) && !gm->swung) {
      bat(*gm, now);
      return;
    }
    delivery_ = {};
    const bool waiting = shown(ui.batOrderDisplayControl) || shown(ui.betweenPoolMatchesEnable) ||
                         shown(ui.betweenFinalsMatchesEnable) || shown(ui.enableToShowWin) ||
                         shown(ui.enableToShowLoss) || shown(ui.enableToShowCompleteVictory);
    if (!waiting) {
      tapDue_ = -1;
      return;
    }
    if (tapDue_ < 0) tapDue_ = now + rng_.range(0.3f, 0.9f);
    if (now >= tapDue_) {
      tap({Screen::width() * 0.5f, Screen::height() * 0.42f});
      tapDue_ = -1;
    }
  }

 private:
  struct Delivery {
    bool planned = false;
    double shownAt = -1;
    double tapAt = -1;
    Pitch::StrikeType side = Pitch::StrikeType::Right;
  };

  void tap(Vec2 at) {
    input::pushTouchDown(kFinger, at);
    fingerAt_ = at;
    fingerDown_ = true;
  }

  void playMenu(GameManager1& gm, double now) {
    SideChoiceDisplay* menu = menu_.get();
    if (!menu || !menu->gameObject()->activeInHierarchy() || now < nextMenuTap_) return;
    nextMenuTap_ = now + 0.4;
    if (menuStep_ == 0) {
      // Accuracy for the innings to come: good enough to win most, not all.
      accuracy_ = rng_.range(0.4f, 0.95f);
      tournament_ = rng_.range(0, 2) == 1;
      TeamListPanel* list = menu->battingList.get();
      const int teams = list ? static_cast<int>(list->panels.size()) : 0;
      if (teams == 0) return;
      const Ref<TeamPanel>& p = list->panels[static_cast<size_t>(rng_.range(0, teams))];
      if (p) tap(centreOf(p->gameObject()));
      menuStep_ = 1;
    } else if (menuStep_ == 1) {
      ui::Image* mode = tournament_ ? menu->tournamentButton.get() : menu->singleButton.get();
      if (mode) tap(centreOf(mode->gameObject()));
      menuStep_ = 2;
    } else if (menuStep_ == 2 && !tournament_ && rng_.range(0, 2) == 1) {
      TeamListPanel* list = menu->fieldingList.get();
      const int teams = list ? static_cast<int>(list->panels.size()) : 0;
      const int pick = teams > 0 ? rng_.range(0, teams) : -1;
      if (pick >= 0 && pick != gm.playerTeamIndex && list->panels[static_cast<size_t>(pick)])
        tap(centreOf(list->panels[static_cast<size_t>(pick)]->gameObject()));
      menuStep_ = 3;
    } else {
      if (ui::Button* start = menu->startButton.get()) tap(centreOf(start->gameObject()));
      menuStep_ = 0;
    }
  }

  // Seconds from a touch on a swing button to the swing's "HitNow": the button clicks when the
  // finger lifts a frame later, and the animation reaches its contact frame after that.
  double swingLead(const GameManager1& gm, Pitch::StrikeType side) const {
    const kit::AnimatedSprite* batter = gm.batter.get();
    const std::string& name = side == Pitch::StrikeType::Left ? gm.swingLeftAnimation : gm.swingRightAnimation;
    int frames = 5;
    if (batter && batter->sheet)
      if (const kit::SpriteAnimation* a = batter->sheet->find(name))
        for (const kit::AnimatedSpriteMessage& m : a->messages)
          if (m.message == "HitNow") frames = m.frame - a->frameFirst;
    const double dt = Time::virtualFrameSeconds();
    const double toContact = (static_cast<double>(frames) - 0.01) / kit::AnimatedSprite::globalFramerate;
    return dt * (1 + std::ceil(toContact / dt - 1e-6));
  }

  void bat(GameManager1& gm, double now) {
    if (delivery_.shownAt < 0) delivery_.shownAt = now;
    const Pitch* p = gm.currentPitch();
    const bool released = p && p->pitchStartTime > delivery_.shownAt;
    if (!released) return;
    if (!delivery_.planned) plan(gm, *p);
    if (delivery_.tapAt < 0 || now < delivery_.tapAt) return;
    delivery_.tapAt = -1;
    GameObject* controls = gm.uiInfo.gameplayDisplayControl.get();
    Transform* button =
        controls
            ? controls->transform()->findDeep(delivery_.side == Pitch::StrikeType::Left ? "SwingLeft" : "SwingRight")
            : nullptr;
    if (button) tap(centreOf(button->gameObject()));
  }

  void plan(const GameManager1& gm, const Pitch& p) {
    delivery_.planned = true;
    const float roll = rng_.value();
    const float release = p.pitchStartTime;
    if (roll > accuracy_ + (1 - accuracy_) * 0.5f) return;  // leaves it alone
    if (roll > accuracy_ || p.strikeTimes.empty()) {
      delivery_.side = rng_.range(0, 2) == 0 ? Pitch::StrikeType::Left : Pitch::StrikeType::Right;
      delivery_.tapAt = release + rng_.range(0.1f, 1.0f) - swingLead(gm, delivery_.side);
      return;
    }
    const Pitch::StrikeTime& w =
        p.strikeTimes[static_cast<size_t>(rng_.range(0, static_cast<int>(p.strikeTimes.size())))];
    delivery_.side = w.onInputType == Pitch::StrikeType::Either
                         ? (rng_.range(0, 2) == 0 ? Pitch::StrikeType::Left : Pitch::StrikeType::Right)
                         : w.onInputType;
    const float mid = (w.time.min + w.time.max) * 0.5f;
    delivery_.tapAt = release + mid - swingLead(gm, delivery_.side);
  }

  RandomStream rng_;
  Ref<SideChoiceDisplay> menu_;
  Delivery delivery_;
  float accuracy_ = 0.8f;
  bool tournament_ = false;
  int menuStep_ = 0;
  double nextMenuTap_ = 0.5;
  double tapDue_ = -1;
  bool fingerDown_ = false;
  Vec2 fingerAt_;
};

void attachCricketAutopilot(World& w) { w.createObject("CricketAutopilot")->addComponent<CricketAutopilot>(); }

}  // namespace cricket
