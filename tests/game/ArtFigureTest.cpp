/*
 * Builds biped figures in small worlds and checks their bones, resting pose, limb meshes, colours
 * and draw items. Setting an object active with its fields already filled in is what gives a
 * figure its skeleton, and the tests then read bone transforms, limb renderers or a built render
 * frame. Materials fetched by name are shared between figures, so the material library is
 * process-wide state that has to be emptied around each test.
 */
#include <gtest/gtest.h>

#include "art/FigureBuilder.h"
#include "engine/core/World.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/SceneLoader.h"

using namespace pitch;
using art::FigureBuilder;

namespace {

// GoogleTest makes a new fixture object for each test, so each starts with an empty world; the
// material library outlives the fixture and is cleared by hand on both sides.
class ArtFigure : public ::testing::Test {
 protected:
  void SetUp() override { Material::clearLibrary(); }
  void TearDown() override { Material::clearLibrary(); }

  // The world owns the figure, so the returned pointer is good only until its object is destroyed.
  FigureBuilder* figure(const char* name = "player", float height = 1.8f) {
    GameObject* go = w.createObject(name);
    go->setActive(false);  // fields first, as a scene file sets them before waking
    auto* f = go->addComponent<FigureBuilder>();
    f->height = height;
    go->setActive(true);
    return f;
  }
  Vec3 at(FigureBuilder* f, const char* bone) { return f->bone(bone)->position(); }

  World w;
};

// Counts the transform itself as well as everything below it: the comparison adds 1 or 0, then
// each child's subtree adds its own count. A skeleton built twice would show up as 2.
int countNamed(const Transform* t, std::string_view name) {
  int n = t->gameObject()->name == name;
  for (const Transform* c : t->children()) n += countNamed(c, name);
  return n;
}

}  // namespace

TEST_F(ArtFigure, HasEveryBoneOnceInABipedHierarchy) {
  FigureBuilder* f = figure();
  EXPECT_EQ(FigureBuilder::boneNames().size(), 24u);
  for (std::string_view b : FigureBuilder::boneNames()) EXPECT_EQ(countNamed(f->transform(), b), 1) << b;
  // Each pair is a bone and its expected parent. The topmost bone hangs from the figure's own
  // object, whose name is the default given by figure().
  const std::pair<const char*, const char*> parents[] = {{"Bip001", "player"},
                                                         {"Bip001 Pelvis", "Bip001"},
                                                         {"Bip001 Head", "Bip001 Neck"},
                                                         {"Bip001 R Hand", "Bip001 R Forearm"},
                                                         {"Bip001 L Clavicle", "Bip001 Neck"},
                                                         {"Bip001 L Thigh", "Bip001 Pelvis"},
                                                         {"RightToeBase", "Bip001 R Toe0"},
                                                         {"LeftToeBase", "Bip001 L Toe0"}};
  for (auto [bone, parent] : parents) EXPECT_EQ(f->bone(bone)->parent()->gameObject()->name, parent) << bone;
  EXPECT_NE(f->transform()->find("Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 Head"), nullptr)
      << "paths a prefab override would use";
}

TEST_F(ArtFigure, RestsArmsDownWithTheHeadUprightAndScalesWithHeight) {
  for (float height : {1.8f, 2.0f}) {
    SCOPED_TRACE(height);
    FigureBuilder* f = figure("player", height);
    // Distances below are written for a 1.8 figure and multiplied by this. At height 2.0 the
    // factor is about 1.111, so the head bone is expected near 1.55 * 1.111 = 1.722.
    const float s = height / 1.8f;
    EXPECT_LT(at(f, "Bip001 L Hand").y, at(f, "Bip001 L UpperArm").y - 0.4f * s) << "arms hang down";
    EXPECT_LT(at(f, "Bip001 L Hand").x, 0) << "left is -x";
    EXPECT_GT(at(f, "Bip001 R Hand").x, 0);
    EXPECT_NEAR(at(f, "RightToeBase").y, 0.03f * s, 1e-4f);
    EXPECT_GT(at(f, "RightToeBase").z, at(f, "Bip001 R Foot").z) << "toes point forward";
    EXPECT_NEAR(at(f, "Bip001 Head").y, 1.55f * s, 1e-4f);
    EXPECT_NEAR(f->bone("Bip001 Head")->eulerAngles().z, 270, 1e-3f) << "the biped head rest";
    // The whole figure stands from the ground to its height.
    RenderFrame frame;
    // Starts as an empty box one unit above the figure's origin. That point lies between the
    // ground and the top of either height, so the seed itself cannot move the lowest or highest y
    // checked below.
    Bounds all{f->transform()->position() + Vec3(0, 1, 0), {}};
    std::vector<MeshRenderer*> parts;
    f->parts(parts);
    EXPECT_EQ(parts.size(), 20u);
    for (MeshRenderer* p : parts) {
      const Bounds b = p->bounds();
      all.encapsulate(b.min());
      all.encapsulate(b.max());
    }
    EXPECT_NEAR(all.min().y, 0, 0.01f * s);
    EXPECT_NEAR(all.max().y, height, 0.03f * s);
    // The next pass makes another object named "player", so this one is removed and a frame run
    // first.
    w.destroy(f->gameObject());
    w.frame(0.02);
  }
}

