#pragma once
// The GL entry points of a desktop: OpenGL 3.3 core, the shaders as written.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

namespace pitch::glapi {

// Whether a frame of the window's size is tried (drawn and read back) before it is used.
constexpr bool kTriesFrameSize = true;

// The parts glShaderSource is given for one of the renderer's shader sources; returns how many.
inline int shaderParts(const char* source, const char* parts[2]) {
  parts[0] = source;
  return 1;
}

}  // namespace pitch::glapi
