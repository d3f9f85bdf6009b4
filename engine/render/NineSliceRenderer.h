#pragma once
// A picture drawn in nine slices in its object's plane (x right, y up, facing -z): a rectangle of
// the material's main texture whose outer `border` pixels keep their size while the middle
// stretches, so one small rounded picture serves a button of any width and a texture can hold
// several looks side by side.
//
// The mesh is built from the fields when `rebuild` is set (it starts set), in the after-frame
// phase, so a look changed by this frame's scripts is drawn this frame. Change sourceRect,
// border or size and set `rebuild`; the flag clears once the mesh is new.

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace pitch {

class NineSliceRenderer : public Renderer {
 public:
  static void reflect(pitch::TypeBuilder<NineSliceRenderer>& t);
  // In texture pixels from the bottom-left; an empty rectangle means the whole texture.
  Rect sourceRect{0, 0, 0, 0};
  float border = 0;           // texture pixels kept at their size on every side
  Vec2 size{1, 1};            // the whole picture, in the object's units
  float pixelsPerUnit = 100;  // how large a border pixel is drawn
  bool rebuild = true;

  // Builds the mesh now if `rebuild` is set.
  void Rebuild();
  const Mesh& builtMesh() const { return mesh_; }

  Bounds bounds() const override;
  void emit(FrameBuilder& out) const override;
  void lateUpdate() override { Rebuild(); }

 private:
  Mesh mesh_;
};

}  // namespace pitch