TEST_F(ArtFigure, LimbsFollowTheirBones) {
  FigureBuilder* f = figure();
  Transform* boot = f->bone("Bip001 L Foot")->find("mesh Boot");
  ASSERT_NE(boot, nullptr);
  const Vec3 before = boot->position();
  // Turning -90 degrees about x takes a leg pointing down -y to +z. The boot sits several bones
  // below the thigh, so it moves up and forward only if the whole chain passes the rotation on.
  f->bone("Bip001 L Thigh")->setLocalRotation(Quat::euler(-90, 0, 0));  // kick the leg up in front
  const Vec3 after = boot->position();
  EXPECT_GT(after.y, before.y + 0.5f);
  EXPECT_GT(after.z, before.z + 0.5f);
}

TEST_F(ArtFigure, KitColoursComeFromTheFiguresOrASharedMaterial) {
  FigureBuilder* own = figure("own");
  own->recolor(Color::red(), Color::blue(), Color(0.5f, 0.4f, 0.3f));
  EXPECT_TRUE(own->suitMaterial()->getColor("_Primary") == Color::red());
  EXPECT_TRUE(own->suitMaterial()->getColor("_Secondary") == Color::blue());

  const MaterialPtr team = Material::named("Batters");
  team->setColor("_Primary", Color::green());
  GameObject* go = w.createObject("a");
  go->setActive(false);
  go->addComponent<FigureBuilder>()->material = team;
  go->setActive(true);
  GameObject* go2 = w.createObject("b");
  go2->setActive(false);
  go2->addComponent<FigureBuilder>()->material = team;
  go2->setActive(true);
  // Only "a" is recoloured, yet "b" must turn yellow too, because both hold the same material. The
  // green set on it earlier is replaced.
  go->getComponent<FigureBuilder>()->recolor(Color::yellow(), Color::black(), Color::white());

  auto* cam = w.createObject("cam")->addComponent<Camera>();
  cam->transform()->setPosition({0, 1, -5});
  RenderFrame frame;
  buildRenderFrame(w, frame);
  // Each figure is one item whose vertices carry the kit colours of its limbs.
  int figures = 0;
  for (const DrawItem& it : frame.items) {
    if (!dynamic_cast<const FigureRenderer*>(it.source)) continue;
    ++figures;
    const std::string& owner = it.source->gameObject()->name;
    const uint32_t shirt = DrawList2D::pack(owner == "own" ? Color::red() : Color::yellow());
    // The colour belonging to the other material; finding it in this figure's vertices would mean
    // colours had leaked between figures.
    const uint32_t other = DrawList2D::pack(owner == "own" ? Color::yellow() : Color::red());
    int shirtVertices = 0, otherVertices = 0;
    // Walks indices rather than vertices, so a vertex shared by several triangles is counted more
    // than once. Only zero or non-zero matters here.
    for (uint32_t k = it.firstIndex; k < it.firstIndex + it.indexCount; ++k) {
      const uint32_t rgba = frame.vertices[frame.indices[k]].rgba;
      shirtVertices += rgba == shirt;
      otherVertices += rgba == other;
    }
    EXPECT_GT(shirtVertices, 0) << owner;
    EXPECT_EQ(otherVertices, 0) << owner;
  }
  EXPECT_EQ(figures, 3);
}

