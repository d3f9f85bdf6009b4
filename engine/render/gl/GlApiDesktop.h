#pragma once
// The GL entry points of a desktop: OpenGL 3.3 core, the shaders as written.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <string_view>

namespace pitch::glapi {

// Whether a frame of the window's size is tried (drawn and read back) before it is used.
constexpr bool kTriesFrameSize = true;

// Whether a texture can be given all its levels' storage at once (glTexStorage2D): OpenGL 4.2,
// or before it the extension most drivers offer. With the current context.
inline bool hasTextureStorage() {
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  if (major > 4 || (major == 4 && minor >= 2)) return true;
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i)
    if (const GLubyte* name = glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
        name && std::string_view(reinterpret_cast<const char*>(name)) == "GL_ARB_texture_storage")
      return true;
  return false;
}

// The parts glShaderSource is given for one of the renderer's shader sources; returns how many.
inline int shaderParts(const char* source, const char* parts[2]) {
  parts[0] = source;
  return 1;
}

}  // namespace pitch::glapi
