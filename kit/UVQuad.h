#pragma once
// A unit quad (x and y from -0.5 to 0.5, facing -z) whose four texture coordinates can be set,
// shown through its object's MeshRenderer: the kit's button draws its looks from one texture
// this way. The mesh is made once per component and is never saved with the scene.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace kit {

class UVQuad : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<UVQuad>& t);
  // Bottom-left, bottom-right, top-right, top-left.
  std::vector<pitch::Vec2> uvs = std::vector<pitch::Vec2>(4);
  pitch::MeshPtr mesh;

  void SetUVS(const std::vector<pitch::Vec2>& newUvs);
  void UpdateUV();

  void awake() override { UpdateUV(); }
};

}  // namespace kit
