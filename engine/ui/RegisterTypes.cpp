/*
 * Adds the UI component classes to the given registry, each under its class name without the
 * namespace.
 */
#include "engine/ui/RegisterTypes.h"

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedRow.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace pitch {

void registerUi(Registry& r) {
  r.add<ui::Button>("Button");
  r.add<ui::Canvas>("Canvas");
  r.add<ui::FocusGroup>("FocusGroup");
  // Abstract, since populate is pure virtual; it is registered as a type of its own, and Image
  // names it as its base when reflected.
  r.add<ui::Graphic>("Graphic");
  r.add<ui::Image>("Image");
  r.add<ui::PagedRow>("PagedRow");
  r.add<ui::RectTransform>("RectTransform");
  r.add<ui::ScreenTexture>("ScreenTexture");
  r.add<ui::Slider>("Slider");
  r.add<ui::Text>("Text");
}

}  // namespace pitch
