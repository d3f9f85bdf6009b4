#pragma once
// A picture filling its element's rectangle: a sprite (named in content, resolved through the
// sprite provider of UiAssets.h) tinted by `color`, or a flat colour when there is no sprite;
// stretched whole, or in nine slices.

#include <string>
#include <string_view>

#include "engine/render/Image.h"
#include "engine/ui/Graphic.h"

namespace pitch::ui {

class Image : public Graphic {
 public:
  static void reflect(pitch::TypeBuilder<Image>& t);
  std::string spriteName;       // content field "sprite"
  bool preserveAspect = false;  // fit the sprite's proportions inside the rectangle, centred
  // Nine-slice drawing: the outer `slice` texture pixels of each side keep their size (one pixel
  // to one unit of the element) while the middle stretches, so one small rounded picture serves
  // a panel or a button of any size. 0 stretches the whole picture. A border wider than half the
  // element shrinks to fit.
  float slice = 0;
  // Texture pixels to a unit of the element in the nine slices' borders: a picture painted at
  // twice the size (2) stays crisp on a canvas drawn larger than its units.
  float pixelsPerUnit = 1;

  // The sprite shown; a changed spriteName is resolved on the next call.
  SpritePtr sprite();
  void setSprite(SpritePtr sprite);
  void setSprite(std::string_view name);

  void populate(const DrawArgs& args) override;

 private:
  void populateSliced(const DrawArgs& a, const Texture& tex, const Rect& r, const Rect& uv);
  SpritePtr shownSprite();
  SpritePtr sprite_;
  SpritePtr stateSprite_;  // resolved from stateResolved_
  std::string stateResolved_;
  std::string resolvedName_;
  bool resolved_ = false;
};

}  // namespace pitch::ui
