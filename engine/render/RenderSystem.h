#pragma once
// The renderer's place in the frame loop: in the draw phase it builds the 3D frame from the
// world and collects the 2D overlay from every system of the world that is an OverlaySource (in
// overlay order), then hands the frame to the backend and the overlay to draw on top in screen
// pixels.
//
// Headless runs simply do not create one: cameras, meshes and materials stay plain data.

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderFrame.h"

namespace pitch {

// What draws the frame data: the GL backend in the window, anything else in tests.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void drawFrame(const RenderFrame& frame) = 0;
  // Drawn over the whole screen after the frame, in command order.
  virtual void drawOverlay(const DrawList2D& list, int width, int height) = 0;
  // The picture drawn so far this frame, row 0 at the top; false when it cannot be read.
  virtual bool readPixels(Image& out) = 0;
};

class RenderSystem final : public System {
 public:
  explicit RenderSystem(RenderBackend* backend) : backend_(backend) {}
  ~RenderSystem() override;

  void draw(World& world) override;
  // After the game's own draw-phase systems, so whatever they set up this frame shows.
  int order() const override { return 500; }

  const RenderFrame& lastFrame() const { return frame_; }
  const DrawList2D& lastOverlay() const { return overlay_; }

 private:
  RenderBackend* backend_;
  RenderFrame frame_;
  DrawList2D overlay_;
  std::vector<OverlaySource*> sources_;
  std::vector<const Texture*> pending_;  // pictures of this frame still to be read back
};

}  // namespace pitch
