#pragma once
// What every drawn component shares: its material (shared, or a private copy made on first
// access to material()), a colour, the kit part it shows and a sorting order for
// transparent things. The draw phase asks each enabled renderer of the world to emit its draw
// items into the frame being built (RenderFrame.h); renderers keep no GPU state.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFields.h"

namespace pitch {

class FrameBuilder;

// Which kit colour of the material tints this renderer. Mask reads the texture's red, green and
// blue as the weights of "_Primary", "_Secondary" and "_Skin", for pictures authored as masks.
enum class KitPart { None, Primary, Secondary, Skin, Mask };
PITCH_NAMED_ENUM(KitPart, {"None", 0}, {"Primary", 1}, {"Secondary", 2}, {"Skin", 3}, {"Mask", 4});

class Renderer : public Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<Renderer>& t);
  MaterialPtr sharedMaterial;
  Color color = Color::white();  // multiplies the material's colour
  KitPart kitPart = KitPart::None;
  int sortingOrder = 0;  // transparent things draw in rising order, then back to front

  // This renderer's own copy of its material, made on first access (and again if the shared
  // material was replaced since), so changing it affects no other renderer.
  Material* material();
  // The material drawn with: the shared one, or a default when none is set.
  const Material& drawMaterial() const;

  // World-space box around what is drawn.
  virtual Bounds bounds() const = 0;
  virtual void emit(FrameBuilder& out) const = 0;

  void onEnable() override;
  void onDisable() override;
  ~Renderer() override;

  // Every enabled renderer of the world, in no particular order. A renderer is listed with its
  // own world, so a world that goes takes its list along and another world's never sees it.
  static const std::vector<Renderer*>& enabledIn(const World& world);

 protected:
  // The material a renderer of this kind uses when none is set.
  virtual const Material& defaultMaterial() const;

 private:
  // The copy material() made. Weak, so that once it is gone a new material that happens to get
  // its address is never taken for it.
  std::weak_ptr<Material> instance_;
  size_t slot_ = static_cast<size_t>(-1);
};

// The world bounds of a local box under a transform matrix.
Bounds transformBounds(const Mat4& m, const Bounds& local);

}  // namespace pitch
