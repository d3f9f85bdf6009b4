#include "engine/platform/Png.h"

#include <string>
#include <vector>

#include "engine/core/Files.h"

// Private copies of the stb implementations, so they never clash with another module's. Being
// static, the parts this file does not call would each warn.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace pitch {

bool writePng(const std::string& path, const Image& image, std::string* why) {
  std::string unused;
  std::string& reason = why ? *why : unused;
  if (image.width <= 0 || image.height <= 0) {
    reason = "the picture is empty";
    return false;
  }
  std::vector<unsigned char> rgb(static_cast<size_t>(image.width) * image.height * 3);
  for (size_t i = 0, n = rgb.size() / 3; i < n; ++i)
    for (size_t c = 0; c < 3; ++c) rgb[i * 3 + c] = image.pixels[i * 4 + c];
  // Encoded in memory and written as the report is: whole, and never through a link.
  std::string bytes;
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  if (stbi_write_png_to_func(append, &bytes, image.width, image.height, 3, rgb.data(), image.width * 3) == 0) {
    reason = "the picture cannot be encoded";
    return false;
  }
  return writeFileReplacing(path, bytes, reason);
}

bool readPng(const std::string& path, Image& out) {
  int w = 0, h = 0, comp = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &comp, 4);
  if (!data) return false;
  out = Image();
  out.width = w;
  out.height = h;
  out.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return true;
}

}  // namespace pitch
