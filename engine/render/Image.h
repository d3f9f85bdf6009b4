#pragma once
// CPU-side pictures. Textures are generated from short descriptions, fonts are rasterised into
// atlases; both end up as an Image that the renderer uploads when its version changes. Nothing
// here touches the GPU, so headless runs and tests use the same objects.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace pitch {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // RGBA8, row 0 is the top row

  Image() = default;
  Image(int w, int h, Color fill = Color::white());
  Color get(int x, int y) const;
  void set(int x, int y, Color c);
  // Alpha-blends c over the pixel.
  void blend(int x, int y, Color c);
};

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

class Texture {
 public:
  Texture() = default;
  explicit Texture(Image img) { setImage(std::move(img)); }

  std::string description;  // what it was generated from, for logs and reports
  bool nearestFilter = false;
  bool repeat = true;
  // A sprite sheet's frame cells, in pixels from the bottom-left, in frame order; empty for a
  // plain picture.
  std::vector<Rect> frames;
  // A picture of the same size drawn over this one wherever it is not clear, its red, green and
  // blue weighing the material's kit colours "_Primary", "_Secondary" and "_Skin": the parts of a
  // figure that take a team's colours, while this picture holds the parts that never change.
  TexturePtr kitLayer;

  // The size in pixels, known before the pixels are made.
  int width() const { return width_; }
  int height() const { return height_; }
  // The pixels. A picture made lazily is made on the first call (a headless run that never
  // draws never pays for it).
  const Image& image() const;
  // Replaces the picture and its size.
  void setImage(Image img);
  // The pixels to edit in place (made first when still pending); call touch() after.
  Image& editImage();
  // A picture of w x h pixels whose pixels `make` gives on the first read.
  void setLazy(int w, int h, std::function<Image()> make);
  // Whether the pixels exist yet.
  bool made() const { return !make_; }
  // The maker of a pending picture, taken out (empty when the pixels exist), so that a caller
  // can wrap it (a disk cache) and set it again with setLazy.
  std::function<Image()> takeMaker() { return std::move(make_); }
  // Gives a pending picture the pixels its maker would give, made elsewhere (read back from the
  // disk cache off the drawing thread); a picture already made, or pixels of another size, are
  // left alone.
  void fulfil(Image img) const;
  // The disk cache's key of a pending picture kept there (PictureCache.h); empty for any other.
  std::string diskKey;

  // Bump after editing the image so the renderer uploads it again.
  void touch() { ++version_; }
  uint32_t version() const { return version_; }

  // Owned by the renderer backend; zero until first drawn.
  mutable uint32_t gpuHandle = 0;
  mutable uint32_t gpuVersion = 0;

 private:
  mutable Image image_;
  mutable std::function<Image()> make_;
  mutable int width_ = 0, height_ = 0;
  uint32_t version_ = 1;
};

// A rectangle of a texture with its pivot, as sprite renderers and UI images draw it.
struct Sprite {
  TexturePtr texture;
  Rect rect;                  // in texture pixels, origin bottom-left
  Vec2 pivot{0.5f, 0.5f};     // normalised inside rect
  float pixelsPerUnit = 100;  // world units for sprite renderers
  std::string name;
};
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace pitch
