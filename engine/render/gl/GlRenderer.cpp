/*
 * Draws a frame's views and a 2D overlay through OpenGL, keeping GPU copies of the textures and
 * meshes they use. create() builds the shader programs and buffers; after it, drawFrame() renders
 * each view's items and drawOverlay() blends flat triangles on top. Both reach pictures through
 * Impl::texture(), which uploads only when a version has changed, and drawFrame() does the same
 * for meshes through Impl::mesh(). The frame counter that drawFrame() advances dates each use, so
 * that idle cache slots can be handed to new owners. A GL context must be current throughout, from
 * create() to the destructor.
 */
#include "engine/render/gl/GlRenderer.h"

// The platform's GL headers (GlApiDesktop.h or GlApiWeb.h), chosen by the build.
#include PITCH_GL_API

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace pitch {

namespace {

// Written as GLSL 3.30 but only with what GLSL ES 3.00 also has (in/out, texture(), explicit
// attribute locations, precision statements), so a port changes the first line only.
const char* kSceneVertex = R"(#version 330 core
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform vec3 u_eye;
uniform vec4 u_tint;
uniform vec4 u_uvTransform;   // scale xy, offset zw
uniform int u_lit;
uniform int u_twoSided;
uniform vec3 u_sunDirection;  // where the light travels
uniform vec3 u_sunColor;
uniform vec3 u_ambient;
uniform vec4 u_fog;           // mode (0 off, 1 linear, 2 exp, 3 exp2), start, end, density
out vec2 v_uv;
out vec4 v_color;
out float v_fog;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  gl_Position = u_viewProjection * world;
  vec3 light = vec3(1.0);
  if (u_lit == 1) {
    vec3 n = normalize(u_normalMatrix * a_normal);
    float d = dot(n, -u_sunDirection);
    if (u_twoSided == 1) d = abs(d);
    light = u_ambient + u_sunColor * max(d, 0.0);
  }
  v_color = a_color * u_tint * vec4(light, 1.0);
  v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
  float dist = length(world.xyz - u_eye);
  float f = 1.0;
  if (u_fog.x > 0.5 && u_fog.x < 1.5) f = (u_fog.z - dist) / max(u_fog.z - u_fog.y, 1e-4);
  else if (u_fog.x > 1.5 && u_fog.x < 2.5) f = exp(-u_fog.w * dist);
  else if (u_fog.x > 2.5) f = exp(-(u_fog.w * dist) * (u_fog.w * dist));
  v_fog = clamp(f, 0.0, 1.0);
}
)";

// Rows are stored top first, hence the 1 - v. A mask texture's red, green and blue are weights for
// the three kit colours. Dithering turns alpha into coverage: at alpha 0.5 the left side is 8,
// which beats thresholds 0 to 7 only, so 8 pixels of each 16 stay, and those become opaque before
// the cutoff test. Fog changes the colour but not the alpha, and v_fog of 1 means no fog.
const char* kSceneFragment = R"(#version 330 core
precision highp float;
uniform sampler2D u_texture;
uniform int u_mask;
uniform vec3 u_kitPrimary;
uniform vec3 u_kitSecondary;
uniform vec3 u_kitSkin;
uniform float u_cutoff;
uniform int u_dither;
uniform vec3 u_fogColor;
in vec2 v_uv;
in vec4 v_color;
in float v_fog;
out vec4 o_color;
// A 4 x 4 ordered pattern of thresholds, for surfaces that fade by drawing fewer pixels.
const float kBayer[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0, 3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
void main() {
  vec4 t = texture(u_texture, vec2(v_uv.x, 1.0 - v_uv.y));
  if (u_mask == 1) t = vec4(t.r * u_kitPrimary + t.g * u_kitSecondary + t.b * u_kitSkin, t.a);
  vec4 c = t * v_color;
  if (u_dither == 1) {
    ivec2 p = ivec2(gl_FragCoord.xy) & 3;
    if (c.a * 16.0 <= kBayer[p.y * 4 + p.x] + 0.5) discard;
    c.a = 1.0;
  }
  if (c.a < u_cutoff) discard;
  o_color = vec4(mix(u_fogColor, c.rgb, v_fog), c.a);
}
)";

// Positions are pixels counted from the bottom-left corner. With a screen 800 wide, x = 400
// becomes 400 / 800 * 2 - 1 = 0, the middle of clip space. The screen size must not be zero, which
// the callers ensure by passing at least 1.
const char* kOverlayVertex = R"(#version 330 core
precision highp float;
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
  v_uv = a_uv;
  v_color = a_color;
}
)";

// The 1 - v suits pictures whose first row is the top one; drawTarget() passes reversed v values
// to undo it for a framebuffer's texture.
const char* kOverlayFragment = R"(#version 330 core
precision highp float;
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = texture(u_texture, vec2(v_uv.x, 1.0 - v_uv.y)) * v_color; }
)";

