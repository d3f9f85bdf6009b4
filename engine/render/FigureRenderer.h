#pragma once
// Draws a FigureBuilder figure's limbs as one draw item per material (one for the usual figure
// whose skin and suit share a material) instead of one per limb. The limbs keep their own
// MeshRenderers, which say what is drawn and how (mesh, kit part, colour, enabled flag); each
// frame their vertices go through their current world matrices into the frame's shared vertex
// stream with their colours baked in, so bones may move freely and the backend draws the whole
// figure with a single call.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace pitch {

class MeshRenderer;

class FigureRenderer : public Renderer {
 public:
  static void reflect(pitch::TypeBuilder<FigureRenderer>& t);

  // Takes over drawing these limbs (they stop drawing themselves).
  void adopt(const std::vector<MeshRenderer*>& limbs);
  size_t limbCount() const { return limbs_.size(); }

  Bounds bounds() const override;
  void emit(FrameBuilder& out) const override;

 private:
  std::vector<Ref<MeshRenderer>> limbs_;
};

}  // namespace pitch
