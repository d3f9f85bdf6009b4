#pragma once
// The GL entry points of a web page: WebGL 2, which is OpenGL ES 3.0. It takes the renderer's
// shaders under the ES version line.

#include <GLES3/gl3.h>

#include <string_view>

namespace pitch::glapi {

// Whether a frame of the window's size is tried before it is used: a page's canvas is what the
// browser made it.
constexpr bool kTriesFrameSize = false;

// Whether a texture can be given all its levels' storage at once (glTexStorage2D): always, in
// OpenGL ES 3.0.
inline bool hasTextureStorage() { return true; }

// The parts glShaderSource is given for one of the renderer's shader sources; returns how many.
inline int shaderParts(const char* source, const char* parts[2]) {
  constexpr std::string_view desktop = "#version 330 core\n";
  parts[0] = "#version 300 es\n";
  parts[1] = std::string_view(source).starts_with(desktop) ? source + desktop.size() : source;
  return 2;
}

}  // namespace pitch::glapi
