// The kit's object lifetime helpers: removal at once with its warning, removal after a delay
// and what cancels it, copies with the pool switched off, and the effects that remove
// themselves.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "kit/PoolMaster.h"
#include "kit/QuarnelBehaviour.h"
#include "kit/VFX.h"
#include "tests/support/TestTypes.h"

namespace {

using kit::PoolMaster;
using pitch::GameObject;

// Notes the "BeforeDestroy" it hears, and whether its object was still whole then.
class Warned : public pitch::Component {
 public:
  // Static, so the entries outlast the components that wrote them. SetUp clears the list, since it
  // would otherwise carry one test's entries into the next.
  static inline std::vector<std::string> heard;
  // The suffix appears only if the component is already marked when the handler runs. The tests
  // expect bare names, which proves the warning comes before the marking.
  void BeforeDestroy() { heard.push_back(gameObject()->name + (markedForDestroy() ? " (gone)" : "")); }
};

class KitLifetime : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so no object passes from one test to another through
  // this world.
  pitch::World w;
  void SetUp() override {
    pitch::resetProcessState();
    pitch::log::setEcho(false);
    // The handler is registered under its string name. The tests never call BeforeDestroy
    // themselves, so an entry in the list means the kit reached it through that name.
    testsupport::registerOnce<Warned>(
        "LifetimeWarned", [](pitch::TypeBuilder<Warned>& t) { t.handler("BeforeDestroy", &Warned::BeforeDestroy); });
    Warned::heard.clear();
  }
  // Steps `seconds` of game time in frames of a tenth of a second.
  void run(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame count, so a product that lands just
    // under a whole number does not lose a frame. For example, run(1.5) gives 15.5, cut to 15
    // frames.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) w.frame(0.1);
  }
  // A Ref reads null once its object is gone. A raw pointer would still look valid, so tests keep
  // a Ref for each object they expect to lose.
  bool alive(const pitch::Ref<GameObject>& go) const { return go.get() != nullptr; }
};

TEST_F(KitLifetime, RemovalWarnsEveryHandlerFirstAndLeavesAssetsAlone) {
  GameObject* go = w.createObject("Crate");
  go->addComponent<Warned>();
  go->addComponent<Warned>();
  go->addComponent<kit::Pooler>();  // a component without the handler ignores it
  GameObject* other = w.createObject("Other");
  other->addComponent<Warned>();
  pitch::Ref<GameObject> ref = go;
  PoolMaster::Destroy(go);
  // Checked before any frame runs: the warnings are delivered inside the Destroy call, one for
  // each of the two Warned components. The object's removal is looked for only after the next
  // frame.
  EXPECT_EQ(Warned::heard, (std::vector<std::string>{"Crate", "Crate"}));
  w.frame(0.1);
  EXPECT_FALSE(alive(ref));
  EXPECT_NE(w.find("Other"), nullptr);

  // A component alone: its object hears the warning and stays.
  Warned* part = other->getComponent<Warned>();
  // Passing a component removes just that component, but the warning still goes through its
  // object, so the part itself is heard as "Other".
  PoolMaster::Destroy(part);
  w.frame(0.1);
  EXPECT_EQ(Warned::heard.back(), "Other");
  EXPECT_EQ(other->getComponent<Warned>(), nullptr);
  PoolMaster::Destroy(nullptr);  // logged, nothing removed
  EXPECT_TRUE(pitch::log::contains("PoolMaster.Destroy"));
}

