/*
 * Sends a local rectangle through a screen matrix to the draw list, and exposes the fields that
 * graphics share.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"

namespace pitch::ui {

void addLocalQuad(DrawList2D& out, const Mat4& toScreen, const Rect& local, const Rect& uv, Color color,
                  const Texture* texture) {
  Vec2 corners[4];
  layout::corners(toScreen, local, corners);
  // Same order as layout::corners, counter-clockwise from the bottom-left; another order would
  // turn or mirror the picture.
  const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
  out.addQuad(corners, uvs, color, texture);
}

void Graphic::reflect([[maybe_unused]] TypeBuilder<Graphic>& t) {
  t.field("color", &Graphic::color);
  t.field("raycastTarget", &Graphic::raycastTarget);
  t.field("material", &Graphic::material);
}

}  // namespace pitch::ui
