/*
 * Builds a figure of primitive meshes on a bone hierarchy read from content, and keeps its
 * materials. The content becomes a Rig once a run; build creates bones, limbs and shadow from it
 * under the component's object, scaled to the wanted height. applyMaterials then shares out the
 * suit and skin materials and hands the limbs to one FigureRenderer. Limbs are found again by the
 * "mesh " at the start of their object names, so part names in the content must begin with it.
 */
#include "art/FigureBuilder.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "art/ArtData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Run.h"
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

// The figure as assets/art/footballer.json describes it.
struct BoneDef {
  std::string name, parent;  // parent empty: the figure's own object
  Vec3 position;             // at the rig's height
};

struct PartDef {
  std::string bone, name, mesh;
  KitPart part = KitPart::None;
  Color color = Color::white();  // for parts outside the kit
  Vec3 position;                 // from the bone (the head's from its upright frame)
  Vec3 scale;                    // of the primitive (capsule and cylinder: diameter, half height, diameter)
};

struct Rig {
  float height = 1.8f;
  Quat headRest;
  float shadowRadius = 0.42f;
  std::vector<BoneDef> bones;
  std::vector<PartDef> parts;
  // Views into the strings held by bones. Moving a Rig keeps them good, but a copy's views would
  // still point into the original.
  std::vector<std::string_view> names;
};

// Matches the exact spelling, capitals included; anything else returns false and leaves out as it
// was, so a part keeps KitPart::None.
bool kitPartOf(const json& j, KitPart& out) {
  static const std::pair<const char*, KitPart> kParts[] = {{"None", KitPart::None},
                                                           {"Primary", KitPart::Primary},
                                                           {"Secondary", KitPart::Secondary},
                                                           {"Skin", KitPart::Skin}};
  if (!j.is_string()) return false;
  for (const auto& [name, part] : kParts)
    if (j.get<std::string>() == name) {
      out = part;
      return true;
    }
  return false;
}

// Values the content leaves out keep the defaults set here and in Rig. Bones stay in content
// order, which build relies on to find parents.
Rig readRig() {
  Rig r;
  const json& doc = artFile("footballer").doc;
  readFloat(doc, "height", r.height);
  Vec3 rest{0, 0, -90};
  readVec3(doc, "headRest", rest);
  r.headRest = Quat::euler(rest.x, rest.y, rest.z);
  readFloat(doc, "shadowRadius", r.shadowRadius);
  std::map<std::string, Color, std::less<>> colours;
  if (auto c = doc.find("colours"); c != doc.end() && c->is_object())
    for (auto it = c->begin(); it != c->end(); ++it) readColor(it.value(), colours[it.key()]);
  if (auto b = doc.find("bones"); b != doc.end() && b->is_array())
    for (const json& e : *b) {
      BoneDef d;
      // An entry without a text name is dropped alone; the rest of the list still loads.
      if (!e.is_object() || !e.value("name", json()).is_string()) continue;
      d.name = e["name"].get<std::string>();
      if (e.value("parent", json()).is_string()) d.parent = e["parent"].get<std::string>();
      readVec3(e, "at", d.position);
      r.bones.push_back(std::move(d));
    }
  if (auto p = doc.find("parts"); p != doc.end() && p->is_array())
    for (const json& e : *p) {
      PartDef d;
      if (!e.is_object() || !e.value("bone", json()).is_string() || !e.value("name", json()).is_string() ||
          !e.value("mesh", json()).is_string())
        continue;
      d.bone = e["bone"].get<std::string>();
      d.name = e["name"].get<std::string>();
      d.mesh = e["mesh"].get<std::string>();
      if (auto k = e.find("kit"); k != e.end()) kitPartOf(*k, d.part);
      // A part that names no listed colour stays white.
      if (auto c = e.find("colour"); c != e.end() && c->is_string() && colours.count(c->get<std::string>()))
        d.color = colours[c->get<std::string>()];
      readVec3(e, "at", d.position);
      readVec3(e, "scale", d.scale);
      r.parts.push_back(std::move(d));
    }
  // Filled after the last push_back, because growing the vector moves the strings and would leave
  // views of short names dangling.
  for (const BoneDef& b : r.bones) r.names.emplace_back(b.name);
  return r;
}

// The run's rig, read from its content on first use.
struct RunRig {
  std::unique_ptr<const Rig> rig;
};

// The first reading holds for the whole run, and boneNames returns a reference into it.
const Rig& rig() {
  std::unique_ptr<const Rig>& r = pitch::Run::current().get<RunRig>().rig;
  if (!r) r = std::make_unique<const Rig>(readRig());
  return *r;
}

// Walks the tree depth first. The name test keeps out other renderers hung on a bone: "mesh Thigh"
// would count, "Thigh mesh" would not. The head frame has the prefix but no MeshRenderer, so it is
// passed over.
void collectParts(const Transform* t, std::vector<MeshRenderer*>& out) {
  if (auto* r = t->gameObject()->getComponent<MeshRenderer>())
    if (t->gameObject()->name.rfind("mesh ", 0) == 0) out.push_back(r);
  for (const Transform* c : t->children()) collectParts(c, out);
}

}  // namespace