// Returns 0 on failure, with the driver's log in `error` and the shader object already deleted, so
// the caller has nothing to release.
GLuint compile(GLenum kind, const char* source, std::string& error) {
  GLuint s = glCreateShader(kind);
  // Room for two parts, since the web header puts a version line before the source while the
  // desktop one passes the source alone. The null lengths given to glShaderSource mean that each
  // part ends at its terminating zero.
  const char* parts[2] = {};
  glShaderSource(s, glapi::shaderParts(source, parts), parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + buf;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Returns a linked program owned by the caller, or 0 with `error` filled in. Whichever step fails,
// the objects made before it are deleted.
GLuint link(const char* vs, const char* fs, std::string& error) {
  GLuint v = compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return 0;
  GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Deleting an attached shader only marks it: GL frees it once the program that holds it is
  // deleted too, so the program is the one thing left to own.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
    error = std::string("shader link: ") + buf;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Vertex layout of meshes and of the frame's quad stream alike.
struct GpuVertex {
  float position[3];
  float normal[3];
  float uv[2];
  // Four colour bytes that attribute 3 reads in memory order.
  uint32_t rgba;
};
// Only the sizes are compared. drawFrame() uploads RenderVertex data under this layout without
// converting it, so a change to the order or type of a field has to be made in both structs.
static_assert(sizeof(GpuVertex) == sizeof(RenderVertex), "the quad stream uploads as it is");

// Records the layout in the vertex array bound now, reading from the GL_ARRAY_BUFFER bound now, so
// both must be bound before the call. The numbers 0 to 3 are the locations declared in
// kSceneVertex.
void setVertexLayout() {
  const GLsizei stride = sizeof(GpuVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
  glEnableVertexAttribArray(3);
  // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, rgba)));
}

// 3 x 3 inverse transpose of a model matrix's linear part, for normals under uneven scale.
void normalMatrix(const Mat4& m, float out[9]) {
  // Mat4 is indexed column first, so a, b, c are the first row of the linear part, d, e, f the
  // second and g, h, i the third.
  const float a = m.m[0][0], b = m.m[1][0], c = m.m[2][0];
  const float d = m.m[0][1], e = m.m[1][1], f = m.m[2][1];
  const float g = m.m[0][2], h = m.m[1][2], i = m.m[2][2];
  // Cofactors of the first row; multiplied by that row and summed they give the determinant, and
  // they are used again as the first row of the result.
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const float det = a * A + b * B + c * C;
  // A nearly singular matrix has no usable inverse, so the factor 0 avoids the division and gives
  // an all-zero result. For a scale of (2, 1, 1) the determinant is 2 and the cofactors are 1, 2,
  // 2, which gives 0.5, 1, 1: normals shrink along the axis the model is stretched on.
  const float k = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
  // The inverse transpose is the cofactor matrix over the determinant; written column by column.
  const float cof[3][3] = {
      {A, B, C}, {-(b * i - c * h), a * i - c * g, -(a * h - b * g)}, {b * f - c * e, -(a * f - c * d), a * e - b * d}};
  // Columns are written one after another because glUniformMatrix3fv is called without
  // transposing.
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) out[col * 3 + row] = cof[row][col] * k;
}

constexpr uint64_t kKeepUnusedFrames = 600;  // ten seconds at 60 frames per second

// One mipmap level from the one above, as GL's own generation samples it: each texel filtered
// linearly at its centre's place in the level above (weights in 256ths), which for an even size
// is the mean of the two by two it covers.
struct Taps {
  // For each texel of the smaller level, the index of the left (or upper) one of the two source
  // texels it mixes.
  std::vector<int> first;
  std::vector<int> weight;  // of the texel after `first`
  // Works out the taps along one axis. From 5 texels to 2, texel 0 lies at 0.5 * 5 / 2 - 0.5 =
  // 0.75, so it starts at texel 0 with weight 192; texel 1 lies at 3.25, so it starts at texel 3
  // with weight 64.
  void fit(int from, int to) {
    first.resize(static_cast<size_t>(to));
    weight.resize(static_cast<size_t>(to));
    for (int x = 0; x < to; ++x) {
      const double at = (x + 0.5) * from / to - 0.5;
      const double base = std::floor(at);
      first[static_cast<size_t>(x)] = std::clamp(static_cast<int>(base), 0, from - 1);
      // A single source texel has no neighbour to mix with, so its weight is 0.
      weight[static_cast<size_t>(x)] = from > 1 ? static_cast<int>(std::lround((at - base) * 256)) : 0;
    }
  }
};

// Writes the next smaller level of an RGBA picture to `out` and its size to outW and outH. `src`
// must not point into `out`, which is resized before the source is read. The two Taps are working
// space, passed in so their memory is reused from level to level.
void halve(const uint8_t* src, int w, int h, std::vector<uint8_t>& out, int& outW, int& outH, Taps& across,
           Taps& down) {
  // Sizes round down but never below 1, so 5 x 1 becomes 2 x 1 and a long thin picture keeps
  // shrinking along its long side.
  outW = std::max(1, w / 2);
  outH = std::max(1, h / 2);
  out.resize(static_cast<size_t>(outW) * outH * 4);
  const size_t row = static_cast<size_t>(w) * 4;
  if (w % 2 == 0 && h % 2 == 0) {
    // The common case, with the same result: the rounded mean of each two by two.
    for (int y = 0; y < outH; ++y) {
      const uint8_t* r0 = src + static_cast<size_t>(2 * y) * row;
      const uint8_t* r1 = r0 + row;
      uint8_t* o = &out[static_cast<size_t>(y) * outW * 4];
      for (int x = 0; x < outW; ++x)
        for (int c = 0; c < 4; ++c) {
          // Each output texel covers two source texels of four bytes, hence the step of 8.
          const int i = x * 8 + c;
          // Adding 2 before the shift rounds to nearest: 1, 2, 2, 2 sum to 7, and (7 + 2) >> 2 is
          // 2.
          o[x * 4 + c] = static_cast<uint8_t>((r0[i] + r0[i + 4] + r1[i] + r1[i + 4] + 2) >> 2);
        }
    }
    return;
  }
  across.fit(w, outW);
  down.fit(h, outH);
  for (int y = 0; y < outH; ++y) {
    // The second row is held at the last one, so a picture one row high mixes that row with itself
    // instead of reading past the end.
    const int y0 = down.first[static_cast<size_t>(y)], y1 = std::min(y0 + 1, h - 1);
    const int fy = down.weight[static_cast<size_t>(y)];
    const uint8_t* r0 = src + static_cast<size_t>(y0) * row;
    const uint8_t* r1 = src + static_cast<size_t>(y1) * row;
    uint8_t* o = &out[static_cast<size_t>(y) * outW * 4];
    for (int x = 0; x < outW; ++x) {
      const int x0 = across.first[static_cast<size_t>(x)];
      const size_t a = static_cast<size_t>(x0) * 4, b = static_cast<size_t>(std::min(x0 + 1, w - 1)) * 4;
      const int fx = across.weight[static_cast<size_t>(x)];
      for (int c = 0; c < 4; ++c) {
        // Sums across a row are 256 times too large and stay so until the final shift, which keeps
        // the rounding to a single step.
        const int top = r0[a + c] * (256 - fx) + r0[b + c] * fx;
        const int bottom = r1[a + c] * (256 - fx) + r1[b + c] * fx;
        // Both weights together scale the value by 65536, so 32768 is the half that rounds to
        // nearest. The largest sum, 255 * 65536 + 32768, fits easily in an int.
        o[x * 4 + c] = static_cast<uint8_t>((top * (256 - fy) + bottom * fy + 32768) >> 16);
      }
    }
  }
}

}  // namespace

// The GL objects and caches behind the renderer. Names start at 0, which GL's delete calls ignore,
// so the destructor can also run on an instance that create() gave up on halfway.
struct GlRenderer::Impl {
  GLuint sceneProgram = 0, overlayProgram = 0;
  // Uniform locations of the scene program. create() fills these by position, so the order here
  // and the order of its list must change together.
  struct {
    GLint model, normalMatrix, viewProjection, eye, tint, uvTransform, lit, twoSided, sunDirection, sunColor, ambient,
        fog, texture, mask, kitPrimary, kitSecondary, kitSkin, cutoff, fogColor, dither;
  } u{};
  GLint overlayScreen = -1, overlayTexture = -1;
  // Holds the frame's streamed geometry, refilled by each drawFrame() that has some.
  GLuint streamVao = 0, streamVbo = 0, streamIbo = 0;
  // Shared by drawOverlay() and drawTarget(); each replaces the contents before drawing.
  GLuint overlayVao = 0, overlayVbo = 0, overlayIbo = 0;
  GLuint white = 0;
  // Counts drawFrame() calls and serves as the clock for lastUsed and collect().
  uint64_t frameNumber = 0;
  // Window size of the latest drawFrame(), before any scaling; readPixels() uses it.
  int lastWidth = 0, lastHeight = 0;
  float renderScale = 1;
  // The smaller target of a scaled scene: a colour texture and depth, drawn over the window
  // afterwards as one quad. Not blitted: a blit into a multisampled window is refused, and the
  // window is multisampled wherever the display offers it (every phone's browser).
  GLuint target = 0, targetColor = 0, targetDepth = 0;
  int targetWidth = 0, targetHeight = 0;

  // Makes the scaled target on first use and gives it new storage when the size changes, keeping
  // the same names. It ends with framebuffer 0 bound if it did any work, so the caller has to bind
  // the target afterwards.
  void ensureTarget(int w, int h) {
    if (target && targetWidth == w && targetHeight == h) return;
    if (!target) {
      glGenFramebuffers(1, &target);
      glGenTextures(1, &targetColor);
      glGenRenderbuffers(1, &targetDepth);
    }
    glBindTexture(GL_TEXTURE_2D, targetColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps, and this texture has only its first level, so
    // it would count as incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps linear filtering at the window's border from mixing in the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, targetDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    targetWidth = w;
    targetHeight = h;
  }

  // The scaled scene over the whole window, stretched by linear filtering. The overlay's program
  // turns its v upside down for pictures stored top row first; a framebuffer's rows start at the
  // bottom, so v runs from 1 at the bottom to 0 at the top.
  void drawTarget(int w, int h) {
    const float fw = static_cast<float>(std::max(1, w)), fh = static_cast<float>(std::max(1, h));
    const Vertex2D quad[4] = {
        {0, 0, 0, 1, 0xffffffffu}, {fw, 0, 1, 1, 0xffffffffu}, {fw, fh, 1, 0, 0xffffffffu}, {0, fh, 0, 0, 0xffffffffu}};
    const uint32_t corners[6] = {0, 1, 2, 0, 2, 3};
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    // The quad replaces what the window holds, whatever alpha the scene left in the target.
    glDisable(GL_BLEND);
    glUseProgram(overlayProgram);
    glUniform2f(overlayScreen, fw, fh);
    glUniform1i(overlayTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    // The window must be the bound framebuffer by now: sampling a texture while drawing into it is
    // undefined in GL.
    glBindTexture(GL_TEXTURE_2D, targetColor);
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    // The index buffer binding belongs to the vertex array, so binding overlayVao above already
    // selected overlayIbo.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof corners, corners, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
  }

  // One cached texture. A slot without an owner is free, but it keeps its GL name for the next
  // picture.
  struct TextureSlot {
    GLuint name = 0;
    // Only compared, never followed, because the texture may have been destroyed since.
    const Texture* owner = nullptr;
    // Version of the owner last uploaded; a slot just given to an owner is set to 0 to bring on an
    // upload.
    uint32_t version = 0;
    uint64_t lastUsed = 0;
    bool fixedStorage = false;  // made by glTexStorage2D, so never made again under this name
  };
  // One cached mesh, following the same rules of ownership and reuse as TextureSlot. Its vertex
  // array remembers the layout and both buffers, so they stay valid for the next owner.
  struct MeshSlot {
    GLuint vao = 0, vbo = 0, ibo = 0;
    const Mesh* owner = nullptr;
    uint32_t version = 0;
    uint64_t lastUsed = 0;
  };
  // Slots are found by the owner's gpuHandle, which is the index plus one, with 0 meaning none.
  // The vector never shrinks, so handles keep pointing at the same slot.
  std::vector<TextureSlot> textures;
  std::vector<MeshSlot> meshes;
  // Working space for interleaving a mesh's separate arrays before the upload.
  std::vector<GpuVertex> scratch;
  bool textureStorage = false;  // see glapi::hasTextureStorage
  std::vector<uint8_t> mipA, mipB;
  Taps across, down;

  // The levels below the first, made here rather than by glGenerateMipmap: a software rasteriser
  // makes them by drawing every level with shaders it compiles on first use, which cost a first
  // start more than painting all its pictures.
  void uploadMipmaps(const Image& img, bool intoStorage) {
    const uint8_t* src = img.pixels.data();
    int w = img.width, h = img.height;
    // Runs until both sides are 1: an 8 x 2 picture gives 4 x 1, 2 x 1 and 1 x 1.
    for (int level = 1; w > 1 || h > 1; ++level) {
      // Each level is read from the buffer the previous one was written to, so the two take turns:
      // level 1 fills mipA, and level 2 reads mipA and fills mipB.
      std::vector<uint8_t>& out = level % 2 ? mipA : mipB;
      int nw = 0, nh = 0;
      halve(src, w, h, out, nw, nh, across, down);
      // Storage made by glTexStorage2D cannot be specified again, only filled; without it, each
      // level's storage is created here.
      if (intoStorage)
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, nw, nh, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
      else
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
      src = out.data();
      w = nw;
      h = nh;
    }
  }

  // Returns the GL name for a texture, uploading it first if it is new or its version has changed.
  // An upload leaves that name bound to the active unit. Null or empty textures get the white one,
  // so the surface shows its plain colour.
  GLuint texture(const Texture* t) {
    if (!t || t->width() <= 0 || t->height() <= 0) return white;
    // A lazily made picture is made here, on its first upload.
    const Image& img = t->image();
    // A picture with fewer bytes than its size calls for would make GL read past the end of the
    // vector.
    if (img.pixels.size() < static_cast<size_t>(img.width) * img.height * 4) return white;
    size_t slot = t->gpuHandle;
    // A handle may be out of date: collect() can have freed the slot and another texture taken it.
    // The owner check catches this, and the texture then gets a free slot or a new one.
    if (slot == 0 || slot > textures.size() || textures[slot - 1].owner != t) {
      slot = 0;
      for (size_t i = 0; i < textures.size() && !slot; ++i)
        if (!textures[i].owner) slot = i + 1;
      if (!slot) {
        textures.emplace_back();
        slot = textures.size();
      }
      TextureSlot& s = textures[slot - 1];
      if (!s.name) glGenTextures(1, &s.name);
      s.owner = t;
      s.version = 0;
      t->gpuHandle = static_cast<uint32_t>(slot);
    }
    TextureSlot& s = textures[slot - 1];
    s.lastUsed = frameNumber;
    if (s.version != t->version()) {
      // A mipmapped picture gets the storage of all its levels at once where the context can:
      // given level by level, a software rasteriser makes it again at each level and copies
      // what it had. Storage made so is fixed, so what is uploaded next under the slot (the
      // picture again, or another) gets a new name.
      const bool intoStorage = textureStorage && !t->nearestFilter;
      // Fixed storage cannot change its size or be respecified, so the old name is dropped even if
      // the new picture has the same size.
      if (s.fixedStorage) {
        glDeleteTextures(1, &s.name);
        glGenTextures(1, &s.name);
        s.fixedStorage = false;
      }
      glBindTexture(GL_TEXTURE_2D, s.name);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      if (intoStorage) {
        // Counts levels by the same halving as uploadMipmaps(), which fills exactly these: 5 x 3
        // goes to 2 x 1 and 1 x 1, so 3 levels. The two loops must stay in step.
        int levels = 1;
        for (int w = img.width, h = img.height; w > 1 || h > 1; w = std::max(1, w / 2), h = std::max(1, h / 2))
          ++levels;
        glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, img.width, img.height);
        s.fixedStorage = true;
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
      } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     img.pixels.data());
      }
      const GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
      // A nearest-filtered picture is given its first level only, so its minifying filter must be
      // one that reads no mipmaps.
      if (t->nearestFilter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      } else {
        uploadMipmaps(img, intoStorage);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      }
      s.version = t->version();
      t->gpuVersion = s.version;
    }
    return s.name;
  }

  // Finds or makes the slot of a mesh, which must not be null, and uploads its data when the
  // version has changed. The pointer returned holds only until the next call, since a new slot can
  // move the vector's contents.
  MeshSlot* mesh(const Mesh* m) {
    size_t slot = m->gpuHandle;
    if (slot == 0 || slot > meshes.size() || meshes[slot - 1].owner != m) {
      slot = 0;
      for (size_t i = 0; i < meshes.size() && !slot; ++i)
        if (!meshes[i].owner) slot = i + 1;
      if (!slot) {
        meshes.emplace_back();
        slot = meshes.size();
      }
      MeshSlot& s = meshes[slot - 1];
      // The layout is recorded once per slot. The vertex array has to be bound before the index
      // buffer, because it is what remembers that binding.
      if (!s.vao) {
        glGenVertexArrays(1, &s.vao);
        glGenBuffers(1, &s.vbo);
        glGenBuffers(1, &s.ibo);
        glBindVertexArray(s.vao);
        glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
        setVertexLayout();
      }
      s.owner = m;
      s.version = 0;
      m->gpuHandle = static_cast<uint32_t>(slot);
    }
    MeshSlot& s = meshes[slot - 1];
    s.lastUsed = frameNumber;
    if (s.version != m->version()) {
      const size_t n = m->vertices.size();
      scratch.resize(n);
      for (size_t i = 0; i < n; ++i) {
        GpuVertex& g = scratch[i];
        const Vec3 p = m->vertices[i];
        // Short or absent arrays are filled in: normals point up, texture coordinates are zero and
        // colours are opaque white.
        const Vec3 nn = i < m->normals.size() ? m->normals[i] : Vec3::up();
        const Vec2 uv = i < m->uvs.size() ? m->uvs[i] : Vec2{};
        g = {{p.x, p.y, p.z},
             {nn.x, nn.y, nn.z},
             {uv.x, uv.y},
             i < m->colors.size() ? DrawList2D::pack(m->colors[i]) : 0xffffffffu};
      }
      // Needed before the index upload below, which would otherwise go into the index buffer of
      // whichever vertex array was bound.
      glBindVertexArray(s.vao);
      glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(GpuVertex)), scratch.data(), GL_STATIC_DRAW);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->indices.size() * sizeof(uint32_t)),
                   m->indices.data(), GL_STATIC_DRAW);
      s.version = m->version();
      m->gpuVersion = s.version;
    }
    return &s;
  }

  // Lets go of GPU copies nothing has drawn for a while; their owners may be long gone.
  void collect() {
    // The sweep runs on every 256th frame, so a slot is let go between 601 and 856 frames after
    // its last use. GL names are kept for reuse. If the old owner is drawn again, the owner check
    // in texture() or mesh() finds it a slot and uploads it anew.
    if (frameNumber % 256 != 0) return;
    for (TextureSlot& s : textures)
      if (s.owner && s.lastUsed + kKeepUnusedFrames < frameNumber) s.owner = nullptr;
    for (MeshSlot& s : meshes)
      if (s.owner && s.lastUsed + kKeepUnusedFrames < frameNumber) s.owner = nullptr;
  }
};

