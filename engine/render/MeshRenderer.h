#pragma once
// A mesh drawn with a material at its object's placement. The mesh is one of the shared
// primitives by name in content ("mesh": "capsule"); mesh() gives the renderer its own copy to
// edit, as the goal net does every physics step while the ball is in it.

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace pitch {

// Content encoding of mesh fields: a primitive's name (Mesh.h, meshes::builtin).
template <>
struct FieldTraits<MeshPtr> {
  static void read(MeshPtr& out, const json& j, LoadContext& ctx);
  static json write(const MeshPtr& v);
  static void copy(const MeshPtr& src, MeshPtr& dst, const RefRemap&) { dst = src; }
};

class MeshRenderer : public Renderer {
 public:
  static void reflect(pitch::TypeBuilder<MeshRenderer>& t);
  MeshPtr sharedMesh;

  // This renderer's own copy of its mesh, made on first access; edit it and call touch().
  Mesh* mesh();

  Bounds bounds() const override;
  void emit(FrameBuilder& out) const override;

  // Set when a FigureRenderer draws this renderer as part of its figure; it then draws nothing
  // itself.
  const Renderer* drawnBy = nullptr;

 private:
  std::weak_ptr<Mesh> instance_;  // the copy mesh() made (weak: see Renderer::material)
};

}  // namespace pitch
