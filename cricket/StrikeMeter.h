#pragma once
// Teaches the timing the hit table rewards. When the bowler starts a delivery a bar appears
// above the striker with the delivery's good and perfect zones marked; from the release its
// fill runs toward them at the pace of the ball, so that a tap as the fill crosses the gold
// zone brings the bat to the ball inside the perfect window (the swing's own lead, from the tap
// to the bat meeting the ball, is taken off). The tap stops the fill where it was; when the bat
// meets the ball the cue says how the swing was timed: early, good, perfect or late, and notes a
// well-timed swing to the side that has no shot. It keeps to the striker as the camera moves.

#include "cricket/Pitch.h"
#include "engine/core/Component.h"

namespace pitch {
class GameObject;
class Transform;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace pitch

namespace cricket {

class StrikeMeter : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<StrikeMeter>& t);
  pitch::Ref<pitch::GameObject> bar;
  pitch::Ref<pitch::ui::RectTransform> goodZone;
  pitch::Ref<pitch::ui::RectTransform> perfectZone;
  pitch::Ref<pitch::ui::RectTransform> fill;
  pitch::Ref<pitch::ui::Text> cue;
  pitch::Ref<pitch::GameObject> cueBox;  // shown with the cue; the cue's own object when empty
  pitch::Ref<pitch::ui::Text> note;
  pitch::Ref<pitch::GameObject> noteBox;  // shown with the note; the note's own object when empty
  // The meter stays over this point of the striker (the top of his head) wherever the camera
  // looks; left empty, it keeps its place on the screen.
  pitch::Ref<pitch::Transform> follow;
  pitch::Vec3 followOffset{0, 2.3f, 0};
  float leadSeconds = 0.28f;   // from the tap to the bat meeting the ball; the batter's sheet decides when it has one
  float spareSeconds = 0.12f;  // of bar after the good zone
  float holdSeconds = 1.4f;    // the cue stays up this long
  pitch::Color earlyColor{1, 0.62f, 0.2f, 1};
  pitch::Color goodColor{0.45f, 0.9f, 0.45f, 1};
  pitch::Color perfectColor{1, 0.84f, 0.25f, 1};
  pitch::Color lateColor{1, 0.42f, 0.35f, 1};

  // The innings controller's calls, in the order of a delivery.
  void Prepare(const Pitch& delivery);
  void Released(double at);
  void Swung(double at);
  void Judged(Pitch::Timing timing, bool wrongSide);
  void Clear();

  // The key of the cue's text in the game's table.
  static const char* cueKey(Pitch::Timing timing);
  // The bar's fill, 0..1.
  float fillAmount() const { return fill_; }
  bool showing() const;

  void start() override;
  void update() override;
  void lateUpdate() override;

 private:
  void place(pitch::ui::RectTransform* zone, kit::FloatRange window) const;
  void setFill(float f);
  void showNote(bool shown);
  void showCue(bool shown);
  void stayOverStriker();
  float span_ = 1;
  double releasedAt_ = -1;
  bool swung_ = false;
  double cueUntil_ = -1;
  float fill_ = 0;
};

}  // namespace cricket