// Makes no GL calls; create() does the setup that can fail.
GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

// Returns null if a shader does not compile or link, with the reason in `error` when one is given.
// The context must already be current, as the first step asks it what it supports.
std::unique_ptr<GlRenderer> GlRenderer::create(std::string* error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  Impl& g = *r->impl_;
  std::string err;
  g.textureStorage = glapi::hasTextureStorage();
  g.sceneProgram = link(kSceneVertex, kSceneFragment, err);
  if (g.sceneProgram) g.overlayProgram = link(kOverlayVertex, kOverlayFragment, err);
  if (!g.sceneProgram || !g.overlayProgram) {
    if (error) *error = err;
    return nullptr;
  }
  const GLuint p = g.sceneProgram;
  // A uniform the driver has optimised away gets location -1, which the glUniform calls silently
  // ignore.
  auto loc = [p](const char* n) { return glGetUniformLocation(p, n); };
  g.u = {
      loc("u_model"),        loc("u_normalMatrix"), loc("u_viewProjection"), loc("u_eye"),          loc("u_tint"),
      loc("u_uvTransform"),  loc("u_lit"),          loc("u_twoSided"),       loc("u_sunDirection"), loc("u_sunColor"),
      loc("u_ambient"),      loc("u_fog"),          loc("u_texture"),        loc("u_mask"),         loc("u_kitPrimary"),
      loc("u_kitSecondary"), loc("u_kitSkin"),      loc("u_cutoff"),         loc("u_fogColor"),     loc("u_dither")};
  g.overlayScreen = glGetUniformLocation(g.overlayProgram, "u_screen");
  g.overlayTexture = glGetUniformLocation(g.overlayProgram, "u_texture");

  glGenVertexArrays(1, &g.streamVao);
  glGenBuffers(1, &g.streamVbo);
  glGenBuffers(1, &g.streamIbo);
  glBindVertexArray(g.streamVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.streamVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.streamIbo);
  // Must follow the two buffer bindings, since the attributes take the vertex buffer bound at this
  // moment.
  setVertexLayout();

  glGenVertexArrays(1, &g.overlayVao);
  glGenBuffers(1, &g.overlayVbo);
  glGenBuffers(1, &g.overlayIbo);
  glBindVertexArray(g.overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.overlayVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.overlayIbo);
  // The overlay's vertices have their own layout, matching locations 0 to 2 of kOverlayVertex.
  const GLsizei stride = sizeof(Vertex2D);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, rgba)));
  glBindVertexArray(0);

  // Untextured surfaces sample this. It is made like a generated picture (a power of two with
  // its mipmaps, repeating, filtered the same) although one pixel would do: a software
  // rasteriser compiles a shader for every kind of texture it is given, so one of its own would
  // cost a first start a compile for each way it is drawn.
  const uint32_t whitePixels[4] = {0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu};
  glGenTextures(1, &g.white);
  glBindTexture(GL_TEXTURE_2D, g.white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixels);
  // The 1 x 1 level completes the mipmap chain that the filter below needs; only the first of the
  // four pixels is read. Wrapping is left at GL's default, which repeats.
  glTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return r;
}

