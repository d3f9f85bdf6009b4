#pragma once
// A sprite drawn as a quad in its object's plane (x right, y up, facing -z), sized by the
// sprite's pixels per unit and placed by its pivot. Unlit and transparent unless a material is
// set; the sprite's texture replaces the material's main texture, and a lit material lights the
// quad by its facing like any surface. The sprite-animation kit sets `sprite` every frame it
// changes. A texture with a kit layer (a figure sheet) draws that layer over the same rectangle,
// tinted by the material's kit colours, so figures sharing a team material recolour together.

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace pitch {

class SpriteRenderer : public Renderer {
 public:
  static void reflect(pitch::TypeBuilder<SpriteRenderer>& t);
  SpritePtr sprite;
  bool flipX = false;
  bool flipY = false;

  // Size of the quad in the object's own units (before its scale).
  Vec2 localSize() const;
  Bounds bounds() const override;
  void emit(FrameBuilder& out) const override;

 protected:
  const Material& defaultMaterial() const override;

 private:
  void corners(Vec3 out[4]) const;
};

}  // namespace pitch
