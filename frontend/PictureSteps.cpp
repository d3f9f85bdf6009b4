/*
 * Moves a picture index by a step with wrapping, and puts the picture it lands on into an image;
 * with 4 entries, a step of -1 from 0 gives 3.
 */
#include "frontend/PictureSteps.h"

#include "engine/ui/Image.h"

namespace frontend {

int stepIndex(int index, int delta, int count) {
  if (count <= 0) return index;
  int next = index + delta;
  if (delta > 0 && next >= count) next = 0;
  if (delta < 0 && next < 0) next = count - 1;
  // Catches a step back from an index beyond this list: index 7, step -1, count 4 gives 6, which
  // becomes 3.
  if (next >= count) next = count - 1;
  return next;
}

void stepPicture(int& index, int delta, const std::vector<pitch::SpritePtr>& list,
                 const pitch::Ref<pitch::ui::Image>& image) {
  if (list.empty()) return;
  index = stepIndex(index, delta, static_cast<int>(list.size()));
  if (pitch::ui::Image* shown = image.get()) shown->setSprite(list[static_cast<size_t>(index)]);
}

}  // namespace frontend
