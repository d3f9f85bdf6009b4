/*
 * Shows a path as a fixed set of small spheres that are built once on waking and kept as children.
 * Each show only moves them and switches them on, so a path that changes while the finger moves
 * creates no objects. Hiding switches them off again, and a flag makes a repeated hide return at
 * once.
 */
#include "minigames/penalty/AimLine.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace minigames::penalty {

using pitch::Vec3;

void AimLine::reflect(pitch::TypeBuilder<AimLine>& t) {
  t.field("dots", &AimLine::dots);
  t.field("dotSize", &AimLine::dotSize);
  t.field("material", &AimLine::material);
}

void AimLine::awake() {
  if (!material) {
    material = pitch::Material::named("AimLineDot");
    material->shading = pitch::Shading::Unlit;
    material->mode = pitch::RenderMode::Transparent;
    material->setColor(pitch::Color{1, 1, 1, 0.75f});
  }
  for (int i = 0; i < dots; ++i) {
    pitch::GameObject* dot = world().createObject("Dot " + std::to_string(i), transform());
    dot->transform()->setLocalScale(Vec3::one() * dotSize);
    auto* r = dot->addComponent<pitch::MeshRenderer>();
    r->sharedMesh = pitch::meshes::builtin("sphere-low");
    r->sharedMaterial = material;
    dot->setActive(false);
    dots_.push_back(dot);
  }
}

void AimLine::show(const std::vector<Vec3>& path) {
  if (path.size() < 2 || dots_.empty()) {
    hide();
    return;
  }
  float total = 0;
  for (size_t i = 1; i < path.size(); ++i) total += Vec3::distance(path[i - 1], path[i]);
  // The gap comes from the dots actually made, not from the field, so changing `dots` after waking
  // has no effect here.
  const float gap = total / static_cast<float>(dots_.size());
  size_t seg = 1;
  float walked = 0;  // distance along the path to the start of segment `seg`
  for (size_t d = 0; d < dots_.size(); ++d) {
    pitch::GameObject* dot = dots_[d].get();
    if (!dot) continue;
    // Each dot sits in the middle of its slice: 14 dots on a path 7 long have a gap of 0.5 and
    // stand at 0.25, 0.75 and so on up to 6.75.
    const float at = gap * (static_cast<float>(d) + 0.5f);
    // Distances only grow from dot to dot, so the walk goes on from the last segment found. It
    // stops at the final segment, which keeps the index valid if rounding puts a dot past the end.
    while (seg + 1 < path.size() && walked + Vec3::distance(path[seg - 1], path[seg]) < at) {
      walked += Vec3::distance(path[seg - 1], path[seg]);
      ++seg;
    }
    const float len = Vec3::distance(path[seg - 1], path[seg]);
    // Two equal points in a row make a segment of no length; the dot then takes its start instead
    // of dividing by zero.
    const float f = len > 0 ? (at - walked) / len : 0;
    dot->transform()->setPosition(Vec3::lerp(path[seg - 1], path[seg], f));
    dot->setActive(true);
  }
  shown_ = true;
}

void AimLine::hide() {
  if (!shown_) return;
  for (const auto& d : dots_)
    if (d) d->setActive(false);
  shown_ = false;
}

}  // namespace minigames::penalty
