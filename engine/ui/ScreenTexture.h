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
// A screen texture may carry a short text drawn over its middle in the interface's bold face
// (a button's word), rasterised for the size it is drawn at so it stays crisp at any screen size
// and can be put in the player's language like any other text.
//
// Old-style controls place themselves once, when they start (the football controls from an
// 800 x 600 layout); insideSafeArea keeps such a place clear of the screen's notch and corners.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Font.h"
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

  std::string text;                  // drawn over the middle; empty: none
  Color textColor = Color::white();  // faded with the picture's alpha, not tinted by its colour
  float textSize = 0.26f;            // em size as a share of the picture's height
  // Adds the text's glyphs for the picture drawn at `screen` (pixels); it shrinks to fit 80% of
  // the width. The layout is kept until the text or its size changes.
  void addText(DrawList2D& out, const Rect& screen);

 private:
  std::string description_;
  Color color_{0.5f, 0.5f, 0.5f, 0.5f};
  Rect pixelInset_;
  TexturePtr texture_;
  std::string resolved_;
  bool resolvedOnce_ = false;
  TextLayout layout_;
  std::string laidText_;
  float laidPixels_ = -1;
};

// A rectangle in pixels of a w x h screen moved the shortest way into the screen's safe area
// (Screen::safeAreaFor), as far as it fits there; unchanged while the screen has no insets.
Rect insideSafeArea(Rect r, int w, int h);

}  // namespace pitch::ui