// The context that made these objects must still be current. Slots that collect() has let go are
// deleted here too, since they kept their names.
GlRenderer::~GlRenderer() {
  Impl& g = *impl_;
  for (auto& s : g.textures) glDeleteTextures(1, &s.name);
  for (auto& s : g.meshes) {
    glDeleteVertexArrays(1, &s.vao);
    glDeleteBuffers(1, &s.vbo);
    glDeleteBuffers(1, &s.ibo);
  }
  glDeleteTextures(1, &g.white);
  glDeleteVertexArrays(1, &g.streamVao);
  glDeleteBuffers(1, &g.streamVbo);
  glDeleteBuffers(1, &g.streamIbo);
  glDeleteVertexArrays(1, &g.overlayVao);
  glDeleteBuffers(1, &g.overlayVbo);
  glDeleteBuffers(1, &g.overlayIbo);
  glDeleteProgram(g.sceneProgram);
  glDeleteProgram(g.overlayProgram);
  // The target exists only if some frame was drawn at a reduced scale.
  if (g.target) {
    glDeleteFramebuffers(1, &g.target);
    glDeleteTextures(1, &g.targetColor);
    glDeleteRenderbuffers(1, &g.targetDepth);
  }
}

// Counts meshes that own a slot; freed slots still hold GL buffers but are left out.
int GlRenderer::cachedMeshes() const {
  int n = 0;
  for (const auto& s : impl_->meshes) n += s.owner != nullptr;
  return n;
}

