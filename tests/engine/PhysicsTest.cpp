// Bodies under the physics server: gravity, bounce and rest, force modes, the body parameters,
// teleports, determinism and the steady-state allocation budget.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "tests/support/CountingAllocator.h"

using namespace pitch;

namespace {

// The tests use this value both as the fixed step and as the length of a frame, so one frame is
// one physics step and 50 steps make a second.
constexpr float kDt = 0.02f;

struct Scene {
  World w;
  PhysicsWorld physics;
  Scene() {
    w.clock().fixedDeltaTime = kDt;
    w.addSystem(&physics);
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) w.frame(kDt);
  }
  GameObject* box(const char* name, Vec3 pos, Vec3 size) {
    GameObject* go = w.createObject(name);
    go->transform()->setPosition(pos);
    go->addComponent<BoxCollider>()->setSize(size);
    return go;
  }
  Rigidbody* ball(const char* name, Vec3 pos, float radius = 0.5f) {
    GameObject* go = w.createObject(name);
    go->transform()->setPosition(pos);
    go->addComponent<SphereCollider>()->setRadius(radius);
    return go->addComponent<Rigidbody>();
  }
};

// Both fields grow together, so impactSpeeds[i] belongs to the contact counted as number i + 1. A
// ball falling at -7 onto a still ground is recorded as +7.
struct ContactCounter : Component {
  int enters = 0;
  std::vector<float> impactSpeeds;
  void onCollisionEnter(const Collision& c) override {
    ++enters;
    impactSpeeds.push_back(c.relativeVelocity.y);  // the ground's velocity minus the ball's
  }
};

}  // namespace

TEST(Physics, DroppedBallBouncesByItsBouncinessAndSettles) {
  struct Case {
    float bounciness;
    bool rebounds;
  };
  for (const Case& c : {Case{0.6f, true}, Case{0.0f, false}}) {
    SCOPED_TRACE(c.bounciness);
    Scene s;
    s.box("Ground", {0, -0.5f, 0}, {20, 1, 20})->getComponent<BoxCollider>()->setBounciness(c.bounciness);
    Rigidbody* ball = s.ball("Ball", {0, 3, 0});
    ball->getComponent<SphereCollider>()->setBounciness(c.bounciness);
    auto* counter = ball->gameObject()->addComponent<ContactCounter>();

    float apexAfterTouch = 0;
    for (int i = 0; i < 400; ++i) {
      s.step();
      if (counter->enters > 0) apexAfterTouch = std::max(apexAfterTouch, ball->position().y);
    }
    ASSERT_GE(counter->enters, 1);
    // Impact at 7 units/s; a bounciness of 0.6 returns 4.2, rising 0.9 above the resting height.
    EXPECT_NEAR(counter->impactSpeeds[0], 7.0f, 0.2f);
    if (c.rebounds) {
      // Every bounce is reported, each slower than the one before.
      ASSERT_GE(counter->impactSpeeds.size(), 2u);
      EXPECT_GT(counter->impactSpeeds[1], 2.0f);
      EXPECT_LT(counter->impactSpeeds[1], counter->impactSpeeds[0]);
      EXPECT_GT(apexAfterTouch, 1.1f);
      EXPECT_LT(apexAfterTouch, 1.7f);
      EXPECT_GE(counter->enters, 2);
    } else {
      EXPECT_LT(apexAfterTouch, 0.55f);
      EXPECT_EQ(counter->enters, 1);
    }
    EXPECT_NEAR(ball->position().y, 0.5f, 0.03f);
    EXPECT_LT(ball->velocity().magnitude(), 0.05f);
    EXPECT_TRUE(ball->isSleeping());
  }
}

