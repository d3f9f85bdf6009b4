/*
 * Gathers the limbs of one figure and streams them to the frame builder grouped by material, after
 * a single visibility test for the whole figure. adopt() supplies the limbs and marks each through
 * drawnBy; until then emit() does nothing. bounds() and emit() share the drawn() test, so a
 * hidden, meshless or vanished limb neither widens the box nor gets streamed.
 */
#include "engine/render/FigureRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"

namespace pitch {

void FigureRenderer::reflect([[maybe_unused]] TypeBuilder<FigureRenderer>& t) { t.base<Renderer>(); }

void FigureRenderer::adopt(const std::vector<MeshRenderer*>& limbs) {
  // Old limbs are released before new ones are claimed, so a limb in both lists still ends with
  // drawnBy set to this renderer.
  for (const Ref<MeshRenderer>& old : limbs_)
    if (MeshRenderer* r = old.get()) r->drawnBy = nullptr;
  limbs_.clear();
  for (MeshRenderer* r : limbs) {
    r->drawnBy = this;
    limbs_.emplace_back(r);
  }
}

namespace {
bool drawn(const MeshRenderer* r) { return r && r->sharedMesh && r->isActiveAndEnabled(); }
}  // namespace

Bounds FigureRenderer::bounds() const {
  Bounds b;
  bool any = false;
  for (const Ref<MeshRenderer>& ref : limbs_) {
    const MeshRenderer* r = ref.get();
    if (!drawn(r)) continue;
    const Bounds lb = r->bounds();
    if (!any) {
      b = lb;
    } else {
      b.encapsulate(lb.min());
      b.encapsulate(lb.max());
    }
    any = true;
  }
  return any ? b : Bounds{transform()->position(), Vec3::zero()};
}

void FigureRenderer::emit(FrameBuilder& out) const {
  if (limbs_.empty()) return;
  const Bounds whole = bounds();
  if (!out.visible(whole)) {
    out.countCulled();
    return;
  }
  // One pass per material, so that limbs of one material stay together and merge into one item.
  const Material* done[2] = {nullptr, nullptr};
  for (int pass = 0; pass < 2; ++pass) {
    const Material* current = nullptr;
    for (const Ref<MeshRenderer>& ref : limbs_) {
      const MeshRenderer* r = ref.get();
      if (!drawn(r)) continue;
      const Material& m = r->drawMaterial();
      if (&m == done[0]) continue;
      // The first drawable limb not yet covered picks the pass's material: for limbs in A, B, A
      // the first pass streams both As, the second the B.
      if (!current) current = &m;
      if (&m != current) continue;
      out.streamMesh(*this, *r, *r->sharedMesh, r->transform()->localToWorldMatrix(), whole.center);
    }
    if (!current) break;
    done[pass] = current;
  }
}

}  // namespace pitch