int GlRenderer::cachedTextures() const {
  int n = 0;
  for (const auto& s : impl_->textures) n += s.owner != nullptr;
  return n;
}

// Held between 0.25 and 1, and used from the next drawFrame(). At 1 the scene goes straight to the
// window.
void GlRenderer::setRenderScale(float scale) { impl_->renderScale = std::clamp(scale, 0.25f, 1.0f); }
float GlRenderer::renderScale() const { return impl_->renderScale; }

// Draws all views of a frame into the window, by way of the smaller target when the render scale
// is below 1. Items are drawn in the order the frame lists them, with no sorting here.
void GlRenderer::drawFrame(const RenderFrame& frame) {
  Impl& g = *impl_;
  ++g.frameNumber;
  g.collect();
  g.lastWidth = frame.width;
  g.lastHeight = frame.height;

  // A scaled scene is drawn into the smaller target, every viewport scaled with it.
  const bool scaled = g.renderScale < 1 && frame.width > 0 && frame.height > 0;
  // Rounded to whole pixels and at least 1: a width of 1281 at scale 0.5 gives 641.
  const int targetW = scaled ? std::max(1, static_cast<int>(std::lround(frame.width * g.renderScale))) : frame.width;
  const int targetH = scaled ? std::max(1, static_cast<int>(std::lround(frame.height * g.renderScale))) : frame.height;
  // Taken from the rounded size rather than from renderScale, so viewports are scaled to the
  // target as it was really made.
  const float sx = frame.width > 0 ? static_cast<float>(targetW) / static_cast<float>(frame.width) : 1.0f;
  const float sy = frame.height > 0 ? static_cast<float>(targetH) / static_cast<float>(frame.height) : 1.0f;
  if (scaled) {
    g.ensureTarget(targetW, targetH);
    glBindFramebuffer(GL_FRAMEBUFFER, g.target);
  }

  // A clear obeys the scissor box and the depth mask, so both are reset first; otherwise state
  // left by earlier drawing could keep part of the old picture or depth.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, targetW, targetH);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  glUseProgram(g.sceneProgram);
  glUniform1i(g.u.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  const Vec3 sd = frame.sunDirection;
  glUniform3f(g.u.sunDirection, sd.x, sd.y, sd.z);
  glUniform3f(g.u.sunColor, frame.sunColor.r, frame.sunColor.g, frame.sunColor.b);
  const RenderSettings& rs = frame.settings;
  glUniform3f(g.u.ambient, rs.ambientLight.r, rs.ambientLight.g, rs.ambientLight.b);
  // The shader tells the fog kinds apart by number, with 0 for off, so the values of fogMode must
  // match those listed beside u_fog.
  glUniform4f(g.u.fog, rs.fog ? static_cast<float>(rs.fogMode) : 0.0f, rs.fogStartDistance, rs.fogEndDistance,
              rs.fogDensity);

  if (!frame.vertices.empty()) {
    glBindVertexArray(g.streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.streamVbo);
    // Orphaning the old storage lets the driver keep drawing last frame's data undisturbed.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.vertices.size() * sizeof(RenderVertex)),
                 frame.vertices.data(), GL_STREAM_DRAW);
    // Goes to streamIbo, because streamVao is bound.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.indices.size() * sizeof(uint32_t)),
                 frame.indices.data(), GL_STREAM_DRAW);
  }

  static const float kIdentityNormal[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  static const Mat4 kIdentity;
  glEnable(GL_DEPTH_TEST);
  // With "less or equal", a surface at exactly the depth of an earlier one is still drawn over it.
  glDepthFunc(GL_LEQUAL);
  // Front faces wind clockwise, the opposite of GL's default, and culling below depends on it.
  glFrontFace(GL_CW);
  for (const RenderView& v : frame.views) {
    const GLint vx = static_cast<GLint>(v.viewport.x * sx), vy = static_cast<GLint>(v.viewport.y * sy);
    const GLsizei vw = static_cast<GLsizei>(v.viewport.width * sx), vh = static_cast<GLsizei>(v.viewport.height * sy);
    glViewport(vx, vy, vw, vh);
    if (v.clear != CameraClear::Nothing) {
      // glClear ignores the viewport, so the scissor box confines it to this view and spares the
      // others already drawn.
      glEnable(GL_SCISSOR_TEST);
      glScissor(vx, vy, vw, vh);
      // The view before may have ended on a transparent material, which turns depth writes off.
      glDepthMask(GL_TRUE);
      GLbitfield bits = GL_DEPTH_BUFFER_BIT;
      // The other kinds of clear reset depth only and keep the colours already there.
      if (v.clear == CameraClear::SolidColor) {
        glClearColor(v.clearColor.r, v.clearColor.g, v.clearColor.b, 1);
        bits |= GL_COLOR_BUFFER_BIT;
      }
      glClear(bits);
      glDisable(GL_SCISSOR_TEST);
    }
    glUniformMatrix4fv(g.u.viewProjection, 1, GL_FALSE, &v.viewProjection.m[0][0]);
    glUniform3f(g.u.eye, v.eye.x, v.eye.y, v.eye.z);

    // State is only touched when it changes; a frame of one material's figures sets it once.
    int blend = -1, depthWrite = -1, cull = -1;
    const Material* lastMaterial = nullptr;
    const Mesh* lastMesh = nullptr;
    bool streamBound = false;
    GLuint lastTexture = static_cast<GLuint>(-1);
    const Color fogColor = rs.fogColor;
    for (uint32_t k = v.first; k < v.first + v.count; ++k) {
      // A view covers a range of frame.order, whose entries are indices into frame.items.
      const DrawItem& it = frame.items[frame.order[k]];
      const Material& m = *it.material;
      if (&m != lastMaterial) {
        lastMaterial = &m;
        // 0 is opaque, 1 ordinary alpha blending, 2 additive.
        const int wantBlend = m.transparent() ? (m.mode == RenderMode::Additive ? 2 : 1) : 0;
        if (wantBlend != blend) {
          blend = wantBlend;
          if (blend == 0) {
            glDisable(GL_BLEND);
          } else {
            glEnable(GL_BLEND);
            // Alpha blending adds up coverage in the destination's alpha, while additive blending
            // leaves that alpha as it was and only adds colour.
            if (blend == 1)
              glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            else
              glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
          }
        }
        // Transparent surfaces are still tested against depth but do not write it, so they never
        // hide something drawn after them.
        const int wantWrite = m.transparent() ? 0 : 1;
        if (wantWrite != depthWrite) glDepthMask((depthWrite = wantWrite) ? GL_TRUE : GL_FALSE);
        const int wantCull = m.doubleSided ? 0 : 1;
        if (wantCull != cull) {
          cull = wantCull;
          if (cull) {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
          } else {
            glDisable(GL_CULL_FACE);
          }
        }
        glUniform4f(g.u.uvTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                    m.mainTextureOffset.y);
        glUniform1i(g.u.lit, m.shading == Shading::Lit ? 1 : 0);
        glUniform1i(g.u.twoSided, m.doubleSided ? 1 : 0);
        // Outside cutout mode the small threshold drops only pixels that are all but clear: 0.002
        // is about half of one step in 255. Dropped pixels write no depth either.
        glUniform1f(g.u.cutoff, m.mode == RenderMode::Cutout ? m.alphaCutoff : 0.002f);
        glUniform1i(g.u.dither, m.dithered() ? 1 : 0);
        // Additive light must fade to nothing in fog, not to the fog's colour.
        const Color fc = m.mode == RenderMode::Additive ? Color::clear() : fogColor;
        glUniform3f(g.u.fogColor, fc.r, fc.g, fc.b);
      }
      // Set for every item, since items that share a material can have different tints and kits.
      const Color c = m.color() * it.tint;
      glUniform4f(g.u.tint, c.r, c.g, c.b, c.a);
      glUniform1i(g.u.mask, it.kitMask ? 1 : 0);
      // The kit uniforms can keep old values otherwise, as the shader reads them only when u_mask
      // is 1.
      if (it.kitMask) {
        glUniform3f(g.u.kitPrimary, it.kit[0].r, it.kit[0].g, it.kit[0].b);
        glUniform3f(g.u.kitSecondary, it.kit[1].r, it.kit[1].g, it.kit[1].b);
        glUniform3f(g.u.kitSkin, it.kit[2].r, it.kit[2].g, it.kit[2].b);
      }
      const GLuint tex = g.texture(it.texture);
      // Skipping the bind stays correct even when texture() has just uploaded, because an upload
      // leaves its own name bound.
      if (tex != lastTexture) {
        glBindTexture(GL_TEXTURE_2D, tex);
        lastTexture = tex;
      }
      if (it.mesh) {
        Impl::MeshSlot* slot = g.mesh(it.mesh);
        // Binding is by mesh rather than by slot. If mesh() uploaded just now, it bound this same
        // vertex array.
        if (it.mesh != lastMesh) {
          glBindVertexArray(slot->vao);
          lastMesh = it.mesh;
          streamBound = false;
        }
        float nm[9];
        normalMatrix(it.model, nm);
        glUniformMatrix4fv(g.u.model, 1, GL_FALSE, &it.model.m[0][0]);
        glUniformMatrix3fv(g.u.normalMatrix, 1, GL_FALSE, nm);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(it.indexCount), GL_UNSIGNED_INT, nullptr);
      } else {
        if (!streamBound) {
          glBindVertexArray(g.streamVao);
          streamBound = true;
          // Forgetting the mesh makes the next mesh item bind its vertex array again, even if it
          // is the one drawn before the stream.
          lastMesh = nullptr;
        }
        // Streamed vertices share one fixed matrix, so their positions must already be in world
        // space.
        glUniformMatrix4fv(g.u.model, 1, GL_FALSE, &kIdentity.m[0][0]);
        glUniformMatrix3fv(g.u.normalMatrix, 1, GL_FALSE, kIdentityNormal);
        // The offset is in bytes: a first index of 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(it.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(it.firstIndex) * sizeof(uint32_t)));
      }
    }
  }
  // Unbinding keeps a later index buffer binding from altering the vertex array of the last item.
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  if (scaled) {
    // Must come before drawTarget(), which draws to the bound framebuffer while sampling the
    // target's colour. The window stays bound afterwards, so an overlay is drawn at full
    // resolution.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    g.drawTarget(frame.width, frame.height);
  }
}

