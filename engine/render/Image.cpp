/*
 * Stores RGBA8 pictures and hands them out through textures whose pixels may be made late. A
 * texture is either pending, holding a maker and the declared size, or made, holding pixels. The
 * first image() call, or a matching fulfil(), moves it from pending to made, and setLazy() can
 * make it pending again. None of this changes version_, which is left to touch().
 */
#include "engine/render/Image.h"

#include <algorithm>

namespace pitch {

namespace {
// Rounds to the nearest step after clamping: 0.5 gives 127.5 + 0.5, stored as 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(math::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Image::Image(int w, int h, Color fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4) {
  const uint8_t px[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
  if (px[0] == 0 && px[1] == 0 && px[2] == 0 && px[3] == 0) return;  // the vector starts zeroed
  for (size_t i = 0; i < pixels.size(); i += 4) std::copy(px, px + 4, &pixels[i]);
}

Color Image::get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::set(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = toByte(c.r);
  p[1] = toByte(c.g);
  p[2] = toByte(c.b);
  p[3] = toByte(c.a);
}

// Colours are stored unmultiplied, hence the division by a: half-transparent red over opaque blue
// gives a = 1 and (0.5, 0, 0.5).
void Image::blend(int x, int y, Color c) {
  const Color d = get(x, y);
  const float a = c.a + d.a * (1 - c.a);
  if (a <= 0) return set(x, y, Color::clear());
  set(x, y,
      {(c.r * c.a + d.r * d.a * (1 - c.a)) / a, (c.g * c.a + d.g * d.a * (1 - c.a)) / a,
       (c.b * c.a + d.b * d.a * (1 - c.a)) / a, a});
}

const Image& Texture::image() const {
  if (make_) {
    // Taken out first: a maker that reads another texture never finds this one half made.
    auto make = std::move(make_);
    make_ = nullptr;
    image_ = make();
    width_ = image_.width;
    height_ = image_.height;
  }
  return image_;
}

void Texture::setImage(Image img) {
  // A maker left here would overwrite the new picture on the next image() call.
  make_ = nullptr;
  image_ = std::move(img);
  width_ = image_.width;
  height_ = image_.height;
}

Image& Texture::editImage() {
  image();
  return image_;
}

void Texture::fulfil(Image img) const {
  if (!make_ || img.width != width_ || img.height != height_) return;
  make_ = nullptr;
  image_ = std::move(img);
}

void Texture::setLazy(int w, int h, std::function<Image()> make) {
  image_ = Image();
  make_ = std::move(make);
  width_ = w;
  height_ = h;
  // Without a maker the texture counts as made, so it needs w x h real pixels.
  if (!make_) image_ = Image(w, h, Color::clear());
}

}  // namespace pitch
