#pragma once
// The OpenGL 3.3 core backend. Shaders keep to what OpenGL ES 3.0 also accepts, so only the
// version line changes on phones and WebGL 2. It draws RenderFrame data and 2D overlays, caches
// meshes and textures on the GPU by their version numbers, and restores nothing: it owns the
// context's state between frames.
//
// GPU copies are found through the gpuHandle of a Mesh or Texture, checked against the object
// they were made for, and let go when not drawn for a while, so the CPU objects need no hook
// into the backend and a freed object never leaves a stale copy in use.

#include <memory>
#include <string>

#include "engine/render/RenderSystem.h"

namespace pitch {

class GlRenderer final : public RenderBackend {
 public:
  // Needs a current OpenGL 3.3 core context. Null, with the reason in `error`, when the shaders
  // do not build.
  static std::unique_ptr<GlRenderer> create(std::string* error);
  ~GlRenderer() override;

  void drawFrame(const RenderFrame& frame) override;
  void drawOverlay(const DrawList2D& list, int width, int height) override;
  bool readPixels(Image& out) override;

  // Whether the context's window can be drawn and read back at width x height: within the
  // context's largest viewport and renderbuffer, and with a frame the driver actually made (a
  // software driver may refuse one of hundreds of megabytes). False, with the reason in `why`.
  bool canDraw(int width, int height, std::string& why);

  // The 3D scene drawn at this share of the window's width and height (0.25 to 1) and scaled up
  // to it; the overlay stays at full size. For slow machines, where filling pixels is the cost.
  void setRenderScale(float scale);
  float renderScale() const;

  // Number of GPU meshes and textures held (for tests of the cache).
  int cachedMeshes() const;
  int cachedTextures() const;

 private:
  GlRenderer();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pitch