// Draws the list's commands in order over whatever the bound framebuffer holds, each blended on
// those before it, with depth ignored. An empty list returns before any GL state is touched.
void GlRenderer::drawOverlay(const DrawList2D& list, int width, int height) {
  Impl& g = *impl_;
  if (list.commands.empty()) return;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(g.overlayProgram);
  // At least 1, because the vertex shader divides by it.
  glUniform2f(g.overlayScreen, static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height)));
  glUniform1i(g.overlayTexture, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(g.overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.overlayVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)), list.vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  for (const DrawCommand2D& c : list.commands) {
    // Pictures not used before are uploaded here, in the middle of the list, which is fine because
    // texture() leaves the vertex array and the program alone.
    glBindTexture(GL_TEXTURE_2D, g.texture(c.texture));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
  }
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
}

// Tells whether the context can draw a frame of this size, with the reason in `why` if not. Where
// frames are tried, it clears the current colour buffer, so it belongs before a picture that
// matters.
bool GlRenderer::canDraw(int width, int height, std::string& why) {
  GLint viewport[2] = {0, 0}, renderbuffer = 0;
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  // A frame has to fit both limits, so the smaller counts on each axis.
  const int maxW = std::min(viewport[0], renderbuffer), maxH = std::min(viewport[1], renderbuffer);
  if (width > maxW || height > maxH) {
    why = "this GL context draws at most " + std::to_string(maxW) + "x" + std::to_string(maxH);
    return false;
  }
  if (!glapi::kTriesFrameSize) return true;
  // Empties the queue of earlier errors, so that one found after the read comes from this trial.
  while (glGetError() != GL_NO_ERROR) {
  }
  // One pixel at the far corner, read back as a screenshot would be.
  glClear(GL_COLOR_BUFFER_BIT);
  glReadBuffer(GL_BACK);
  unsigned char pixel[4];
  glReadPixels(width - 1, height - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    why = std::string("the GL context made no frame of that size that it can draw and read back (") +
          (e == GL_OUT_OF_MEMORY       ? "out of memory"
           : e == GL_INVALID_OPERATION ? "invalid operation"
                                       : "GL error") +
          ")";
    return false;
  }
  return true;
}

// Copies the window's back buffer at the size of the last drawFrame(). Call it before the buffers
// are swapped, since their contents are undefined after that. It returns false if nothing has been
// drawn, leaving `out` alone, or if GL reports an error, when `out` has already been replaced.
bool GlRenderer::readPixels(Image& out) {
  Impl& g = *impl_;
  const int w = g.lastWidth, h = g.lastHeight;
  if (w <= 0 || h <= 0) return false;
  out = Image();
  out.width = w;
  out.height = h;
  out.pixels.resize(static_cast<size_t>(w) * h * 4);
  std::vector<uint8_t> raw(out.pixels.size());
  // Old errors are cleared first, or the check after the read would blame this call for them.
  while (glGetError() != GL_NO_ERROR) {
  }
  glFinish();
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  if (glGetError() != GL_NO_ERROR) return false;
  // GL's first row is the bottom one; an Image's is the top one.
  const size_t row = static_cast<size_t>(w) * 4;
  // With 3 rows, output row 0 comes from raw row 2, row 1 from row 1 and row 2 from row 0.
  for (int y = 0; y < h; ++y)
    std::memcpy(&out.pixels[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(h - 1 - y) * row], row);
  return true;
}

}  // namespace pitch
