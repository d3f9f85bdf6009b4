/*
 * Places a texture directly on the screen, without a canvas: the transform's position is a
 * fraction of the screen and pixelInset_ adds an offset and a size in pixels. The texture is
 * resolved from its description when first asked for and again after the description changes. Text
 * is laid out around the origin, kept, and moved to the rectangle's centre on each draw.
 */
#include "engine/ui/ScreenTexture.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/ui/UiAssets.h"

namespace pitch::ui {

TexturePtr ScreenTexture::texture() {
  if (!resolvedOnce_ || resolved_ != description_) {
    texture_ = resolveTexture(description_);
    resolved_ = description_;
    resolvedOnce_ = true;
  }
  return texture_;
}

bool ScreenTexture::hasTexture() { return texture() != nullptr; }

void ScreenTexture::setTexture(TexturePtr t) {
  texture_ = std::move(t);
  description_ = texture_ ? texture_->description : std::string();
  resolved_ = description_;
  resolvedOnce_ = true;
}

// At position (0.5, 0.5) with inset {-50, -50, 100, 100}, an 800 by 600 screen gives {350, 250,
// 100, 100}.
Rect ScreenTexture::screenRectFor(int w, int h) const {
  const Vec3 p = transform()->position();
  return {p.x * static_cast<float>(w) + pixelInset_.x, p.y * static_cast<float>(h) + pixelInset_.y, pixelInset_.width,
          pixelInset_.height};
}

Rect ScreenTexture::screenRect() const { return screenRectFor(Screen::width(), Screen::height()); }

bool ScreenTexture::hitTest(Vec2 p) const { return screenRect().contains(p); }

Rect insideSafeArea(Rect r, int w, int h) {
  const ScreenInsets in = Screen::safeInsets();
  // Without insets the rectangle is returned untouched, even if it reaches past the screen.
  if (in.left == 0 && in.right == 0 && in.top == 0 && in.bottom == 0) return r;
  const Rect safe = Screen::safeAreaFor(w, h);
  // Where it does not fit, it keeps the middle of the safe area's span.
  auto into = [](float at, float size, float lo, float span) {
    // Also keeps std::clamp's upper bound from falling below its lower one. For a safe span of 100
    // to 900, a size of 200 at 50 moves to 100, while a size of 900 starts at 50.
    if (size >= span) return lo + (span - size) / 2;
    return std::clamp(at, lo, lo + span - size);
  };
  r.x = into(r.x, r.width, safe.x, safe.width);
  r.y = into(r.y, r.height, safe.y, safe.height);
  return r;
}

void ScreenTexture::addText(DrawList2D& out, const Rect& screen) {
  if (text.empty() || screen.height <= 0) return;
  Font& face = *Font::get("DejaVuSans-Bold");
  TextStyle one;
  one.size = 1;
  float pixels = textSize * screen.height;
  // The width at size 1 scales with the pixel size: 6 wide at 50 pixels is 300, too much for a 200
  // wide rectangle, so the size drops to 160 / 6, about 26.7.
  if (const float em = face.measure(text, one).x; em * pixels > 0.8f * screen.width) pixels = 0.8f * screen.width / em;
  // The position is not compared, since the kept quads do not depend on it.
  if (laidText_ != text || laidPixels_ != pixels) {
    TextStyle st;
    st.size = pixels;
    st.pixelSize = pixels;
    st.alignment = TextAnchor::MiddleCenter;
    face.layout(text, st, layout_);
    laidText_ = text;
    laidPixels_ = pixels;
  }
  const Vec2 c = screen.center();
  // The text keeps its full alpha until the picture's falls below 0.5, then fades with it; at 0.25
  // it is halved.
  const Color ink{textColor.r, textColor.g, textColor.b, textColor.a * std::min(1.0f, color_.a * 2)};
  for (const GlyphQuad& q : layout_.quads)
    out.addQuad({q.position.x + c.x, q.position.y + c.y, q.position.width, q.position.height}, q.uv, ink,
                layout_.texture.get());
}

void ScreenTexture::reflect(TypeBuilder<ScreenTexture>& t) {
  t.field("texture", &ScreenTexture::description_);
  t.field("color", &ScreenTexture::color_);
  t.field("pixelInset", &ScreenTexture::pixelInset_);
  t.field("text", &ScreenTexture::text);
  t.field("textColor", &ScreenTexture::textColor);
  t.field("textSize", &ScreenTexture::textSize);
}

}  // namespace pitch::ui
