#pragma once
// The stepping rule of the picture pickers: forward is index + 1, wrapping to 0 at the end of the
// list shown; back is index - 1, wrapping to the last entry below 0. Pickers of one component share
// the index, so a list shorter than another may be asked for an entry past its end: forward then
// wraps to 0 and back lands on the last entry.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Image.h"

namespace pitch::ui {
class Image;
}

namespace frontend {

int stepIndex(int index, int delta, int count);
// Steps `index` through `list` and shows the entry in `image`; an empty list changes nothing.
void stepPicture(int& index, int delta, const std::vector<pitch::SpritePtr>& list,
                 const pitch::Ref<pitch::ui::Image>& image);

}  // namespace frontend