TEST_F(KitLifetime, ATimedRemovalCountsGameTimeAndDeactivationAbandonsIt) {
  struct Case {
    const char* what;
    float time;
    bool deactivateAtOne;
    bool removed;  // by 3.5 seconds
  };
  // Times of zero and below take the immediate path. Deactivating is tried only with a delay of
  // two seconds, so the object is certain to exist still when it is switched off.
  const Case cases[] = {
      {"two seconds", 2, false, true},
      {"deactivated after one second", 2, true, false},
      {"at once", 0, false, true},
      {"below zero: at once", -1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = w.createObject("Timed");
    pitch::Ref<GameObject> ref = go;
    PoolMaster::Destroy(go, c.time);
    run(1);
    // One second in, the two rows with a delay of 2 must still be alive because 2 > 1. The rows
    // with 0 and -1 have neither a longer delay nor a reason to survive, so they must be gone.
    EXPECT_EQ(alive(ref), c.time > 1 || !c.removed);
    if (c.deactivateAtOne) go->setActive(false);
    // This brings the total to 2.5 seconds, so the two-second deadline passes while the
    // deactivated object is still inactive.
    run(1.5);
    if (c.deactivateAtOne) go->setActive(true);  // reactivated: the removal does not come back
    run(1);
    EXPECT_EQ(!alive(ref), c.removed);
    // Clears the survivor of the deactivated row, so the next row does not start beside a leftover
    // object of the same name.
    if (alive(ref)) w.destroy(go);
    w.frame(0.1);
  }
}

TEST_F(KitLifetime, ADelayedRemovalOutlivesWhoAskedAndTakesAComponentOfAnInactiveObject) {
  GameObject* asker = w.createObject("Asker");
  GameObject* target = w.createObject("Target");
  pitch::Ref<GameObject> targetRef = target;
  Warned* part = target->addComponent<Warned>();
  pitch::Ref<Warned> partRef = part;
  PoolMaster::Destroy(target, 3);
  // The two requests react differently to the deactivation below: the component's removal carries
  // on, while the object's own is dropped.
  PoolMaster::Destroy(part, 1);
  target->setActive(false);
  w.destroy(asker);
  // Long enough for the component's one second, counted entirely while its object is inactive
  // apart from the request itself.
  run(1.5);
  EXPECT_FALSE(partRef.get()) << "a component goes whether its object is active or not";
  EXPECT_TRUE(alive(targetRef)) << "while its inactive object's own removal is abandoned";
  EXPECT_NE(w.find("Poolmaster"), nullptr) << "the runner of delayed removals";
}

TEST_F(KitLifetime, WithThePoolOffEveryRequestIsANewCopyAndEveryRemovalDestroys) {
  // Everything below depends on pooling being off, so the test stops here if it is on.
  ASSERT_FALSE(PoolMaster::poolingActive);
  GameObject* tpl = w.createObject("Spark");
  auto* pooler = tpl->addComponent<kit::Pooler>();
  // A set, so an object handed out twice would be counted once and the size would fall below ten.
  // All copies stay alive during the loop, so equal addresses can only mean the same object.
  std::set<GameObject*> copies;
  std::vector<pitch::Ref<GameObject>> refs;
  for (int i = 0; i < 10; ++i) {
    GameObject* c = PoolMaster::GetOne(tpl, {static_cast<float>(i), 0, 0});
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->transform()->position().x, static_cast<float>(i));
    copies.insert(c);
    refs.emplace_back(c);
  }
  EXPECT_EQ(copies.size(), 10u);
  EXPECT_EQ(PoolMaster::poolOf(pooler), nullptr) << "nothing was pooled";
  // Asking with a component returns the matching component on the new copy, not the copy's
  // GameObject.
  kit::Pooler* asComponent = PoolMaster::GetOne(pooler, {0, 5, 0});
  ASSERT_NE(asComponent, nullptr);
  EXPECT_NE(asComponent, pooler);
  EXPECT_EQ(asComponent->transform()->position().y, 5);
  // With pooling off, giving a copy back through its pooler ends in real destruction, which the
  // Refs show after one frame.
  for (GameObject* c : copies) pooler->Destroy(c);
  w.frame(0.1);
  for (const auto& r : refs) EXPECT_FALSE(alive(r));
}

