#include "art/FigureBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/MeshRenderer.h"

namespace art {

using namespace pitch;

void FigureBuilder::reflect([[maybe_unused]] TypeBuilder<FigureBuilder>& t) {
  t.field("primary", &FigureBuilder::primary);
  t.field("secondary", &FigureBuilder::secondary);
  t.field("skin", &FigureBuilder::skin);
  t.field("height", &FigureBuilder::height);
  t.field("shadow", &FigureBuilder::shadow);
  t.field("material", &FigureBuilder::material);
  t.field("skinMaterial", &FigureBuilder::skinMaterial);
}

namespace {

struct BoneDef {
  const char* name;
  const char* parent;  // null: the figure's own object
  Vec3 position;       // at height 1.8
};

// Left is -x: the figure faces +z with x to its right.
const BoneDef kBones[] = {
    {"Bip001", nullptr, {0, 0.95f, 0}},
    {"Bip001 Pelvis", "Bip001", {0, 0, 0}},
    {"Bip001 Spine", "Bip001 Pelvis", {0, 0.10f, 0}},
    {"Bip001 Spine1", "Bip001 Spine", {0, 0.18f, 0}},
    {"Bip001 Neck", "Bip001 Spine1", {0, 0.24f, 0}},
    {"Bip001 Head", "Bip001 Neck", {0, 0.08f, 0}},
    {"Bip001 L Clavicle", "Bip001 Neck", {-0.03f, -0.04f, 0}},
    {"Bip001 L UpperArm", "Bip001 L Clavicle", {-0.16f, 0, 0}},
    {"Bip001 L Forearm", "Bip001 L UpperArm", {0, -0.28f, 0}},
    {"Bip001 L Hand", "Bip001 L Forearm", {0, -0.25f, 0}},
    {"Bip001 R Clavicle", "Bip001 Neck", {0.03f, -0.04f, 0}},
    {"Bip001 R UpperArm", "Bip001 R Clavicle", {0.16f, 0, 0}},
    {"Bip001 R Forearm", "Bip001 R UpperArm", {0, -0.28f, 0}},
    {"Bip001 R Hand", "Bip001 R Forearm", {0, -0.25f, 0}},
    {"Bip001 L Thigh", "Bip001 Pelvis", {-0.10f, -0.04f, 0}},
    {"Bip001 L Calf", "Bip001 L Thigh", {0, -0.43f, 0}},
    {"Bip001 L Foot", "Bip001 L Calf", {0, -0.40f, 0}},
    {"Bip001 L Toe0", "Bip001 L Foot", {0, -0.05f, 0.13f}},
    {"LeftToeBase", "Bip001 L Toe0", {0, 0, 0.04f}},
    {"Bip001 R Thigh", "Bip001 Pelvis", {0.10f, -0.04f, 0}},
    {"Bip001 R Calf", "Bip001 R Thigh", {0, -0.43f, 0}},
    {"Bip001 R Foot", "Bip001 R Calf", {0, -0.40f, 0}},
    {"Bip001 R Toe0", "Bip001 R Foot", {0, -0.05f, 0.13f}},
    {"RightToeBase", "Bip001 R Toe0", {0, 0, 0.04f}},
};

const Color kBoots{0.08f, 0.08f, 0.09f, 1};
const Color kHair{0.16f, 0.11f, 0.07f, 1};

struct PartDef {
  const char* bone;
  const char* name;
  const char* mesh;
  KitPart part;
  Vec3 position;  // from the bone (the head's from its upright frame)
  Vec3 scale;     // of the primitive (capsule and cylinder: diameter, half height, diameter)
};

const PartDef kParts[] = {
    {"Bip001 Pelvis", "mesh Shorts", "capsule", KitPart::Secondary, {0, -0.02f, 0}, {0.34f, 0.13f, 0.21f}},
    {"Bip001 Spine", "mesh Waist", "capsule", KitPart::Primary, {0, 0.08f, 0}, {0.31f, 0.14f, 0.2f}},
    {"Bip001 Spine1", "mesh Chest", "capsule", KitPart::Primary, {0, 0.1f, 0}, {0.4f, 0.16f, 0.23f}},
    {"Bip001 Neck", "mesh Neck", "cylinder", KitPart::Skin, {0, 0.04f, 0}, {0.09f, 0.05f, 0.09f}},
    {"Bip001 Head", "mesh Head", "sphere", KitPart::Skin, {0, 0.11f, 0}, {0.21f, 0.25f, 0.23f}},
    {"Bip001 Head", "mesh Hair", "sphere", KitPart::None, {0, 0.165f, -0.012f}, {0.225f, 0.16f, 0.24f}},
    {"Bip001 L UpperArm", "mesh Sleeve", "capsule", KitPart::Primary, {0, -0.13f, 0}, {0.11f, 0.15f, 0.11f}},
    {"Bip001 L Forearm", "mesh Forearm", "capsule", KitPart::Skin, {0, -0.12f, 0}, {0.085f, 0.14f, 0.085f}},
    {"Bip001 L Hand", "mesh Hand", "sphere", KitPart::Skin, {0, -0.05f, 0}, {0.08f, 0.11f, 0.06f}},
    {"Bip001 R UpperArm", "mesh Sleeve", "capsule", KitPart::Primary, {0, -0.13f, 0}, {0.11f, 0.15f, 0.11f}},
    {"Bip001 R Forearm", "mesh Forearm", "capsule", KitPart::Skin, {0, -0.12f, 0}, {0.085f, 0.14f, 0.085f}},
    {"Bip001 R Hand", "mesh Hand", "sphere", KitPart::Skin, {0, -0.05f, 0}, {0.08f, 0.11f, 0.06f}},
    {"Bip001 L Thigh", "mesh Shorts Leg", "cylinder", KitPart::Secondary, {0, -0.08f, 0}, {0.165f, 0.09f, 0.165f}},
    {"Bip001 L Thigh", "mesh Thigh", "capsule", KitPart::Skin, {0, -0.23f, 0}, {0.13f, 0.21f, 0.13f}},
    {"Bip001 L Calf", "mesh Sock", "capsule", KitPart::Secondary, {0, -0.19f, 0}, {0.11f, 0.21f, 0.11f}},
    {"Bip001 L Foot", "mesh Boot", "box", KitPart::None, {0, -0.045f, 0.06f}, {0.1f, 0.07f, 0.25f}},
    {"Bip001 R Thigh", "mesh Shorts Leg", "cylinder", KitPart::Secondary, {0, -0.08f, 0}, {0.165f, 0.09f, 0.165f}},
    {"Bip001 R Thigh", "mesh Thigh", "capsule", KitPart::Skin, {0, -0.23f, 0}, {0.13f, 0.21f, 0.13f}},
    {"Bip001 R Calf", "mesh Sock", "capsule", KitPart::Secondary, {0, -0.19f, 0}, {0.11f, 0.21f, 0.11f}},
    {"Bip001 R Foot", "mesh Boot", "box", KitPart::None, {0, -0.045f, 0.06f}, {0.1f, 0.07f, 0.25f}},
};

const Quat kHeadRest = Quat::euler(0, 0, -90);

void collectParts(const Transform* t, std::vector<MeshRenderer*>& out) {
  if (auto* r = t->gameObject()->getComponent<MeshRenderer>())
    if (t->gameObject()->name.rfind("mesh ", 0) == 0) out.push_back(r);
  for (const Transform* c : t->children()) collectParts(c, out);
}

}  // namespace

const std::vector<std::string_view>& FigureBuilder::boneNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n;
    for (const BoneDef& b : kBones) n.emplace_back(b.name);
    return n;
  }();
  return names;
}

