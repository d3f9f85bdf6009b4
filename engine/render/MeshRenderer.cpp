/*
 * Draws a mesh at its object's transform. Mesh fields are stored as primitive names, and reading
 * one yields the shared instance from meshes::builtin. mesh swaps that for a private copy, which
 * bounds and emit then use through the same sharedMesh pointer.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderFrame.h"

namespace pitch {

void MeshRenderer::reflect([[maybe_unused]] TypeBuilder<MeshRenderer>& t) {
  t.base<Renderer>();
  t.field("mesh", &MeshRenderer::sharedMesh);
}

void FieldTraits<MeshPtr>::read(MeshPtr& out, const json& j, LoadContext&) {
  if (j.is_null()) {
    out.reset();
    return;
  }
  if (!j.is_string()) throw FieldError{"expected a mesh name, found " + j.dump()};
  out = meshes::builtin(j.get<std::string>());
  if (!out)
    throw FieldError{"unknown mesh " + j.dump() +
                     " (plane, box, cube, sphere, capsule, cylinder, quad, net, sphere-low, capsule-low or "
                     "cylinder-low)"};
}

json FieldTraits<MeshPtr>::write(const MeshPtr& v) { return v ? json(v->name) : json(nullptr); }

Mesh* MeshRenderer::mesh() {
  // Once another mesh is assigned to sharedMesh it no longer matches the remembered copy, so the
  // next call copies again; a missing mesh becomes an empty one.
  if (!sharedMesh || sharedMesh != instance_.lock()) {
    sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
    // The copied handle belongs to the source mesh's upload, so the copy must start without one.
    sharedMesh->gpuHandle = 0;
    sharedMesh->gpuVersion = 0;
    sharedMesh->touch();
    instance_ = sharedMesh;
  }
  return sharedMesh.get();
}

Bounds MeshRenderer::bounds() const {
  if (!sharedMesh) return {transform()->position(), {}};
  return transformBounds(transform()->localToWorldMatrix(), sharedMesh->bounds());
}

void MeshRenderer::emit(FrameBuilder& out) const {
  if (!sharedMesh || drawnBy) return;
  const Mat4& model = transform()->localToWorldMatrix();
  out.mesh(*this, *sharedMesh, model, transformBounds(model, sharedMesh->bounds()));
}

}  // namespace pitch
