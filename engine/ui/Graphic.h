#pragma once
// Something a canvas draws: an image or a text. Graphics with raycastTarget take touches for the
// element they sit on (and for the nearest button or slider above it), so a picture laid over a
// button blocks it unless its raycastTarget is off.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Material.h"

namespace pitch::ui {

class Graphic : public Component {
 public:
  static void reflect(pitch::TypeBuilder<Graphic>& t);
  Color color = Color::white();
  bool raycastTarget = true;
  // Optional: its "_Color" multiplies `color`. A named material is shared through the material
  // library and outlives scene loads, so a colour written to it is still shown after a reload
  // (the shoot-out's turn indicators).
  MaterialPtr material;

  // The look of a button or slider state (pressed, not interactable), multiplied into `color`
  // when drawn. Set by the UI system every frame.
  Color stateTint = Color::white();
  // The picture of such a state, for graphics that draw one (Image); null: their own.
  const std::string* stateSprite = nullptr;
  Color drawColor() const { return (material ? color * material->color() : color) * stateTint; }

  struct DrawArgs {
    DrawList2D& out;
    const Mat4& toScreen;  // local space to screen pixels
    Rect rect;             // the element's rectangle, local space
  };
  virtual void populate(const DrawArgs& args) = 0;
};

// A quad given in an element's local space, drawn through its screen matrix.
void addLocalQuad(DrawList2D& out, const Mat4& toScreen, const Rect& local, const Rect& uv, Color color,
                  const Texture* texture);

}  // namespace pitch::ui