void FigureBuilder::awake() { build(); }

Transform* FigureBuilder::bone(std::string_view name) const {
  if (transform()->gameObject()->name == name) return transform();
  return transform()->findDeep(name);
}

void FigureBuilder::build() {
  if (!transform()->find("Bip001")) {
    World& w = world();
    const float s = std::max(0.05f, height) / 1.8f;
    for (const BoneDef& b : kBones) {
      Transform* parent = b.parent ? transform()->findDeep(b.parent) : transform();
      GameObject* go = w.createObject(b.name, parent);
      go->setLayer(gameObject()->layer());
      go->transform()->setLocalPosition(b.position * s);
      if (std::string_view(b.name) == "Bip001 Head") go->transform()->setLocalRotation(kHeadRest);
    }
    // The head's limbs hang in an upright frame so they look right over its biped rest turn.
    Transform* head = transform()->findDeep("Bip001 Head");
    GameObject* headFrame = w.createObject("mesh Head Frame", head);
    headFrame->setLayer(gameObject()->layer());
    headFrame->transform()->setLocalRotation(Quat::inverse(kHeadRest));
    for (const PartDef& p : kParts) {
      Transform* parent =
          std::string_view(p.bone) == "Bip001 Head" ? headFrame->transform() : transform()->findDeep(p.bone);
      GameObject* go = w.createObject(p.name, parent);
      go->setLayer(gameObject()->layer());
      go->transform()->setLocalPosition(p.position * s);
      go->transform()->setLocalScale(p.scale * s);
      auto* r = go->addComponent<MeshRenderer>();
      // Limbs cover a few pixels each: the coarse primitives keep 25 figures cheap to draw.
      const std::string_view mesh = p.mesh;
      r->sharedMesh = meshes::builtin(mesh == "box" ? std::string("box") : std::string(mesh) + "-low");
      r->kitPart = p.part;
      if (p.part == KitPart::None) r->color = std::string_view(p.mesh) == "box" ? kBoots : kHair;
    }
    if (shadow) {
      GameObject* go = w.createObject("Blob Shadow", transform());
      go->setLayer(gameObject()->layer());
      go->addComponent<BlobShadow>()->radius = 0.42f * s;
    }
  }
  applyMaterials();
}

void FigureBuilder::applyMaterials() {
  if (material) {
    suit_ = material;
  } else if (!suit_) {
    suit_ = std::make_shared<Material>("Figure");
    suit_->setColor("_Primary", primary);
    suit_->setColor("_Secondary", secondary);
    suit_->setColor("_Skin", skin);
  }
  skin_ = skinMaterial ? skinMaterial : suit_;
  std::vector<MeshRenderer*> list;
  parts(list);
  for (MeshRenderer* r : list) r->sharedMaterial = r->kitPart == KitPart::Skin ? skin_ : suit_;
  // The limbs are drawn together, one draw per material instead of one per limb.
  auto* whole = getComponent<FigureRenderer>();
  if (!whole) whole = gameObject()->addComponent<FigureRenderer>();
  whole->adopt(list);
}

void FigureBuilder::recolor(Color primaryColor, Color secondaryColor, Color skinColor) {
  primary = primaryColor;
  secondary = secondaryColor;
  skin = skinColor;
  if (!suit_) applyMaterials();
  suit_->setColor("_Primary", primary);
  suit_->setColor("_Secondary", secondary);
  skin_->setColor("_Skin", skin);
  if (skin_ != suit_) suit_->setColor("_Skin", skin);
}

void FigureBuilder::parts(std::vector<MeshRenderer*>& out) const {
  out.clear();
  collectParts(transform(), out);
}

}  // namespace art