TEST_F(ArtFigure, AFigureIsOneDrawPerMaterialOfTheLimbsItShows) {
  struct Case {
    const char* name;
    bool ownSkin;    // a separate skin material
    bool hideAHand;  // one limb renderer disabled
    int items;
  };
  for (const Case& c : {Case{"one material", false, false, 1}, Case{"suit and skin", true, false, 2},
                        Case{"a hand hidden", false, true, 1}}) {
    SCOPED_TRACE(c.name);
    // A world for each case keeps the figures and cameras of earlier cases out of this frame.
    World local;
    GameObject* go = local.createObject("fig");
    go->setActive(false);
    auto* f = go->addComponent<FigureBuilder>();
    if (c.ownSkin) f->skinMaterial = Material::named("Skin");
    go->setActive(true);
    std::vector<MeshRenderer*> limbs;
    f->parts(limbs);
    // Ends up as the last limb with this name, which is enough since the case hides a single
    // renderer.
    MeshRenderer* hand = nullptr;
    for (MeshRenderer* r : limbs)
      if (r->gameObject()->name == "mesh Hand") hand = r;
    ASSERT_NE(hand, nullptr);
    // Summed while every limb is still enabled, so the hidden hand's triangles can be subtracted
    // from it later.
    int all = 0;
    for (MeshRenderer* r : limbs) all += r->sharedMesh->triangleCount();
    if (c.hideAHand) hand->setEnabled(false);
    auto* cam = local.createObject("cam")->addComponent<Camera>();
    cam->transform()->setPosition({0, 1, -5});
    RenderFrame frame;
    buildRenderFrame(local, frame);
    int items = 0, triangles = 0;
    for (const DrawItem& it : frame.items) {
      // Keeps only the items drawn for this figure as a whole; their indices come three to a
      // triangle.
      if (it.source != go->getComponent<FigureRenderer>()) continue;
      ++items;
      triangles += static_cast<int>(it.indexCount / 3);
    }
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(triangles, all - (c.hideAHand ? hand->sharedMesh->triangleCount() : 0));
    // The limbs' own renderers draw nothing of their own.
    for (const DrawItem& it : frame.items) EXPECT_EQ(dynamic_cast<const MeshRenderer*>(it.source), nullptr);
  }
}

TEST_F(ArtFigure, ACopiedFigureKeepsItsBonesAndTakesItsOwnMaterial) {
  FigureBuilder* original = figure("original");
  GameObject* copy = w.instantiate(original->gameObject());
  EXPECT_EQ(countNamed(copy->transform(), "Bip001 Head"), 1) << "not built twice";
  auto* fc = copy->getComponent<FigureBuilder>();
  EXPECT_NE(fc->suitMaterial(), original->suitMaterial());
  fc->recolor(Color::green(), Color::green(), Color::green());
  EXPECT_FALSE(original->suitMaterial()->getColor("_Primary") == Color::green());
  std::vector<MeshRenderer*> parts;
  fc->parts(parts);
  // A limb still pointing at the original's material would match neither of the copy's two and
  // fail here.
  for (MeshRenderer* p : parts)
    EXPECT_TRUE(p->sharedMaterial == fc->suitMaterial() || p->sharedMaterial == fc->skinMaterialInUse());
}

TEST_F(ArtFigure, OneLineInASceneGivesAFigure) {
  // The prefab folder need not exist, since the inline scene names no prefab.
  SceneLoader loader("/nonexistent");
  LoadResult r = loader.buildScene(w, R"({"objects": [
      { "name": "Player 7", "tag": "PlayerTeam1", "position": [3, 0, 4],
        "components": [ { "type": "FigureBuilder", "primary": "#ffff00", "height": 1.9 } ] } ]})",
                                   "inline");
  ASSERT_TRUE(r.ok()) << r.error;
  // The load hands back staged roots; they are adopted into the world before being looked up by
  // name.
  w.adoptStaged(r.roots);
  GameObject* p = w.find("Player 7");
  ASSERT_NE(p, nullptr);
  auto* f = p->getComponent<FigureBuilder>();
  EXPECT_TRUE(f->suitMaterial()->getColor("_Primary") == Color(1, 1, 0));
  Transform* hand = p->transform()->findDeep("RightToeBase");
  ASSERT_NE(hand, nullptr);
  // The toe's sideways offset scales with height and adds to the object's x: 3 + 0.10 * 1.9 / 1.8
  // is about 3.1056, so this checks that both position and height were read from the scene.
  EXPECT_NEAR(hand->position().x, 3 + 0.10f * 1.9f / 1.8f, 1e-4f);
}
