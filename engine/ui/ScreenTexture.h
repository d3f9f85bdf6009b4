#pragma once
// The old-style screen texture: a picture placed on the screen by its object's position in
// viewport fractions (x, y of the position times the screen size) plus a pixel inset, as the
// football controls are laid out. Higher position z draws on top; screen textures draw below
// every canvas.
//
// A screen texture's colour is a tint where 0.5 is full brightness: the drawn colour is twice
// `color`, so the default grey (0.5, 0.5, 0.5, 0.5) shows the texture as it is and an alpha of
// 0.025 leaves it faintly visible.
//
// Old-style controls place themselves once, when they start (the football controls from an
// 800 x 600 layout); insideSafeArea keeps such a place clear of the screen's notch and corners.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Image.h"

namespace pitch::ui {

class ScreenTexture : public Component {
 public:
  static void reflect(pitch::TypeBuilder<ScreenTexture>& t);
  Rect pixelInset() const { return pixelInset_; }
  void setPixelInset(Rect r) { pixelInset_ = r; }
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }

  // The texture named by the "texture" description, resolved on first use.
  bool hasTexture();
  TexturePtr texture();
  void setTexture(TexturePtr texture);
  const std::string& textureDescription() const { return description_; }

  // On a w x h screen (the current Screen when not given), pixels from the bottom-left.
  Rect screenRect() const;
  Rect screenRectFor(int w, int h) const;
  bool hitTest(Vec2 screenPoint) const;

 private:
  std::string description_;
  Color color_{0.5f, 0.5f, 0.5f, 0.5f};
  Rect pixelInset_;
  TexturePtr texture_;
  std::string resolved_;
  bool resolvedOnce_ = false;
};

// A rectangle in pixels of a w x h screen moved the shortest way into the screen's safe area
// (Screen::safeAreaFor), as far as it fits there; unchanged while the screen has no insets.
Rect insideSafeArea(Rect r, int w, int h);

}  // namespace pitch::ui
