#pragma once
// A picture filling its element's rectangle: a sprite (named in content, resolved through the
// sprite provider of UiAssets.h) tinted by `color`, or a flat colour when there is no sprite.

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

  // The sprite shown; a changed spriteName is resolved on the next call.
  SpritePtr sprite();
  void setSprite(SpritePtr sprite);
  void setSprite(std::string_view name);

  void populate(const DrawArgs& args) override;

 private:
  SpritePtr sprite_;
  std::string resolvedName_;
  bool resolved_ = false;
};

}  // namespace pitch::ui
