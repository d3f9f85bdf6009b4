#pragma once
// A flat, soft, dark disc on the ground under its object: the cheap shadow of balls and players.
// It stays on the ground plane whatever the object does and fades as the object rises.

#include "engine/render/Renderer.h"

namespace pitch {

class BlobShadow : public Renderer {
 public:
  static void reflect(pitch::TypeBuilder<BlobShadow>& t);
  float radius = 0.5f;         // world units
  float opacity = 0.5f;        // darkness straight under a grounded object
  float groundHeight = 0.02f;  // just above the pitch so it never fights with it for depth
  float fadeHeight = 6;        // the object's height above the ground at which it has faded out

  // Opacity for the object's current height.
  float currentOpacity() const;
  Bounds bounds() const override;
  void emit(FrameBuilder& out) const override;

 protected:
  const Material& defaultMaterial() const override;
};

}  // namespace pitch