TEST(Physics, ForceModesChangeVelocityByTheTextbookAmountOverOneStep) {
  // Sphere of mass 2 and radius 0.5: inertia 0.4 * m * r^2 = 0.2.
  enum Kind { Linear, Angular, AtPosition };
  struct Case {
    const char* name;
    Kind kind;
    ForceMode mode;
    Vec3 input;
    Vec3 dv, dw;
  };
  const Case cases[] = {
      {"force", Linear, ForceMode::Force, {10, 0, 0}, {0.1f, 0, 0}, {}},
      {"acceleration", Linear, ForceMode::Acceleration, {10, 0, 0}, {0.2f, 0, 0}, {}},
      {"impulse", Linear, ForceMode::Impulse, {10, 0, 0}, {5, 0, 0}, {}},
      {"velocity change", Linear, ForceMode::VelocityChange, {10, 0, 0}, {10, 0, 0}, {}},
      {"torque", Angular, ForceMode::Force, {0, 2, 0}, {}, {0, 0.2f, 0}},
      {"angular acceleration", Angular, ForceMode::Acceleration, {0, 3, 0}, {}, {0, 0.06f, 0}},
      {"angular impulse", Angular, ForceMode::Impulse, {0, 0.2f, 0}, {}, {0, 1, 0}},
      {"angular velocity change", Angular, ForceMode::VelocityChange, {0, 3, 0}, {}, {0, 3, 0}},
      // One unit right of the centre, pushing forward: r x J = (0, -1, 0).
      {"impulse at position", AtPosition, ForceMode::Impulse, {0, 0, 1}, {0, 0, 0.5f}, {0, -5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    Rigidbody* rb = s.ball("Body", {1, 2, 3});
    rb->setMass(2);
    rb->setUseGravity(false);
    rb->setAngularDrag(0);
    s.step();
    const Vec3 v0 = rb->velocity(), w0 = rb->angularVelocity();
    if (c.kind == Linear) rb->addForce(c.input, c.mode);
    if (c.kind == Angular) rb->addTorque(c.input, c.mode);
    if (c.kind == AtPosition) rb->addForceAtPosition(c.input, rb->position() + Vec3{1, 0, 0}, c.mode);
    EXPECT_EQ(rb->velocity(), v0) << "forces wait for the step";
    s.step();
    const Vec3 dv = rb->velocity() - v0, dw = rb->angularVelocity() - w0;
    EXPECT_NEAR(dv.x, c.dv.x, 1e-4f);
    EXPECT_NEAR(dv.y, c.dv.y, 1e-4f);
    EXPECT_NEAR(dv.z, c.dv.z, 1e-4f);
    EXPECT_NEAR(dw.x, c.dw.x, 1e-4f);
    EXPECT_NEAR(dw.y, c.dw.y, 1e-4f);
    EXPECT_NEAR(dw.z, c.dw.z, 1e-4f);
  }
}

TEST(Physics, BodyParametersDecideWhetherItFalls) {
  struct Case {
    const char* name;
    std::function<void(Rigidbody&)> setup;
    bool falls;
  };
  const Case cases[] = {
      {"default", [](Rigidbody&) {}, true},
      {"drag slows but does not stop", [](Rigidbody& rb) { rb.setDrag(0.5f); }, true},
      {"no gravity", [](Rigidbody& rb) { rb.setUseGravity(false); }, false},
      {"frozen height", [](Rigidbody& rb) { rb.setConstraints(RigidbodyConstraints::FreezePositionY); }, false},
      {"kinematic", [](Rigidbody& rb) { rb.setKinematic(true); }, false},
      {"constant force against gravity",
       [](Rigidbody& rb) {
         rb.setMass(3);
         rb.gameObject()->addComponent<ConstantForce>()->force = {0, 3 * 9.81f, 0};
       },
       false},
      {"relative force turned against gravity",
       [](Rigidbody& rb) {
         rb.transform()->setRotation(Quat::euler(0, 0, 180));
         rb.gameObject()->addComponent<ConstantForce>()->relativeForce = {0, -9.81f, 0};
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    Rigidbody* rb = s.ball("Body", {0, 10, 0});
    c.setup(*rb);
    s.step(25);
    // Half a second of free fall drops 1.2 units; semi-implicit steps make it 1.275.
    const float drop = 10 - rb->position().y;
    if (c.falls) {
      EXPECT_GT(drop, 1.0f);
      EXPECT_LT(drop, 1.3f);
    } else {
      EXPECT_NEAR(drop, 0, 1e-3f);
    }
  }
}

TEST(Physics, SettingsEditedInFlightTakeEffectAtTheNextStep) {
  // The server looks only at bodies that were edited, pushed or moved: an edit of a body that has
  // been flying untouched for a while must still reach it.
  struct Case {
    const char* name;
    std::function<void(Rigidbody&)> edit;
    std::function<void(Rigidbody&, Vec3 at, Vec3 v)> check;  // the pose and velocity at the edit
  };
  const Case cases[] = {
      {"made kinematic", [](Rigidbody& rb) { rb.setKinematic(true); },
       [](Rigidbody& rb, Vec3 at, Vec3) { EXPECT_LT(Vec3::distance(rb.position(), at), 1e-4f); }},
      {"gravity off", [](Rigidbody& rb) { rb.setUseGravity(false); },
       [](Rigidbody& rb, Vec3, Vec3 v) { EXPECT_NEAR(rb.velocity().y, v.y, 1e-4f); }},
      // Gravity no longer pulls along a frozen axis.
      {"height frozen", [](Rigidbody& rb) { rb.setConstraints(RigidbodyConstraints::FreezePositionY); },
       [](Rigidbody& rb, Vec3, Vec3 v) { EXPECT_NEAR(rb.velocity().y, v.y, 1e-4f); }},
      // Each step divides the velocity by 1 + 5 * 0.02 = 1.1.
      {"drag", [](Rigidbody& rb) { rb.setDrag(5); },
       [](Rigidbody& rb, Vec3, Vec3 v) { EXPECT_NEAR(rb.velocity().x, v.x / 1.61051f, 1e-3f); }},
      {"angular drag", [](Rigidbody& rb) { rb.setAngularDrag(5); },
       [](Rigidbody& rb, Vec3, Vec3) { EXPECT_NEAR(rb.angularVelocity().y, 4 / 1.61051f, 1e-3f); }},
      {"spin limit", [](Rigidbody& rb) { rb.setMaxAngularVelocity(1); },
       [](Rigidbody& rb, Vec3, Vec3) { EXPECT_NEAR(rb.angularVelocity().magnitude(), 1, 1e-4f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    Rigidbody* rb = s.ball("Body", {0, 50, 0});
    rb->setAngularDrag(0);
    rb->setVelocity({3, 0, 0});
    rb->setAngularVelocity({0, 4, 0});
    s.step(10);
    const Vec3 at = rb->position(), v = rb->velocity();
    ASSERT_LT(v.y, -1.0f);
    c.edit(*rb);
    s.step(5);
    c.check(*rb, at, v);
  }
}

TEST(Physics, ForcesQueuedBeforeAQueryStillActAtTheStep) {
  // A query between steps brings the server up to date without stepping: what was pushed before
  // it is still the next step's to apply, once.
  Scene s;
  s.box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  Rigidbody* rb = s.ball("Body", {0, 10, 0});
  rb->setUseGravity(false);
  s.step(5);
  rb->addForce({0, 0, 4}, ForceMode::VelocityChange);
  RaycastHit hit;
  EXPECT_TRUE(Physics::raycast({0, 5, 0}, Vec3::down(), hit));
  s.step();
  EXPECT_NEAR(rb->velocity().z, 4, 1e-4f);
  s.step();
  EXPECT_NEAR(rb->velocity().z, 4, 1e-4f);
}

TEST(Physics, ColliderBoundsFollowTheTransform) {
  struct Case {
    const char* name;
    ColliderShape shape;
    Vec3 scale;
    Vec3 eulerDegrees;
    // These are half sizes measured along the world axes, so an unscaled unit box has 0.5 on each
    // axis.
    Vec3 extents;
  };
  // The stretched capsule doubles its height of 2 through the y scale, giving a half length of 2,
  // while x and z at scale 1 keep the radius at 0.5.
  const Case cases[] = {
      // Radius 0.5 by the largest scale axis.
      {"scaled sphere", ColliderShape::Sphere, {1, 3, 2}, {}, {1.5f, 1.5f, 1.5f}},
      // Height 2 along y, turned to lie along x: half length 1 along x, radius 0.5 across.
      {"capsule lying down", ColliderShape::Capsule, {1, 1, 1}, {0, 0, 90}, {1, 0.5f, 0.5f}},
      {"stretched capsule", ColliderShape::Capsule, {1, 2, 1}, {}, {0.5f, 2, 0.5f}},
      // A unit box turned 45 degrees about y covers sqrt(2) / 2 each way in x and z.
      {"turned box", ColliderShape::Box, {1, 1, 1}, {0, 45, 0}, {0.7071f, 0.5f, 0.7071f}},
      {"scaled box", ColliderShape::Box, {2, 1, 4}, {}, {1, 0.5f, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // There is no physics server here and no frame runs, so the bounds have to come straight from
    // the collider and its current transform.
    World w;
    GameObject* go = w.createObject("Shape");
    go->transform()->setPosition({1, 2, 3});
    go->transform()->setLocalScale(c.scale);
    go->transform()->setEulerAngles(c.eulerDegrees);
    // The three collider types share no common pointer type that the conditional operator could
    // find by itself, hence the casts to the base.
    Collider* col = c.shape == ColliderShape::Sphere    ? static_cast<Collider*>(go->addComponent<SphereCollider>())
                    : c.shape == ColliderShape::Capsule ? static_cast<Collider*>(go->addComponent<CapsuleCollider>())
                                                        : static_cast<Collider*>(go->addComponent<BoxCollider>());
    const Bounds b = col->bounds();
    EXPECT_NEAR(b.center.x, 1, 1e-4f);
    EXPECT_NEAR(b.center.y, 2, 1e-4f);
    EXPECT_NEAR(b.center.z, 3, 1e-4f);
    EXPECT_NEAR(b.extents.x, c.extents.x, 1e-3f);
    EXPECT_NEAR(b.extents.y, c.extents.y, 1e-3f);
    EXPECT_NEAR(b.extents.z, c.extents.z, 1e-3f);
  }
}

TEST(Physics, WritingTheTransformTeleportsAndKeepsTheVelocity) {
  Scene s;
  Rigidbody* rb = s.ball("Body", {0, 10, 0});
  rb->setUseGravity(false);
  rb->setVelocity({0, 0, 5});
  s.step(10);
  EXPECT_NEAR(rb->position().z, 1.0f, 1e-4f);
  rb->transform()->setPosition({4, 4, 4});
  s.step();
  EXPECT_NEAR(rb->position().x, 4, 1e-4f);
  EXPECT_NEAR(rb->position().z, 4.1f, 1e-4f);
  EXPECT_NEAR(rb->velocity().z, 5, 1e-4f);
  // Also when nothing read the placement since the server last wrote it back.
  s.step(3);
  rb->transform()->setPosition({8, 4, 4});
  s.step();
  EXPECT_NEAR(rb->position().x, 8, 1e-4f);
  EXPECT_NEAR(rb->position().z, 4.1f, 1e-4f);

  // A kinematic body moved by its transform follows it, and its move is not a push.
  rb->setKinematic(true);
  rb->transform()->setPosition({-4, 0, 0});
  s.step();
  EXPECT_EQ(rb->position(), (Vec3{-4, 0, 0}));
  EXPECT_EQ(rb->velocity(), Vec3::zero());
  // movePosition sweeps instead, with the velocity of the move.
  rb->movePosition({-3, 0, 0});
  s.step();
  EXPECT_EQ(rb->position(), (Vec3{-3, 0, 0}));
  EXPECT_NEAR(rb->velocity().x, 1 / kDt, 1e-2f);
}

TEST(Physics, EveryPlacementAfterAStepReachesTheBody) {
  // Game code places bodies without reading them first, and sometimes more than once in a frame
  // (a restart puts the ball on its spot after a dribble moved it).
  struct Case {
    const char* name;
    std::vector<Vec3> placements;
  };
  const Case cases[] = {
      {"one placement", {{4, 10, 0}}},
      {"two placements in a frame", {{4, 10, 0}, {-3, 10, 2}}},
      {"a move and a turn", {{1, 10, 1}, {1, 10, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    GameObject* go = s.w.createObject("Body");
    go->transform()->setPosition({0, 10, 0});
    go->addComponent<SphereCollider>()->setRadius(0.5f);
    auto* rb = go->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({0.5f, 0, 0});
    s.step(3);  // the server wrote the body's pose back; nothing has read it since
    for (Vec3 p : c.placements) {
      go->transform()->setPosition(p);
      go->transform()->rotate(Vec3::up(), 10);
    }
    s.step();
    const Vec3 want = c.placements.back() + Vec3{0.5f * kDt, 0, 0};
    EXPECT_LT(Vec3::distance(go->transform()->position(), want), 1e-4f);
  }
}

TEST(Physics, ServerAndWorldMayComeAndGoInEitherOrder) {
  for (bool serverGoesFirst : {true, false}) {
    SCOPED_TRACE(serverGoesFirst ? "server goes first" : "world goes first");
    auto w = std::make_unique<World>();
    w->clock().fixedDeltaTime = kDt;
    GameObject* ground = w->createObject("Ground");
    ground->addComponent<BoxCollider>()->setSize({10, 1, 10});
    GameObject* go = w->createObject("Ball");
    go->transform()->setPosition({0, 5, 0});
    go->addComponent<SphereCollider>();
    Rigidbody* ball = go->addComponent<Rigidbody>();
    ball->setUseGravity(false);
    ball->setVelocity({0, -1, 0});
    // Joining late, the server takes in what already exists.
    auto physics = std::make_unique<PhysicsWorld>();
    w->addSystem(physics.get());
    for (int i = 0; i < 10; ++i) w->frame(kDt);
    EXPECT_NEAR(ball->position().y, 4.8f, 1e-4f);
    EXPECT_EQ(physics->colliderCount(), 2u);
    // A replacement server carries on with the velocity the body had.
    physics.reset();
    w->frame(kDt);
    EXPECT_NEAR(ball->position().y, 4.8f, 1e-4f);
    physics = std::make_unique<PhysicsWorld>();
    w->addSystem(physics.get());
    for (int i = 0; i < 10; ++i) w->frame(kDt);
    EXPECT_NEAR(ball->position().y, 4.6f, 1e-4f);
    if (serverGoesFirst) {
      physics.reset();
      w.reset();
    } else {
      w.reset();
      EXPECT_EQ(physics->colliderCount(), 0u);
      physics.reset();
    }
  }
}

namespace {
std::vector<float> runMatchLikeScene() {
  Scene s;
  s.box("Ground", {0, -0.5f, 0}, {40, 1, 30});
  s.box("BoardN", {0, 1, 15}, {40, 2, 0.5f});
  s.box("BoardS", {0, 1, -15}, {40, 2, 0.5f});
  s.box("BoardE", {20, 1, 0}, {0.5f, 2, 30})->getComponent<BoxCollider>()->setBounciness(0.8f);
  GameObject* goal = s.box("Goal", {-18, 1, 0}, {2, 2, 6});
  goal->getComponent<BoxCollider>()->setTrigger(true);
  std::vector<Rigidbody*> players;
  for (int i = 0; i < 6; ++i) {
    GameObject* p = s.w.createObject("Player");
    p->addComponent<CapsuleCollider>()->setCenter({0, 1, 0});
    Rigidbody* rb = p->addComponent<Rigidbody>();
    rb->setKinematic(true);
    players.push_back(rb);
  }
  Rigidbody* ball = s.ball("Ball", {0, 2, 0}, 0.3f);
  ball->getComponent<SphereCollider>()->setBounciness(0.5f);
  ball->setVelocity({9, 3, 4});
  ball->setAngularVelocity({1, 2, 3});
  std::vector<float> trace;
  for (int i = 0; i < 300; ++i) {
    for (size_t k = 0; k < players.size(); ++k) {
      const float a = 0.02f * static_cast<float>(i) + static_cast<float>(k);
      players[k]->transform()->setPosition({6 * std::cos(a), 0, 5 * std::sin(a * 1.3f)});
    }
    if (i == 120) ball->addForce({-400, 200, 0});
    s.step();
    const Vec3 p = ball->position(), v = ball->velocity();
    trace.insert(trace.end(), {p.x, p.y, p.z, v.x, v.y, v.z});
  }
  return trace;
}
}  // namespace

TEST(Physics, SameInputsGiveTheSameTrajectory) {
  const std::vector<float> first = runMatchLikeScene();
  const std::vector<float> second = runMatchLikeScene();
  ASSERT_EQ(first.size(), second.size());
  // The comparison is exact on purpose. A tiny difference would grow with each later contact, and
  // stopping at the first one names the step: the index divided by 6.
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "diverged at value " << i;
  // The ball really went somewhere, so the comparison means something.
  EXPECT_GT(std::fabs(first[first.size() - 6]) + std::fabs(first[first.size() - 4]), 1.0f);
}

TEST(Physics, SteadyStepsAllocateNothingInBullet) {
  Scene s;
  s.box("Ground", {0, -0.5f, 0}, {40, 1, 30});
  GameObject* zone = s.box("Zone", {0, 1, 0}, {4, 2, 4});
  zone->getComponent<BoxCollider>()->setTrigger(true);
  std::vector<Transform*> movers;
  for (int i = 0; i < 8; ++i) {
    GameObject* p = s.w.createObject("Player");
    p->addComponent<CapsuleCollider>()->setCenter({0, 1, 0});
    p->addComponent<Rigidbody>()->setKinematic(true);
    movers.push_back(p->transform());
  }
  s.ball("Ball", {8, 3, 8});
  // The players circle with a period of 100 steps, so warm-up sees every pairing there will be.
  auto move = [&](int i) {
    for (size_t k = 0; k < movers.size(); ++k) {
      const float a = 2 * kPi * static_cast<float>(i) / 100 + static_cast<float>(k) * kPi / 4;
      movers[k]->setPosition({3 * std::cos(a), 0, 3 * std::sin(a)});
    }
  };
  for (int i = 0; i < 300; ++i) {
    move(i);
    s.step();
  }
  // The counter sees Bullet's allocator as well as the heap.
  testsupport::resetAllocationCount();
  testsupport::countAllocations(true);
  for (int i = 300; i < 500; ++i) {
    move(i);
    s.step();
  }
  testsupport::countAllocations(false);
  EXPECT_EQ(testsupport::allocationsCounted(), 0);
}
