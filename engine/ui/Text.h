#pragma once
// A text label laid out inside its element's rectangle. Sizes are in canvas units; glyphs are
// drawn from the font atlas nearest above the on-screen pixel size, so labels stay sharp when the
// canvas scales. The layout is kept until the text, size, rectangle or scale changes, so a label
// that does not change costs nothing to lay out again.
//
// Unlike images, texts do not take touches unless raycastTarget is set: a label over a button
// lets the press through to the button's picture.

#include <string>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

namespace pitch::ui {

// The least a text is drawn at, in points (1/96 inch, a page's CSS pixel), so that a label sized
// for a large screen still reads on a phone: a smaller fontSize, or a best fit below it, is
// raised to it at the canvas's scale (what the text's own object adds, a panel popping in, still
// applies), as long as the text still fits its rectangle at that size; one that would not keeps
// its own size rather than run out of its place.
inline constexpr float kMinTextPoints = 11;

class Text : public Graphic {
 public:
  static void reflect(pitch::TypeBuilder<Text>& t);
  Text();

  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  std::string font;  // face name; empty: the default face
  float lineSpacing = 1;
  bool wrap = true;  // break lines to the rectangle's width
  // Largest size in [bestFitMinSize, bestFitMaxSize] whose layout fits the rectangle.
  bool bestFit = false;
  int bestFitMinSize = 10;
  int bestFitMaxSize = 40;

  // The size used by the last layout (fontSize, or the best fit).
  int appliedFontSize() const { return appliedSize_; }
  // Width and height of the whole text at fontSize, without wrapping.
  Vec2 preferredSize();
  // How the text is laid out in a rectangle of that size (local units): the size used (the best
  // fit's), its line count and the block's width and height.
  struct Fit {
    int size = 0;
    int lines = 0;
    Vec2 extent;
  };
  Fit fitIn(const Rect& rect);

  void populate(const DrawArgs& args) override;

 private:
  FontPtr face();
  int fittedSize(const Rect& rect);
  // fittedSize, raised to kMinTextPoints on the screen where the text fits at that.
  int legibleSize(const Rect& rect);
  // Whether the text's layout at `size` stays inside the rectangle, with no word split.
  bool fitsAt(int size, const Rect& rect);
  bool fitsAt(int size, const Rect& rect, float widestWord);
  // The widest word at size 1 (0 when not wrapping: nothing is split).
  float widestWord();

  FontPtr font_;
  std::string fontResolved_;
  TextLayout layout_;
  // What layout_ was made from.
  std::string laidText_;
  float laidSize_ = -1, laidWrap_ = -1, laidPixels_ = -1, laidSpacing_ = -1;
  TextAnchor laidAlignment_ = TextAnchor::UpperLeft;
  const Font* laidFont_ = nullptr;
  int appliedSize_ = 0;
  // What the last best fit was searched for.
  struct FitKey {
    std::string text;
    float width, height;
    int minSize, maxSize;
    float lineSpacing;
    bool wrap;
    const Font* font;
  };
  FitKey fitKey_{};
  int fitSize_ = 0;
  bool fitValid_ = false;
  struct LegibleKey {
    std::string text;
    float width, height;
    int fitted, least;
    float lineSpacing;
    bool wrap;
    const Font* font;
  };
  LegibleKey legibleKey_{};
  int legibleSize_ = 0;
  bool legibleValid_ = false;
};

}  // namespace pitch::ui
