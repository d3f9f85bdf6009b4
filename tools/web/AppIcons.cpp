// The web app's icons, drawn at build time from the game's own ball picture on mown grass in the
// page's green. They fill the square to its edges, so a launcher may cut any shape from them;
// the ball keeps inside the middle circle every shape leaves whole.
//
//   node pitchside_icons.js OUT_DIR      writes icon-180.png, icon-192.png and icon-512.png

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "art/Generators.h"
#include "engine/render/TextureGen.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

using pitch::Color;
using pitch::Image;

Image icon(int size) {
  const Color dark{0.043f, 0.239f, 0.102f, 1};  // the page's own green, #0b3d1a
  const Color light{0.078f, 0.322f, 0.145f, 1};
  Image out(size, size, dark);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const bool stripe = (x * 6 / size) % 2 == 1;
      // A soft light from above, as the menus are lit.
      const float fy = static_cast<float>(y) / static_cast<float>(size);
      out.set(x, y, Color::lerp(stripe ? light : dark, Color::black(), 0.25f * fy));
    }
  const int ballSize = static_cast<int>(std::lround(size * 0.62));
  pitch::TexturePtr ball = pitch::textures::generate("ballicon:#111111:white:" + std::to_string(ballSize));
  if (!ball) return out;
  const int at = (size - ballSize) / 2;
  for (int y = 0; y < ballSize; ++y)
    for (int x = 0; x < ballSize; ++x) out.blend(at + x, at + y, ball->image().get(x, y));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pitchside_icons OUT_DIR\n");
    return 2;
  }
  art::addPictures();
  for (int size : {180, 192, 512}) {
    const Image image = icon(size);
    const std::string path = std::string(argv[1]) + "/icon-" + std::to_string(size) + ".png";
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
      std::fprintf(stderr, "pitchside_icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
