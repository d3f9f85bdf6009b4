#pragma once
// An animated sprite repeated along its local right axis, `tileCount` times (a fraction cuts the
// last tile short): hoardings, ropes, banners. Tile 0 is this figure itself; the others are child
// objects named "extender" that copy its animation state after every frame, so the whole row
// animates as one. Sprites meant for tiling have their pivot on the left edge (`leftPivot`), so
// tile i starts where tile i - 1 ends.

#include <vector>

#include "kit/AnimatedSprite.h"

namespace kit {

class AnimatedTiledSprite : public AnimatedSprite {
 public:
  static void reflect(pitch::TypeBuilder<AnimatedTiledSprite>& t);
  static constexpr pitch::Vec2 leftPivot{0, 0.5f};

  float tileCount = 1;
  std::vector<pitch::Ref<AnimatedSprite>> cache;
  float lastSize = 1;
  pitch::SpritePtr endSprite;
  pitch::SpritePtr originalSprite;

  // Stretches the row from `from` to `to`: placed at `from`, its right axis toward `to`.
  void SetEndpoints(pitch::Vec3 from, pitch::Vec3 to);

  pitch::Color color() const;
  void setColor(pitch::Color c);

  void awake() override;
  void lateUpdate() override;

 private:
  // Width of one whole tile in this object's own units.
  float tileWidth() const;
  // Shortened copies of the frames the last tile has shown, for the current fraction.
  std::vector<std::pair<pitch::SpritePtr, pitch::SpritePtr>> cuts_;
  float cutFraction_ = -1;
};

}  // namespace kit
