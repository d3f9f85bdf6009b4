#pragma once
// A humanoid figure made of primitives on a bone hierarchy with the names football content
// expects (a 3ds Max biped's), so one line in a scene or prefab gives a player that clips can
// animate bone by bone and scripts can search ("Bip001 Head", "Bip001 R Hand", "RightToeBase").
//
// The bones are child objects built when the component wakes, unless the object already has a
// "Bip001" child (a copied figure keeps its bones and only takes its own material). Limb
// geometry hangs below each joint as children of the bones, so turning a bone turns the limb.
// Every bone's rest rotation is the identity, with the arms down at the sides, except
// "Bip001 Head", which rests at Euler (0, 0, -90) as in a biped rig; head-tracking code that
// pins the head's z angle at -90 keeps the head upright.
//
// Rest positions of the bones relative to their parent at height 1.8 (they scale with height;
// the figure's origin is between its feet, facing +z, x to its right):
//   Bip001 (0, 0.95, 0) > Bip001 Pelvis (0, 0, 0) > Bip001 Spine (0, 0.10, 0) >
//   Bip001 Spine1 (0, 0.18, 0) > Bip001 Neck (0, 0.24, 0) > Bip001 Head (0, 0.08, 0)
//   Bip001 Neck > Bip001 L Clavicle (-0.03, -0.04, 0) > Bip001 L UpperArm (-0.16, 0, 0) >
//   Bip001 L Forearm (0, -0.28, 0) > Bip001 L Hand (0, -0.25, 0)           (R: x mirrored)
//   Bip001 Pelvis > Bip001 L Thigh (-0.10, -0.04, 0) > Bip001 L Calf (0, -0.43, 0) >
//   Bip001 L Foot (0, -0.40, 0) > Bip001 L Toe0 (0, -0.05, 0.13) > LeftToeBase (0, 0, 0.04)
//                                                                   (R: x mirrored, RightToeBase)
//
// Colours come from the material's kit colours: "_Primary" the shirt and sleeves, "_Secondary"
// the shorts and socks, "_Skin" the skin; boots and hair keep their own dark colours. Without a
// material set, each figure makes its own from its primary, secondary and skin fields. With a
// shared material (a team's), every figure using it recolours together.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace pitch {
class MeshRenderer;
}

namespace art {

class FigureBuilder : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<FigureBuilder>& t);
  pitch::Color primary{0.85f, 0.1f, 0.1f, 1};
  pitch::Color secondary = pitch::Color::white();
  pitch::Color skin{0.87f, 0.69f, 0.53f, 1};
  float height = 1.8f;              // world units from the soles to the top of the head
  bool shadow = true;               // a blob shadow under the figure
  pitch::MaterialPtr material;      // optional shared material for the whole figure
  pitch::MaterialPtr skinMaterial;  // optional separate material for the skin parts

  void awake() override;

  // Builds the bones and limbs now if they are missing (awake does this).
  void build();
  // Sets the kit colours on the figure's material (the shared one when a material is set).
  void recolor(pitch::Color primaryColor, pitch::Color secondaryColor, pitch::Color skinColor);
  // A bone of this figure by name, or null.
  pitch::Transform* bone(std::string_view name) const;
  // The suit and skin materials drawn with (the same one unless skinMaterial is set).
  const pitch::MaterialPtr& suitMaterial() const { return suit_; }
  const pitch::MaterialPtr& skinMaterialInUse() const { return skin_; }
  // Every limb renderer of the figure.
  void parts(std::vector<pitch::MeshRenderer*>& out) const;

  // Every bone name a figure has, parents before children.
  static const std::vector<std::string_view>& boneNames();

 private:
  void applyMaterials();
  pitch::MaterialPtr suit_, skin_;
};

}  // namespace art
