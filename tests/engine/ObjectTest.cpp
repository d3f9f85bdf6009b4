#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/TestTypes.h"

using namespace pitch;

namespace {
struct Holder : Component {
  int n = 0;
  std::string label;
  Ref<GameObject> other;
  Ref<Transform> place;
  Ref<Holder> peer;
  std::vector<Ref<GameObject>> list;
  int privateState = 0;  // not registered: copies start from the default
};
}  // namespace

static void registerHolder() {
  testsupport::registerOnce<Holder>("Holder", [](auto& t) {
    t.field("n", &Holder::n);
    t.field("label", &Holder::label);
    t.field("other", &Holder::other);
    t.field("place", &Holder::place);
    t.field("peer", &Holder::peer);
    t.field("list", &Holder::list);
  });
}

TEST(Objects, HierarchyLookupsAndParenting) {
  registerHolder();
  World w;
  GameObject* root = w.createObject("Root");
  GameObject* a = w.createObject("A", root->transform());
  GameObject* b = w.createObject("B", a->transform());
  b->tag = "Ball";
  EXPECT_EQ(root->transform()->find("A/B"), b->transform());
  EXPECT_EQ(root->transform()->find("B"), nullptr);
  EXPECT_EQ(root->transform()->findDeep("B"), b->transform());
  EXPECT_EQ(w.find("B"), b);
  EXPECT_EQ(w.find("Root/A/B"), b);
  EXPECT_EQ(w.find("/Root/A"), a);
  EXPECT_EQ(w.findWithTag("Ball"), b);
  a->setActive(false);
  EXPECT_FALSE(b->activeInHierarchy());
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(w.find("B"), nullptr);  // only active objects are found
  EXPECT_EQ(w.findWithTag("Ball"), nullptr);
  a->setActive(true);

  a->transform()->setPosition({5, 0, 0});
  b->transform()->setLocalPosition({1, 0, 0});
  b->transform()->setParent(nullptr, true);  // keeps its world placement
  EXPECT_EQ(b->transform()->position(), Vec3(6, 0, 0));
  b->transform()->setParent(a->transform(), false);  // keeps its local values
  EXPECT_EQ(b->transform()->localPosition(), Vec3(6, 0, 0));
  EXPECT_EQ(b->transform()->position(), Vec3(11, 0, 0));
  root->transform()->setParent(b->transform());  // a cycle is refused
  EXPECT_EQ(root->transform()->parent(), nullptr);
}

TEST(Objects, TransformOperations) {
  registerHolder();
  World w;
  Transform* t = w.createObject("t")->transform();
  t->lookAt(Vec3{0, 0, -5});
  EXPECT_EQ(t->forward(), Vec3(0, 0, -1));
  t->setRotation(Quat::identity());
  t->rotate({0, 90, 0});
  EXPECT_EQ(t->forward(), Vec3(1, 0, 0));
  t->translate({0, 0, 2});  // in its own space: along its forward
  EXPECT_EQ(t->position(), Vec3(2, 0, 0));
  t->translate({0, 0, 2}, Space::World);
  EXPECT_EQ(t->position(), Vec3(2, 0, 2));
  t->rotateAround({0, 0, 0}, Vec3::up(), 90);
  EXPECT_EQ(t->position(), Vec3(2, 0, -2));
  EXPECT_EQ(t->forward(), Vec3(0, 0, -1));
}

TEST(Objects, FindingComponents) {
  registerHolder();
  World w;
  GameObject* root = w.createObject("Root");
  GameObject* child = w.createObject("Child", root->transform());
  Holder* h = child->addComponent<Holder>();
  EXPECT_EQ(root->getComponentInChildren<Holder>(), h);
  EXPECT_EQ(child->getComponentInParent<Holder>(), h);
  EXPECT_EQ(root->getComponent<Holder>(), nullptr);
  EXPECT_EQ(child->getComponent("Holder"), h);
  EXPECT_EQ(w.findObjectOfType<Holder>(), h);
  child->setActive(false);
  EXPECT_EQ(root->getComponentInChildren<Holder>(), nullptr);
  EXPECT_EQ(root->getComponentInChildren<Holder>(true), h);
}

TEST(Objects, RefsEmptyOnlyAfterTheFrameThatDestroys) {
  registerHolder();
  World w;
  GameObject* go = w.createObject("x");
  Ref<GameObject> ref = go;
  Ref<Holder> comp = go->addComponent<Holder>();
  w.destroy(go);
  EXPECT_TRUE(ref);  // destruction is deferred to the end of the frame
  EXPECT_TRUE(go->markedForDestroy());
  w.frame(1.0 / 60);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  EXPECT_EQ(ref.get(), nullptr);
  // A new object may reuse the slot; old references must not see it.
  GameObject* again = w.createObject("y");
  EXPECT_FALSE(ref);
  EXPECT_NE(Ref<GameObject>(again), ref);
}

TEST(Objects, CopyingATreeRemapsInnerReferencesOnly) {
  registerHolder();
  World w;
  GameObject* outside = w.createObject("Outside");
  GameObject* root = w.createObject("Root");
  GameObject* kid = w.createObject("Kid", root->transform());
  Holder* rh = root->addComponent<Holder>();
  Holder* kh = kid->addComponent<Holder>();
  rh->n = 7;
  rh->label = "seven";
  rh->other = kid;
  rh->place = kid->transform();
  rh->peer = kh;
  rh->list = {Ref<GameObject>(kid), Ref<GameObject>(outside)};
  rh->privateState = 99;
  kh->other = outside;
  kh->setEnabled(false);

  GameObject* copy = w.instantiate(root, Vec3{3, 0, 0}, Quat::identity());
  Holder* ch = copy->getComponent<Holder>();
  GameObject* copyKid = copy->transform()->find("Kid")->gameObject();
  Holder* ckh = copyKid->getComponent<Holder>();
  EXPECT_EQ(ch->n, 7);
  EXPECT_EQ(ch->label, "seven");
  EXPECT_EQ(ch->privateState, 0);
  EXPECT_EQ(ch->other.get(), copyKid);
  EXPECT_EQ(ch->place.get(), copyKid->transform());
  EXPECT_EQ(ch->peer.get(), ckh);
  EXPECT_EQ(ch->list[0].get(), copyKid);
  EXPECT_EQ(ch->list[1].get(), outside);  // outside the tree: unchanged
  EXPECT_EQ(ckh->other.get(), outside);
  EXPECT_FALSE(ckh->enabled());
  EXPECT_EQ(copy->transform()->position(), Vec3(3, 0, 0));
}
