#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace pitch {

RenderSystem::~RenderSystem() = default;

void RenderSystem::draw(World& world) {
  buildRenderFrame(world, frame_);
  if (backend_) backend_->drawFrame(frame_);

  sources_.clear();
  for (System* s : world.systems())
    if (auto* o = dynamic_cast<OverlaySource*>(s)) sources_.push_back(o);
  // By overlay order, ties in system order; few enough for an insertion sort, which also
  // spares the allocation std::stable_sort would make every frame.
  for (size_t i = 1; i < sources_.size(); ++i)
    for (size_t j = i; j > 0 && sources_[j]->overlayOrder() < sources_[j - 1]->overlayOrder(); --j)
      std::swap(sources_[j], sources_[j - 1]);
  overlay_.clear();
  for (OverlaySource* o : sources_) o->buildOverlay(overlay_, frame_.width, frame_.height);
  if (backend_ && !overlay_.commands.empty()) backend_->drawOverlay(overlay_, frame_.width, frame_.height);
}

}  // namespace pitch