TEST_F(KitLifetime, EffectsRemoveThemselves) {
  // A particle effect lives as long as its particles.
  GameObject* tpl = w.createObject("Puff");
  // The template is inactive while it is set up, so its own countdown on enable does not start and
  // it can outlive its copies.
  tpl->setActive(false);
  const pitch::Ref<GameObject> tplRef = tpl;
  auto* ps = tpl->addComponent<pitch::ParticleSystem>();
  ps->startLifetime = 0.5f;
  ps->loop = false;
  ps->playOnAwake = false;
  tpl->addComponent<kit::ParticleVFX>()->beginCountdownOnEnable = true;
  // Play returns an active copy even though the template is inactive, and starts its particles
  // even though playOnAwake is off.
  pitch::Ref<GameObject> puff = kit::VFX::Play(tpl, {1, 2, 3});
  ASSERT_TRUE(alive(puff));
  EXPECT_TRUE(puff->activeSelf());
  // Nobody set this field: it comes from the particle system, whose lifetime is 0.5 seconds and
  // which does not loop.
  EXPECT_FLOAT_EQ(puff->getComponent<kit::ParticleVFX>()->destroyAfterTime, 0.5f);
  EXPECT_TRUE(puff->getComponent<pitch::ParticleSystem>()->isPlaying());
  EXPECT_EQ(kit::VFX::Play(nullptr, {}), nullptr);

  GameObject* timed = w.createObject("Timed");
  // The time must be set before the component is enabled, so the object is activated only after
  // the assignment.
  timed->setActive(false);
  timed->addComponent<kit::DestroyAfterTime>()->time = 1.2f;
  timed->setActive(true);
  pitch::Ref<GameObject> timedRef = timed;
  // At 0.8 seconds the puff's 0.5 has passed but the timer's 1.2 has not. The next 0.6 brings the
  // total to 1.4, past both.
  run(0.8);
  EXPECT_FALSE(alive(puff));
  EXPECT_TRUE(alive(timedRef));
  run(0.6);
  EXPECT_FALSE(alive(timedRef));
  EXPECT_TRUE(alive(tplRef)) << "the template stays";
}

TEST_F(KitLifetime, AnEffectWhoseHolderIsSwitchedOffFinishesInPlace) {
  GameObject* holder = w.createObject("Player");
  holder->addComponent<kit::QuarnelBehaviour>();
  holder->transform()->setPosition({5, 0, 0});
  GameObject* dust = w.createObject("Dust");
  // With false the dust keeps its local position and so moves to the holder's x of 5. The later
  // position check relies on this to show that detaching keeps the place in the world.
  dust->transform()->setParent(holder->transform(), false);
  auto* fx = dust->addComponent<kit::VFX>();
  fx->destroyAfterTime = 1;
  pitch::Ref<GameObject> ref = dust;
  w.frame(0.1);
  holder->setActive(false);
  w.frame(0.1);
  ASSERT_TRUE(alive(ref));
  // The effect leaves its parent when the holder goes inactive. Had it remained a child, it would
  // be inactive in the hierarchy as well.
  EXPECT_EQ(dust->transform()->parent(), nullptr);
  EXPECT_TRUE(dust->activeInHierarchy());
  EXPECT_FLOAT_EQ(dust->transform()->position().x, 5);
  // Longer than the whole one-second life, so the effect must be gone however much of it had run
  // before the holder was switched off.
  run(1.3);
  EXPECT_FALSE(alive(ref));
}

TEST_F(KitLifetime, SuicideOnStartActsAtItsMoment) {
  using T = kit::SuicideOnStart::Timing;
  using A = kit::SuicideOnStart::Action;
  struct Case {
    T timing;
    A action;
    // The hidden flag is compared only for objects that survive, so it has no effect in the
    // Destroy rows.
    bool gone, hidden;  // after a frame
  };
  const Case cases[] = {
      {T::OnCreate, A::Destroy, true, false},
      {T::OnStart, A::Disable, false, true},
      {T::EveryFrame, A::Destroy, true, false},
      {T::OnEnable, A::Disable, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.timing));
    GameObject* go = w.createObject("Brief");
    // Timing and action have to be in place before the object first becomes active, or the
    // creation and enable moments would pass with the default values.
    go->setActive(false);
    auto* s = go->addComponent<kit::SuicideOnStart>();
    s->timing = c.timing;
    s->action = c.action;
    pitch::Ref<GameObject> ref = go;
    go->setActive(true);
    w.frame(0.1);
    EXPECT_EQ(!alive(ref), c.gone);
    if (alive(ref)) {
      EXPECT_EQ(!go->activeSelf(), c.hidden);
      w.destroy(go);
    }
    w.frame(0.1);
  }
}

}  // namespace
