#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/TextureGen.h"

namespace pitch {

RenderSystem::~RenderSystem() = default;

void RenderSystem::draw(World& world) {
  buildRenderFrame(world, frame_);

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
  if (!backend_) return;

  // The pictures a frame shows first (a scene's first frame above all) are read back from the
  // disk cache side by side rather than one by one as the backend uploads them.
  pending_.clear();
  const auto want = [this](const Texture* t) {
    if (t && !t->made() && !t->diskKey.empty()) pending_.push_back(t);
  };
  for (const DrawItem& it : frame_.items) {
    want(it.texture);
    if (it.texture) want(it.texture->kitLayer.get());
  }
  for (const DrawCommand2D& c : overlay_.commands) want(c.texture);
  if (!pending_.empty()) textures::prefetch(pending_);

  backend_->drawFrame(frame_);
  if (!overlay_.commands.empty()) backend_->drawOverlay(overlay_, frame_.width, frame_.height);
}

}  // namespace pitch
