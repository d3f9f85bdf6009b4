/*
 * Builds one four-corner mesh on first use, then rewrites only its texture coordinates and hands
 * it to the object's MeshRenderer.
 */
#include "kit/UVQuad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/MeshRenderer.h"

namespace kit {

using namespace pitch;

void UVQuad::reflect(TypeBuilder<UVQuad>& t) { t.field("uvs", &UVQuad::uvs); }

void UVQuad::SetUVS(const std::vector<Vec2>& newUvs) {
  uvs = newUvs;
  UpdateUV();
}

void UVQuad::UpdateUV() {
  if (!mesh) {
    mesh = std::make_shared<Mesh>();
    mesh->name = "uv-quad";
    mesh->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    mesh->normals.assign(4, {0, 0, -1});
    mesh->indices = {0, 2, 1, 0, 3, 2};
  }
  // The list stays at four, one per vertex, whatever the length of `uvs`: with two entries the
  // last two corners keep the default, and a fifth entry is ignored.
  mesh->uvs.assign(4, {});
  for (size_t i = 0; i < 4 && i < uvs.size(); ++i) mesh->uvs[i] = uvs[i];
  mesh->touch();
  if (MeshRenderer* r = getComponent<MeshRenderer>()) r->sharedMesh = mesh;
}

}  // namespace kit
