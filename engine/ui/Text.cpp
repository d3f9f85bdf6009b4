/*
 * Picks the size a label is drawn at, lays its text out and emits the glyph quads. Drawing and
 * fitIn both take their size from legibleSize, which starts from fittedSize and may raise the
 * result for small screens. The best fit, the legible size and the finished layout are each cached
 * beside a copy of the inputs they came from. Anything new that affects measuring has to join
 * those keys, or stale results will be reused.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace pitch::ui {

Text::Text() {
  color = {0.196f, 0.196f, 0.196f, 1};
  raycastTarget = false;
}

// Looks the face up again only when the name has changed or no face is held yet.
FontPtr Text::face() {
  if (!font_ || font != fontResolved_) {
    font_ = Font::get(font);
    fontResolved_ = font;
  }
  return font_;
}

Vec2 Text::preferredSize() {
  TextStyle st;
  st.size = static_cast<float>(fontSize);
  st.lineSpacing = lineSpacing;
  return face()->measure(text, st);
}

int Text::legibleSize(const Rect& rect) {
  const int fitted = fittedSize(rect);
  const Canvas* root = rootCanvasOf(gameObject());
  const float scale = root ? root->scaleFactor() : 1;
  if (scale <= 0) return fitted;
  // Points become screen pixels, then canvas units: at 192 dpi, 11 points are 22 pixels, which at
  // scale 1.5 is 14.67 units, rounded up to 15. The small subtraction keeps float error from
  // lifting an exact 11 to 12.
  const int least = static_cast<int>(std::ceil(kMinTextPoints * Screen::dpi() / 96.0f / scale - 1e-3f));
  if (fitted >= least) return fitted;
  // Measured once for each text, rectangle and size: labels are drawn every frame.
  const LegibleKey& k = legibleKey_;
  const Font* f = face().get();
  if (!legibleValid_ || k.text != text || k.width != rect.width || k.height != rect.height || k.fitted != fitted ||
      k.least != least || k.lineSpacing != lineSpacing || k.wrap != wrap || k.font != f) {
    legibleKey_ = {text, rect.width, rect.height, fitted, least, lineSpacing, wrap, f};
    // Either the full minimum or the original size is used; sizes between them are not tried.
    legibleSize_ = fitsAt(least, rect) ? least : fitted;
    legibleValid_ = true;
  }
  return legibleSize_;
}

Text::Fit Text::fitIn(const Rect& rect) {
  Fit fit;
  fit.size = legibleSize(rect);
  TextStyle st;
  st.size = static_cast<float>(fit.size);
  st.wrapWidth = wrap ? rect.width : 0;
  st.lineSpacing = lineSpacing;
  TextLayout laid;
  face()->layout(text, st, laid);
  // An empty text counts as no lines, whatever the layout reports.
  fit.lines = text.empty() ? 0 : laid.lineCount;
  fit.extent = {laid.bounds.width, laid.bounds.height};
  return fit;
}

// Measured at size 1 so that one pass serves every candidate size: fitsAt multiplies the result by
// the size.
float Text::widestWord() {
  if (!wrap) return 0;
  TextStyle one;
  one.size = 1;
  float widest = 0;
  size_t from = 0;
  while (from < text.size()) {
    // At the last word find_first_of returns npos, which min turns into the text's end.
    // Consecutive separators give an empty word, skipped below.
    const size_t to = std::min(text.find_first_of(" \n", from), text.size());
    if (to > from) widest = std::max(widest, face()->measure(std::string_view(text).substr(from, to - from), one).x);
    from = to + 1;
  }
  return widest;
}

bool Text::fitsAt(int size, const Rect& r) { return fitsAt(size, r, widestWord()); }

// The small tolerances absorb float error at an exact fit. When wrapping in a width of 60, a
// widest word of 3.2 at size 1 needs 57.6 at size 18 and passes, but 64 at size 20 and fails.
bool Text::fitsAt(int size, const Rect& r, float widest) {
  TextStyle st;
  st.lineSpacing = lineSpacing;
  st.wrapWidth = wrap ? r.width : 0;
  st.size = static_cast<float>(size);
  const Vec2 m = face()->measure(text, st);
  // A size at which a word would have to be split across lines does not fit ("Moned / as").
  return m.x <= r.width + 1e-3f && m.y <= r.height + 1e-3f && widest * st.size <= r.width + 1e-3f;
}

// The binary search assumes that a text fitting at one size also fits at smaller ones. If even the
// minimum does not fit, the minimum is returned and the text may overrun the rectangle.
int Text::fittedSize(const Rect& r) {
  if (!bestFit) return fontSize;
  Font& f = *face();
  const FitKey& k = fitKey_;
  if (fitValid_ && k.text == text && k.width == r.width && k.height == r.height && k.minSize == bestFitMinSize &&
      k.maxSize == bestFitMaxSize && k.lineSpacing == lineSpacing && k.wrap == wrap && k.font == &f)
    return fitSize_;
  const float widest = widestWord();
  auto fits = [&](int size) { return fitsAt(size, r, widest); };
  // Keeps the range non-empty and above zero: a maximum below the minimum is treated as equal to
  // it.
  int lo = std::max(1, bestFitMinSize), hi = std::max(lo, bestFitMaxSize);
  if (fits(lo)) {
    while (lo < hi) {
      // Rounds up so that lo = mid always advances; with lo 24 and hi 25, rounding down would pick
      // 24 forever. From 10 to 40 the first try is 25, then 33 if that fits.
      const int mid = (lo + hi + 1) / 2;
      if (fits(mid))
        lo = mid;
      else
        hi = mid - 1;
    }
  }
  fitKey_ = {text, r.width, r.height, bestFitMinSize, bestFitMaxSize, lineSpacing, wrap, &f};
  fitSize_ = lo;
  fitValid_ = true;
  return lo;
}

void Text::populate(const DrawArgs& a) {
  // Returning here leaves the applied size and the kept layout as they were at the last draw.
  if (text.empty()) return;
  Font& f = *face();
  const int size = legibleSize(a.rect);
  appliedSize_ = size;
  const float pixels = static_cast<float>(size) * layout::pixelsPerUnit(a.toScreen);
  const float wrapWidth = wrap ? a.rect.width : 0;
  // The rectangle's position and height are left out because the quads are relative to the anchor
  // point and get their origin below, so a label that only moves is not laid out again.
  if (laidText_ != text || laidSize_ != static_cast<float>(size) || laidWrap_ != wrapWidth || laidPixels_ != pixels ||
      laidSpacing_ != lineSpacing || laidAlignment_ != alignment || laidFont_ != &f) {
    TextStyle st;
    st.size = static_cast<float>(size);
    st.alignment = alignment;
    st.wrapWidth = wrapWidth;
    st.lineSpacing = lineSpacing;
    st.pixelSize = pixels;
    f.layout(text, st, layout_);
    laidText_ = text;
    laidSize_ = static_cast<float>(size);
    laidWrap_ = wrapWidth;
    laidPixels_ = pixels;
    laidSpacing_ = lineSpacing;
    laidAlignment_ = alignment;
    laidFont_ = &f;
  }
  // The layout's anchor point goes to the same point of the rectangle.
  const Vec2 origin{a.rect.x + textAnchorX(alignment) * a.rect.width,
                    a.rect.y + textAnchorY(alignment) * a.rect.height};
  // Colour is applied per draw and not stored in the layout, so fades and tints need no new one.
  const Color c = drawColor();
  const Texture* tex = layout_.texture.get();
  for (const GlyphQuad& q : layout_.quads) {
    const Rect r{q.position.x + origin.x, q.position.y + origin.y, q.position.width, q.position.height};
    addLocalQuad(a.out, a.toScreen, r, q.uv, c, tex);
  }
}

void Text::reflect([[maybe_unused]] TypeBuilder<Text>& t) {
  t.base<Graphic>();
  t.field("text", &Text::text);
  t.field("fontSize", &Text::fontSize);
  t.field("alignment", &Text::alignment);
  t.field("font", &Text::font);
  t.field("lineSpacing", &Text::lineSpacing);
  t.field("wrap", &Text::wrap);
  t.field("bestFit", &Text::bestFit);
  t.field("bestFitMinSize", &Text::bestFitMinSize);
  t.field("bestFitMaxSize", &Text::bestFitMaxSize);
}

}  // namespace pitch::ui
