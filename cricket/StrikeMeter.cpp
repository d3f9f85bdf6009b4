/*
 * Runs the timing bar and the cue for one delivery at a time. Prepare sets the bar's time scale
 * and zones, Released starts the clock, update moves the fill until Swung freezes it, and Judged
 * shows the verdict until update clears it away. Times are seconds on the clock of Time::time(),
 * and -1 in releasedAt_ or cueUntil_ means that nothing is running. Apart from that sequence,
 * lateUpdate moves the meter to the followed point on the screen.
 */
#include "cricket/StrikeMeter.h"

#include <algorithm>

#include "cricket/BatterPanel.h"
#include "cricket/GameManager1.h"
#include "cricket/UIInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/AnimatedSprite.h"
#include "kit/SpriteSheet.h"
#include "kit/Translator.h"

namespace cricket {

using namespace pitch;

void StrikeMeter::reflect(TypeBuilder<StrikeMeter>& t) {
  t.field("bar", &StrikeMeter::bar);
  t.field("goodZone", &StrikeMeter::goodZone);
  t.field("perfectZone", &StrikeMeter::perfectZone);
  t.field("fill", &StrikeMeter::fill);
  t.field("cue", &StrikeMeter::cue);
  t.field("cueBox", &StrikeMeter::cueBox);
  t.field("follow", &StrikeMeter::follow);
  t.field("followOffset", &StrikeMeter::followOffset);
  t.field("note", &StrikeMeter::note);
  t.field("noteBox", &StrikeMeter::noteBox);
  t.field("leadSeconds", &StrikeMeter::leadSeconds);
  t.field("spareSeconds", &StrikeMeter::spareSeconds);
  t.field("holdSeconds", &StrikeMeter::holdSeconds);
  t.field("earlyColor", &StrikeMeter::earlyColor);
  t.field("goodColor", &StrikeMeter::goodColor);
  t.field("perfectColor", &StrikeMeter::perfectColor);
  t.field("lateColor", &StrikeMeter::lateColor);
}

// Late leaves the switch by `break`, so the last return serves both it and a value outside the
// enum.
const char* StrikeMeter::cueKey(Pitch::Timing timing) {
  switch (timing) {
    case Pitch::Timing::Early:
      return "cricket.timing.early";
    case Pitch::Timing::Good:
      return "cricket.timing.good";
    case Pitch::Timing::Perfect:
      return "cricket.timing.perfect";
    case Pitch::Timing::Late:
      break;
  }
  return "cricket.timing.late";
}

// A "HitNow" message 7 frames after frameFirst, at 25 frames a second, gives a lead of 0.28.
// Should any link of the chain be absent, leadSeconds keeps the value it had.
void StrikeMeter::start() {
  // The lead is the batter's own: the frames of its swing before the one that meets the ball.
  if (const GameManager1* gm = GameManager1::single.get())
    if (const kit::AnimatedSprite* b = gm->batter.get(); b && b->sheet)
      if (const kit::SpriteAnimation* a = b->sheet->find(gm->swingRightAnimation))
        for (const kit::AnimatedSpriteMessage& m : a->messages)
          if (m.message == "HitNow")
            leadSeconds = static_cast<float>(m.frame - a->frameFirst) / kit::AnimatedSprite::globalFramerate;
  Clear();
}

bool StrikeMeter::showing() const { return bar && bar->activeInHierarchy(); }

// Turns a window counted from release to contact into a stretch of the bar, which counts to the
// tap. With a window of 0.5 to 0.7, a lead of 0.28 and a span of 0.54, the zone runs from 0.22 /
// 0.54 = 0.41 to 0.42 / 0.54 = 0.78. Parts beyond the bar are clamped to its ends.
void StrikeMeter::place(ui::RectTransform* zone, kit::FloatRange window) const {
  if (!zone) return;
  const float from = std::clamp((window.min - leadSeconds) / span_, 0.0f, 1.0f);
  const float to = std::clamp((window.max - leadSeconds) / span_, 0.0f, 1.0f);
  zone->setAnchorMin({from, 0});
  zone->setAnchorMax({to, 1});
}

void StrikeMeter::setFill(float f) {
  fill_ = std::clamp(f, 0.0f, 1.0f);
  if (ui::RectTransform* r = fill.get()) r->setAnchorMax({fill_, 1});
}

void StrikeMeter::Prepare(const Pitch& delivery) {
  // The bar runs in tap time from the release: a tap at its right end meets the ball a little
  // after the last good moment.
  span_ = std::max(0.2f, delivery.goodWindow().max - leadSeconds + spareSeconds);
  // place() divides by span_, so the span has to be set first. Its floor of 0.2 keeps that divisor
  // above zero even when the lead is longer than the window.
  place(goodZone.get(), delivery.goodWindow());
  place(perfectZone.get(), delivery.perfectWindow());
  // Until Released gives a time, update leaves the fill at 0.
  releasedAt_ = -1;
  swung_ = false;
  setFill(0);
  setShown(bar.get(), true);
}

void StrikeMeter::Released(double at) { releasedAt_ = at; }

// Only the first tap of a delivery counts, and one before the release leaves the bar empty. With a
// span of 0.54, a tap 0.3 after the release stops the fill at 0.56; adding a lead of 0.28 puts
// contact at 0.58.
void StrikeMeter::Swung(double at) {
  if (swung_) return;
  swung_ = true;
  setFill(releasedAt_ < 0 ? 0 : static_cast<float>((at - releasedAt_) / span_));
}

void StrikeMeter::Judged(Pitch::Timing timing, bool wrongSide) {
  if (ui::Text* c = cue.get()) {
    c->text = kit::Translator::Text(cueKey(timing));
    c->color = timing == Pitch::Timing::Early     ? earlyColor
               : timing == Pitch::Timing::Good    ? goodColor
               : timing == Pitch::Timing::Perfect ? perfectColor
                                                  : lateColor;
  }
  showCue(true);
  if (ui::Text* n = note.get()) n->text = wrongSide ? kit::Translator::Text("cricket.timing.wrongSide") : std::string();
  showNote(wrongSide);
  // When this time comes, update calls Clear, which takes down the bar along with the cue and the
  // note.
  cueUntil_ = Time::time() + holdSeconds;
}

void StrikeMeter::showNote(bool shown) {
  if (noteBox)
    setShown(noteBox.get(), shown);
  else if (note)
    setShown(note->gameObject(), shown);
}

void StrikeMeter::showCue(bool shown) {
  if (cueBox)
    setShown(cueBox.get(), shown);
  else if (cue)
    setShown(cue->gameObject(), shown);
}

void StrikeMeter::stayOverStriker() {
  const Transform* target = follow.get();
  auto* rect = getComponent<ui::RectTransform>();
  const Camera* camera = Camera::main();
  const ui::Canvas* canvas = ui::rootCanvasOf(gameObject());
  if (!target || !rect || !camera || !canvas) return;
  // The point is in screen pixels, while the anchored position is in canvas units from the middle:
  // 200 pixels right of the centre at a scale of 2 becomes 100.
  const Vec3 at = camera->worldToScreenPoint(target->position() + followOffset);
  const float scale = canvas->scaleFactor();
  // A point that is not in front of the camera has no usable place on the screen, so the meter
  // stays where it was. The scale is a divisor below.
  if (at.z <= 0 || scale <= 0) return;
  const Rect screen = camera->pixelRect();
  // Set once: each setter lays the rectangle out again.
  const Vec2 middle{0.5f, 0.5f};
  if (!(rect->anchorMin.x == middle.x && rect->anchorMin.y == middle.y)) rect->setAnchorMin(middle);
  if (!(rect->anchorMax.x == middle.x && rect->anchorMax.y == middle.y)) rect->setAnchorMax(middle);
  rect->setAnchoredPosition({(at.x - screen.center().x) / scale, (at.y - screen.center().y) / scale});
}

void StrikeMeter::lateUpdate() { stayOverStriker(); }

// span_ and fill_ keep their last values here; Prepare sets both anew for the next delivery.
void StrikeMeter::Clear() {
  setShown(bar.get(), false);
  showCue(false);
  showNote(false);
  releasedAt_ = -1;
  swung_ = false;
  cueUntil_ = -1;
}

void StrikeMeter::update() {
  const double now = Time::time();
  if (releasedAt_ >= 0 && !swung_) {
    // `f` is kept unclamped because fill_ stops at 1 and could never pass the 1.6 tested below.
    // With a span of 0.54 the bar goes about 0.86 seconds after the release.
    const float f = static_cast<float>((now - releasedAt_) / span_);
    setFill(f);
    // Left alone: the bar goes once the ball is past the bat.
    if (f > 1.6f) setShown(bar.get(), false);
  }
  // Clear puts cueUntil_ back to -1, so this fires once for each cue.
  if (cueUntil_ >= 0 && now >= cueUntil_) Clear();
}

}  // namespace cricket