const std::vector<std::string_view>& FigureBuilder::boneNames() { return rig().names; }

void FigureBuilder::awake() { build(); }

// The figure's own object is tried first, so its name gives the root even if a descendant shares
// it.
Transform* FigureBuilder::bone(std::string_view name) const {
  if (transform()->gameObject()->name == name) return transform();
  return transform()->findDeep(name);
}

void FigureBuilder::build() {
  // This child marks a figure as built, so a repeated call adds no second set of limbs. Changing
  // height or shadow after that has no effect here.
  if (!transform()->find("Bip001")) {
    World& w = world();
    const Rig& r = rig();
    // With a rig height of 1.8, a height of 0.9 gives s = 0.5 and a bone at 0.95 sits at 0.475.
    // The floor of 0.05 keeps a zero or negative height from collapsing or flipping the figure.
    const float s = std::max(0.05f, height) / r.height;
    for (const BoneDef& b : r.bones) {
      Transform* parent = b.parent.empty() ? transform() : transform()->findDeep(b.parent);
      // Only bones created so far can be found, so a bone listed before its parent is skipped.
      if (!parent) continue;
      GameObject* go = w.createObject(b.name, parent);
      go->setLayer(gameObject()->layer());
      go->transform()->setLocalPosition(b.position * s);
      if (b.name == "Bip001 Head") go->transform()->setLocalRotation(r.headRest);
    }
    // The head's limbs hang in an upright frame so they look right over its biped rest turn.
    Transform* head = transform()->findDeep("Bip001 Head");
    GameObject* headFrame = head ? w.createObject("mesh Head Frame", head) : nullptr;
    if (headFrame) {
      headFrame->setLayer(gameObject()->layer());
      // The rest turn followed by its inverse cancels out, so offsets of head parts read along the
      // figure's own axes.
      headFrame->transform()->setLocalRotation(Quat::inverse(r.headRest));
    }
    // Parts whose bone does not exist are left out. A mesh of "capsule" asks for "capsule-low",
    // while "box" is asked for as it is.
    for (const PartDef& p : r.parts) {
      Transform* parent = p.bone == "Bip001 Head" && headFrame ? headFrame->transform() : transform()->findDeep(p.bone);
      if (!parent) continue;
      GameObject* go = w.createObject(p.name, parent);
      go->setLayer(gameObject()->layer());
      go->transform()->setLocalPosition(p.position * s);
      go->transform()->setLocalScale(p.scale * s);
      auto* mr = go->addComponent<MeshRenderer>();
      // Limbs cover a few pixels each: the coarse primitives keep 25 figures cheap to draw.
      mr->sharedMesh = meshes::builtin(p.mesh == "box" ? std::string("box") : p.mesh + "-low");
      mr->kitPart = p.part;
      if (p.part == KitPart::None) mr->color = p.color;
    }
    if (shadow) {
      GameObject* go = w.createObject("Blob Shadow", transform());
      go->setLayer(gameObject()->layer());
      go->addComponent<BlobShadow>()->radius = r.shadowRadius * s;
    }
  }
  // Outside the test above, so a figure that came with its bones still gets its materials.
  applyMaterials();
}

// A shared material wins; otherwise the figure makes its own once and keeps it, so later calls do
// not copy changed colour fields into it.
void FigureBuilder::applyMaterials() {
  if (material) {
    suit_ = material;
  } else if (!suit_) {
    suit_ = std::make_shared<Material>("Figure");
    suit_->setColor("_Primary", primary);
    suit_->setColor("_Secondary", secondary);
    suit_->setColor("_Skin", skin);
  }
  // Without a skin material both pointers are the same, which recolor tests for.
  skin_ = skinMaterial ? skinMaterial : suit_;
  std::vector<MeshRenderer*> list;
  parts(list);
  for (MeshRenderer* r : list) r->sharedMaterial = r->kitPart == KitPart::Skin ? skin_ : suit_;
  // The limbs are drawn together, one draw per material instead of one per limb.
  auto* whole = getComponent<FigureRenderer>();
  // An existing renderer is reused, so repeated calls do not stack up several.
  if (!whole) whole = gameObject()->addComponent<FigureRenderer>();
  whole->adopt(list);
}

void FigureBuilder::recolor(Color primaryColor, Color secondaryColor, Color skinColor) {
  primary = primaryColor;
  secondary = secondaryColor;
  skin = skinColor;
  // The fields are set before this because a newly made material takes its colours from them. It
  // also lets recolor work before awake, as suit_ is set afterwards.
  if (!suit_) applyMaterials();
  suit_->setColor("_Primary", primary);
  suit_->setColor("_Secondary", secondary);
  skin_->setColor("_Skin", skin);
  // A separate skin material has just been coloured; the suit's "_Skin" is kept in step with it.
  if (skin_ != suit_) suit_->setColor("_Skin", skin);
}

// Replaces what out held and searches the tree anew on each call, so limbs added or removed since
// are reflected.
void FigureBuilder::parts(std::vector<MeshRenderer*>& out) const {
  out.clear();
  collectParts(transform(), out);
}

}  // namespace art
