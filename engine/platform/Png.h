#pragma once
// PNG files for screenshots and for the tests that look at them.

#include <string>

#include "engine/render/Image.h"

namespace pitch {

// Writes the picture without its alpha (a window's alpha channel means nothing), whole and never
// through a link (writeFileReplacing); false, with the reason in `why` when given, on failure.
bool writePng(const std::string& path, const Image& image, std::string* why = nullptr);
// Reads any PNG as RGBA; false when the file is missing or not a PNG.
bool readPng(const std::string& path, Image& out);

}  // namespace pitch
