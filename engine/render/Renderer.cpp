/*
 * Keeps a list of the enabled renderers in each world and gives a renderer its own material copy
 * on request. Enabling appends to the list and stores the index in slot_, and disabling uses that
 * index to leave without a search, so list[i]->slot_ == i must hold for each entry.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace pitch {

void Renderer::reflect([[maybe_unused]] TypeBuilder<Renderer>& t) {
  t.field("material", &Renderer::sharedMaterial);
  t.field("color", &Renderer::color);
  t.field("kitPart", &Renderer::kitPart);
  t.field("sortingOrder", &Renderer::sortingOrder);
}

namespace {
struct EnabledRenderers {
  std::vector<Renderer*> list;
};
std::vector<Renderer*>& enabledList(const World& world) { return world.state<EnabledRenderers>().list; }
}  // namespace

const std::vector<Renderer*>& Renderer::enabledIn(const World& world) { return enabledList(world); }

void Renderer::onEnable() {
  if (slot_ != static_cast<size_t>(-1)) return;
  auto& list = enabledList(world());
  slot_ = list.size();
  list.push_back(this);
}

void Renderer::onDisable() {
  if (slot_ == static_cast<size_t>(-1)) return;
  auto& list = enabledList(world());
  // The last entry fills the gap and takes over its index: with A, B, C listed, disabling A leaves
  // C, B and sets C's slot_ to 0. This renderer's slot_ is cleared last, since the renumbering
  // writes to it when it is itself the last entry.
  list[slot_] = list.back();
  list[slot_]->slot_ = slot_;
  list.pop_back();
  slot_ = static_cast<size_t>(-1);
}

// Destroying a renderer that is still enabled would leave a dangling pointer in the list; after an
// earlier onDisable() the slot test makes this do nothing.
Renderer::~Renderer() { onDisable(); }

Material* Renderer::material() {
  if (!sharedMaterial || sharedMaterial != instance_.lock()) {
    auto copy =
        sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>(defaultMaterial());
    if (!copy->name.empty()) copy->name += " (Instance)";
    sharedMaterial = std::move(copy);
    instance_ = sharedMaterial;
  }
  return sharedMaterial.get();
}

const Material& Renderer::drawMaterial() const { return sharedMaterial ? *sharedMaterial : defaultMaterial(); }

const Material& Renderer::defaultMaterial() const {
  static const Material m("Default-Material");
  return m;
}

Bounds transformBounds(const Mat4& m, const Bounds& local) {
  Bounds out;
  out.center = m.multiplyPoint(local.center);
  // Each world axis extent is the sum of the absolute matrix terms times the local extents.
  for (int r = 0; r < 3; ++r)
    out.extents[r] = std::fabs(m.m[0][r]) * local.extents.x + std::fabs(m.m[1][r]) * local.extents.y +
                     std::fabs(m.m[2][r]) * local.extents.z;
  return out;
}

}  // namespace pitch
