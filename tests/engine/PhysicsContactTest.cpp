// Contacts, triggers, the layer matrix and ray casts: what game code is told, and when.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

using namespace pitch;

namespace {

// Drives small scenes through the physics server and compares the callbacks and ray hits that come
// out with numbers worked out from the shapes. Scene joins a World to a PhysicsWorld and builds
// simple objects; Recorder, added to one or both parties, turns each callback into a text line. A
// test places objects, steps, then counts lines, so an expectation depends on how many steps ran
// before it. Contacts change only in a step, while ray casts also see edits made between steps.
// The static Physics calls act on a live server, so a Scene has to exist before they are used.
constexpr float kDt = 0.02f;

// Writes one line per callback: "enter Other", "stay Other", "exit Other", "trigger-enter Other"...
int countOf(const std::vector<std::string>& lines, const std::string& what) {
  // Matches only at position 0, so counting "enter" skips "trigger-enter Mover", which merely
  // contains the word. The added space makes the whole event name match, not just its beginning.
  int n = 0;
  for (const std::string& l : lines) n += l.rfind(what + " ", 0) == 0 ? 1 : 0;
  return n;
}

// Component that logs collision and trigger callbacks alike, so a test can also show that the
// wrong kind never arrived.
struct Recorder : Component {
  std::vector<std::string> lines;
  // Points at this object's own lines by default. Once a test redirects it, lines stays empty, so
  // read the target or use count(), which follows the pointer.
  std::vector<std::string>* sink = &lines;  // a test may keep the lines beyond the recorder's life
  // Holds the latest collision enter only; stays, exits and triggers leave it as it was.
  Collision last;
  // Optional hook that runs inside the physics callback itself, which lets a test destroy or
  // disable things in the middle of event delivery.
  std::function<void(Recorder&, const std::string&, GameObject*)> react;

  // The line is written before react runs, because react may end this component or the other
  // object. Nothing here touches either of them afterwards.
  void note(const std::string& what, GameObject* other) {
    sink->push_back(what + " " + other->name);
    if (react) react(*this, what, other);
  }
  void onCollisionEnter(const Collision& c) override {
    // Stored before note(), so a react hook would already find the new collision in last.
    last = c;
    note("enter", c.gameObject);
  }
  void onCollisionStay(const Collision& c) override { note("stay", c.gameObject); }
  void onCollisionExit(const Collision& c) override { note("exit", c.gameObject); }
  void onTriggerEnter(Collider* o) override { note("trigger-enter", o->gameObject()); }
  void onTriggerStay(Collider* o) override { note("trigger-stay", o->gameObject()); }
  void onTriggerExit(Collider* o) override { note("trigger-exit", o->gameObject()); }

  int count(const std::string& what) const { return countOf(*sink, what); }
};

// The world and its physics server, with builders for the usual shapes. Members are destroyed in
// reverse order, so the server goes before the world it was added to.
struct Scene {
  World w;
  PhysicsWorld physics;
  Scene() {
    // The fixed step equals the frame time that step() passes, so one frame is one physics step
    // and n steps can give at most n stays per pair.
    w.clock().fixedDeltaTime = kDt;
    w.addSystem(&physics);
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) w.frame(kDt);
  }
  // Makes a collider without a Rigidbody, so it is static. The position is the box's centre and
  // the size its full width: size 1 at z = 5 has its near face at z = 4.5.
  GameObject* box(const char* name, Vec3 pos, Vec3 size, bool trigger = false) {
    GameObject* go = w.createObject(name);
    go->transform()->setPosition(pos);
    auto* b = go->addComponent<BoxCollider>();
    b->setSize(size);
    b->setTrigger(trigger);
    return go;
  }
  // A player-like kinematic capsule standing on its origin: radius 0.5, height 2.
  GameObject* capsule(const char* name, Vec3 pos) {
    GameObject* go = w.createObject(name);
    go->transform()->setPosition(pos);
    go->addComponent<CapsuleCollider>()->setCenter({0, 1, 0});
    go->addComponent<Rigidbody>()->setKinematic(true);
    return go;
  }
  // Dynamic and subject to gravity from the first step. Tests that need it to hold its height turn
  // gravity off or make it kinematic.
  GameObject* ball(const char* name, Vec3 pos) {
    GameObject* go = w.createObject(name);
    go->transform()->setPosition(pos);
    go->addComponent<SphereCollider>()->setRadius(0.5f);
    go->addComponent<Rigidbody>();
    return go;
  }
};

}  // namespace

// Each mover crosses the zone from x = -3 at 0.1 per step. The zone spans x from -0.5 to 0.5 and
// each mover reaches 0.5 either way, so they overlap from about -1 to 1, roughly 20 steps. The
// static box passes through just the same but neither side has a body, so nothing is reported.
TEST(PhysicsContacts, TriggerReportsEnterOnceStayAndExitOnce) {
  enum Mover { KinematicCapsule, DynamicBall, StaticBox };
  struct Case {
    const char* name;
    Mover mover;
    bool reports;
  };
  for (const Case& c : {Case{"kinematic capsule", KinematicCapsule, true}, Case{"dynamic ball", DynamicBall, true},
                        Case{"static box", StaticBox, false}}) {
    SCOPED_TRACE(c.name);
    Scene s;
    auto* zone = s.box("Zone", {0, 1, 0}, {1, 2, 1}, true)->addComponent<Recorder>();
    GameObject* mover = c.mover == KinematicCapsule ? s.capsule("Mover", {-3, 0, 0})
                        : c.mover == DynamicBall    ? s.ball("Mover", {-3, 1, 0})
                                                    : s.box("Mover", {-3, 1, 0}, {1, 1, 1});
    auto* seen = mover->addComponent<Recorder>();
    if (c.mover == DynamicBall) {
      mover->getComponent<Rigidbody>()->setUseGravity(false);
      // 5 units/s over a 0.02 s step is 0.1 per step, the same pace as the movers placed by hand
      // below.
      mover->getComponent<Rigidbody>()->setVelocity({5, 0, 0});
    }
    for (int i = 0; i < 60; ++i) {
      if (c.mover != DynamicBall) mover->transform()->setPosition({-3 + 0.1f * static_cast<float>(i), 0, 0});
      s.step();
    }
    // Guards the counts that follow: an exit means something only if the mover really came out on
    // the far side, and a solid zone would have stopped the ball.
    ASSERT_GT(mover->transform()->position().x, 2.5f);
    for (Recorder* r : {zone, seen}) {
      EXPECT_EQ(r->count("trigger-enter"), c.reports ? 1 : 0);
      EXPECT_EQ(r->count("trigger-exit"), c.reports ? 1 : 0);
      // Compares two booleans: more than three stays where reports are due, at most three where
      // they are not. The exact number depends on the shape, so it is not pinned.
      EXPECT_EQ(r->count("trigger-stay") > 3, c.reports);
      EXPECT_EQ(r->count("enter"), 0) << "a trigger never collides";
    }
    if (c.reports) {
      // Checks order as well as number: the enter is the first line the zone gets and the exit the
      // last one the mover gets.
      EXPECT_EQ(zone->lines.front(), "trigger-enter Mover");
      EXPECT_EQ(seen->lines.back(), "trigger-exit Zone");
    }
  }
}

// The mover's surface is 0.5 ahead of its centre and the other's near side is at x = 1. Positions
// 0.15, 0.3 and 0.45 leave a gap and 0.6 overlaps by 0.1, so the enter comes on the fourth and
// last step of the loop, with no stay yet.
TEST(PhysicsContacts, KinematicCapsuleTouchesKinematicCapsuleAndStaticBox) {
  enum Other { Capsule, Box };
  for (Other kind : {Capsule, Box}) {
    SCOPED_TRACE(kind == Capsule ? "capsule" : "box");
    Scene s;
    GameObject* mover = s.capsule("Mover", {0, 0, 0});
    GameObject* other = kind == Capsule ? s.capsule("Other", {1.5f, 0, 0}) : s.box("Other", {1.5f, 1, 0}, {1, 2, 1});
    auto* moverSeen = mover->addComponent<Recorder>();
    auto* otherSeen = other->addComponent<Recorder>();
    // They touch once the mover passes x = 0.5; it stops at 0.6.
    for (int i = 1; i <= 4; ++i) {
      mover->transform()->setPosition({0.15f * static_cast<float>(i), 0, 0});
      s.step();
    }
    ASSERT_EQ(moverSeen->count("enter"), 1);
    ASSERT_EQ(otherSeen->count("enter"), 1);
    // A reference into the recorder, so another enter would change what it shows; the mover gets
    // only one in this test.
    const Collision& hit = moverSeen->last;
    EXPECT_EQ(hit.gameObject, other);
    EXPECT_EQ(hit.collider, other->getComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, other->getComponent<Rigidbody>());
    ASSERT_FALSE(hit.contacts.empty());
    for (const ContactPoint& p : hit.contacts) {
      EXPECT_LT(p.normal.x, -0.99f) << "normals point from the other collider toward this one";
      // The surfaces in contact lie at x = 1.0 (the other) and x = 1.1 (the mover), and the limits
      // leave 0.1 around that range.
      EXPECT_GT(p.point.x, 0.9f);
      EXPECT_LT(p.point.x, 1.2f);
    }
    // The same contact told to the other side has its normal flipped, since each party gets the
    // normal that points toward itself.
    EXPECT_GT(otherSeen->last.contacts.front().normal.x, 0.99f);
    // Nobody moves, yet each step brings a stay. Exactly 3 also shows that the step with the enter
    // did not add a stay of its own.
    s.step(3);
    EXPECT_EQ(moverSeen->count("stay"), 3);
    mover->transform()->setPosition({-1, 0, 0});
    // Three steps, though the first already separates them: the exit must not repeat, and neither
    // the exit step nor the later ones may add a stay.
    s.step(3);
    EXPECT_EQ(moverSeen->count("exit"), 1);
    EXPECT_EQ(otherSeen->count("exit"), 1);
    EXPECT_EQ(moverSeen->count("stay"), 3);
  }
}

// The child carries the collider and the parent the body. The wall's near face is at x = 1.5; with
// the player at 1.05 the child's sphere reaches 1.55 and touches it.
TEST(PhysicsContacts, ColliderOnAChildBelongsToTheBodyAndBothObjectsHear) {
  Scene s;
  GameObject* player = s.w.createObject("Player");
  player->addComponent<Rigidbody>()->setKinematic(true);
  GameObject* hitbox = s.w.createObject("Hitbox", player->transform());
  hitbox->transform()->setLocalPosition({0, 1, 0});
  hitbox->addComponent<SphereCollider>()->setRadius(0.5f);
  auto* bodySeen = player->addComponent<Recorder>();
  auto* partSeen = hitbox->addComponent<Recorder>();
  auto* wallSeen = s.box("Wall", {2, 1, 0}, {1, 4, 4})->addComponent<Recorder>();
  s.step();
  EXPECT_EQ(hitbox->getComponent<Collider>()->attachedRigidbody(), player->getComponent<Rigidbody>());
  EXPECT_TRUE(bodySeen->lines.empty());
  player->transform()->setPosition({1.05f, 0, 0});
  s.step();
  EXPECT_EQ(bodySeen->count("enter"), 1);
  EXPECT_EQ(partSeen->count("enter"), 1);
  ASSERT_EQ(wallSeen->count("enter"), 1);
  // The two identities differ here: gameObject is the object holding the collider, while rigidbody
  // and transform are those of the body that moves it.
  EXPECT_EQ(wallSeen->last.gameObject, hitbox);
  EXPECT_EQ(wallSeen->last.rigidbody, player->getComponent<Rigidbody>());
  EXPECT_EQ(wallSeen->last.transform, player->transform());
}

// The capsule's top at 2 starts 0.05 inside the roof. Each of the first three edits brings the top
// down to 1.5, well clear of it, and a single step must then deliver the exit.
TEST(PhysicsContacts, EditedCapsuleTakesEffectAtTheNextStep) {
  // The capsule spans heights 0 to 2; the roof's underside is at 1.95.
  struct Case {
    const char* name;
    std::function<void(CapsuleCollider&)> edit;
  };
  const Case cases[] = {
      {"halved height", [](CapsuleCollider& c) { c.setHeight(1); }},
      {"lowered centre",
       [](CapsuleCollider& c) {
         c.setCenter({0, 0.5f, 0});
       }},
      {"lying along x", [](CapsuleCollider& c) { c.setDirection(0); }},
      {"object scaled down",
       [](CapsuleCollider& c) {
         c.transform()->setLocalScale({1, 0.5f, 1});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    GameObject* player = s.capsule("Player", {0, 0, 0});
    auto* seen = player->addComponent<Recorder>();
    s.box("Roof", {0, 2.45f, 0}, {4, 1, 4});
    s.step();
    ASSERT_EQ(seen->count("enter"), 1);
    auto* capsule = player->getComponent<CapsuleCollider>();
    c.edit(*capsule);
    s.step();
    EXPECT_EQ(seen->count("exit"), 1);
    // Resets all four settings whichever one the case changed, so every case returns to the same
    // touching pose.
    capsule->setHeight(2);
    capsule->setCenter({0, 1, 0});
    capsule->setDirection(1);
    player->transform()->setLocalScale({1, 1, 1});
    s.step();
    EXPECT_EQ(seen->count("enter"), 2) << "restored, it touches again";
  }
}

// The capsules are 0.8 apart with radii of 0.5, so they overlap by 0.2 and only the matrix can
// keep them from touching. The ball and ground test the physical response, placed at z = 5 to stay
// out of the capsules' way.
TEST(PhysicsContacts, LayerMatrixSuppressesContacts) {
  struct Case {
    int layerA, layerB;
    bool ignored;
  };
  for (const Case& c : {Case{8, 9, true}, Case{8, 8, false}, Case{9, 10, false}}) {
    SCOPED_TRACE(std::to_string(c.layerA) + "/" + std::to_string(c.layerB));
    Scene s;
    // Set as 9/8 and read back as 8/9, because the matrix has to be symmetric.
    Physics::ignoreLayerCollision(9, 8);
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(8, 9));
    GameObject* a = s.capsule("A", {0, 0, 0});
    GameObject* b = s.capsule("B", {0.8f, 0, 0});
    a->setLayer(c.layerA);
    b->setLayer(c.layerB);
    auto* seen = a->addComponent<Recorder>();
    // A ball on the same layer as B falls through ground on A's layer when they are ignored.
    GameObject* ground = s.box("Ground", {0, -0.5f, 5}, {4, 1, 4});
    ground->setLayer(c.layerA);
    GameObject* ball = s.ball("Ball", {0, 1, 5});
    ball->setLayer(c.layerB);
    // One second: a ball that falls through drops nearly 5 units and ends far below -1, while one
    // that lands rests with its centre at 0.5.
    s.step(50);
    EXPECT_EQ(seen->count("enter"), c.ignored ? 0 : 1);
    EXPECT_EQ(ball->transform()->position().y < -1, c.ignored);
    // An ignored pair never touched, so there is no contact left to end.
    if (c.ignored) continue;
    // Ignoring a touching pair ends the contact, with an exit.
    Physics::ignoreLayerCollision(c.layerA, c.layerB);
    s.step();
    EXPECT_EQ(seen->count("exit"), 1);
  }
}

// A stands inside the zone throughout, so only layers and matrix decide whether the pair exists.
// Three ways of allowing it are tried, and each must take effect at the next step without anything
// moving.
TEST(PhysicsContacts, PairsTheMatrixAllowsFormWhenLayersOrTheMatrixChange) {
  // Pairs of ignored layers never form at all, so a later change must bring them in.
  enum Change { MoveToAnotherLayer, AllowInTheMatrix, SceneMatrix };
  for (Change change : {MoveToAnotherLayer, AllowInTheMatrix, SceneMatrix}) {
    SCOPED_TRACE(static_cast<int>(change));
    Scene s;
    Physics::ignoreLayerCollision(9, 8);
    GameObject* a = s.capsule("A", {0, 0, 0});
    GameObject* zone = s.box("Zone", {0, 1, 0}, {3, 2, 3}, true);
    a->setLayer(8);
    zone->setLayer(9);
    auto* seen = a->addComponent<Recorder>();
    s.step(3);
    EXPECT_EQ(seen->count("trigger-enter"), 0);
    EXPECT_EQ(s.physics.pairCount(), 0u) << "an ignored pair is never even a broadphase pair";
    if (change == MoveToAnotherLayer) a->setLayer(10);
    if (change == AllowInTheMatrix) Physics::ignoreLayerCollision(9, 8, false);
    // Replaces the whole matrix with a default one, in which layers 8 and 9 collide again.
    if (change == SceneMatrix) s.physics.setLayerMatrix(LayerMatrix{});
    s.step();
    EXPECT_EQ(seen->count("trigger-enter"), 1);
    // Puts A back on an ignored layer only in the first case. In the others A is already on 8 and
    // the matrix now allows 8/9, so the contact must survive.
    a->setLayer(8);
    if (change != MoveToAnotherLayer) s.physics.setLayerMatrix(s.physics.layerMatrix());  // no change: no refresh
    s.step();
    EXPECT_EQ(seen->count("trigger-exit"), change == MoveToAnotherLayer ? 1 : 0);
  }
}

// A row applies both ways: "only": [8] on layer 9 also stops 0/9, and stops 9/9 since 9 is not in
// its own list. An empty "only" cuts the layer off from everything, itself included. "ignore"
// removes just the listed pairs, so 11/12 still collide.
TEST(PhysicsContacts, SceneSettingsDescribeTheLayerMatrix) {
  const LayerMatrix m = readLayerCollisions(json::parse(
      R"({"layerCollisions": [{"layer": 9, "only": [8]}, {"layer": 10, "ignore": [11, 12]}, {"layer": 3, "only": []}]})"));
  struct Pair {
    int a, b;
    bool collide;
  };
  for (const Pair& p : {Pair{9, 8, true}, Pair{9, 9, false}, Pair{9, 0, false}, Pair{0, 9, false}, Pair{10, 11, false},
                        Pair{12, 10, false}, Pair{10, 10, true}, Pair{10, 8, true}, Pair{3, 3, false},
                        Pair{3, 31, false}, Pair{0, 0, true}, Pair{11, 12, true}}) {
    SCOPED_TRACE(std::to_string(p.a) + "/" + std::to_string(p.b));
    EXPECT_EQ(m.collides(p.a, p.b), p.collide);
  }
  EXPECT_TRUE(readLayerCollisions(json::parse(R"({"fog": true})")).collides(9, 8)) << "no rows: all collide";
  // All of these parse as JSON, so the error comes from reading the rows. A row needs a layer from
  // 0 to 31 and exactly one of "only" and "ignore", with no negative layers listed and no unknown
  // keys.
  for (const char* bad :
       {R"({"layerCollisions": {"layer": 1}})", R"({"layerCollisions": [{"only": [1]}]})",
        R"({"layerCollisions": [{"layer": 32, "only": [1]}]})",
        R"({"layerCollisions": [{"layer": 1, "only": [1], "ignore": [2]}]})", R"({"layerCollisions": [{"layer": 1}]})",
        R"({"layerCollisions": [{"layer": 1, "only": [-1]}]})",
        R"({"layerCollisions": [{"layer": 1, "ignore": [2], "with": 3}]})"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(readLayerCollisions(json::parse(bad)), FieldError);
  }
}

TEST(PhysicsContacts, TriggerOverlapIsExactAtTheSurfaceOfAVolume) {
  // A 4 x 4 x 4 volume at the origin, turned 30 degrees about y in some cases, and a ball
  // (radius 0.5) or a capsule (radius 0.5, 2 tall) placed once: touching within the contact
  // offset (0.01) or not.
  enum Shape { Ball, Capsule };
  struct Case {
    const char* name;
    Shape shape;
    Vec3 at;
    float turn;
    bool touching;
    bool needsQuery;  // the general distance query is needed only near the surface of the volume
  };
  // Offset per axis for one unit along the diagonal. The ball's centre is 0.6 from the corner, a
  // gap of 0.1, but only 0.6 * 0.577 = 0.35 along each axis, so the bounding boxes overlap
  // although the shapes do not.
  const float d = 1.0f / std::sqrt(3.0f);
  // With cos 30 = 0.866 and sin 30 = 0.5 the corner is at z = 2.732 and x = -0.732. Centres 0.49
  // and 0.52 beyond it give an overlap of 0.01 and a gap of 0.02.
  const float reach = 2 * (std::cos(kPi / 6) + std::sin(kPi / 6));   // the turned volume's reach along z
  const float corner = 2 * (std::cos(kPi / 6) - std::sin(kPi / 6));  // and where along x it is
  // The capsules are placed at y = -1 because their centre sits 1 above their origin. On the
  // turned face, x = 2.5 lies 2.5 * 0.866 = 2.165 along the normal, 0.165 outside and touching; x
  // = 2.95 gives 2.555, which is 0.555 outside and clear.
  const Case cases[] = {
      {"ball inside", Ball, {1, 0, 0}, 0, true, false},
      {"ball within the offset of a face", Ball, {2.505f, 0, 0}, 0, true, false},
      {"ball just off a face", Ball, {2.52f, 0, 0}, 0, false, false},
      {"ball off a corner, within its bounds", Ball, Vec3::one() * (2 + 0.6f * d), 0, false, false},
      {"ball on a turned volume's corner", Ball, {-corner, 0, reach + 0.49f}, 30, true, false},
      {"ball off a turned volume's corner", Ball, {-corner, 0, reach + 0.52f}, 30, false, false},
      {"capsule deep inside", Capsule, {0, -1, 0}, 0, true, false},
      {"capsule far off", Capsule, {6, -1, 0}, 0, false, false},
      {"capsule just off a face", Capsule, {2.52f, -1, 0}, 0, false, false},
      {"capsule across a turned face", Capsule, {2.5f, -1, 0}, 30, true, true},
      {"capsule off a turned face", Capsule, {2.95f, -1, 0}, 30, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    GameObject* zone = s.box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    zone->transform()->setRotation(Quat::euler(0, c.turn, 0));
    GameObject* mover = c.shape == Ball ? s.ball("Mover", c.at) : s.capsule("Mover", c.at);
    // Kinematic, so gravity cannot move the ball off its exact spot during the step; a few
    // hundredths decide these cases.
    if (c.shape == Ball) mover->getComponent<Rigidbody>()->setKinematic(true);
    auto* seen = mover->addComponent<Recorder>();
    s.step();
    EXPECT_EQ(seen->count("trigger-enter"), c.touching ? 1 : 0);
    // The count is checked only where no query should run; cases marked as needing one make no
    // claim about the number.
    if (!c.needsQuery) {
      EXPECT_EQ(s.physics.distanceQueryCount(), 0u);
    }
  }
}

namespace {
// Stays reach a type that handles them through a base class, and only such types.
struct StayCounter : Component {
  int stays = 0;
  void onTriggerStay(Collider*) override { ++stays; }
};
// Does not override onTriggerStay itself, so its stay hook can come only from the base class.
struct DerivedStayCounter : StayCounter {
  int enters = 0;
  void onTriggerEnter(Collider*) override { ++enters; }
};
struct EnterExitOnly : Component {
  int enters = 0, exits = 0;
  void onTriggerEnter(Collider*) override { ++enters; }
  void onTriggerExit(Collider*) override { ++exits; }
};
}  // namespace

TEST(PhysicsContacts, StaysReachTheTypesThatHandleThem) {
  // The hook bits say per type which callbacks it handles, and they must include inherited
  // overrides.
  EXPECT_TRUE(typeOf<DerivedStayCounter>().hooks & kHookTriggerStay);
  EXPECT_FALSE(typeOf<EnterExitOnly>().hooks & kHookTriggerStay);
  EXPECT_FALSE(typeOf<EnterExitOnly>().hooks & kHookCollisionStay);
  Scene s;
  GameObject* zone = s.box("Zone", {0, 1, 0}, {3, 2, 3}, true);
  auto* derived = zone->addComponent<DerivedStayCounter>();
  GameObject* a = s.capsule("A", {0, 0, 0});
  auto* quiet = a->addComponent<EnterExitOnly>();
  s.step(5);
  EXPECT_EQ(derived->enters, 1);
  // Five steps make one enter and four stays.
  EXPECT_EQ(derived->stays, 4);
  a->transform()->setPosition({10, 0, 0});
  s.step();
  EXPECT_EQ(quiet->enters, 1);
  EXPECT_EQ(quiet->exits, 1);
}

// No step runs in this test, so each query has to bring the server up to date by itself. Along the
// ray the front faces are at z = 1.5 (Zone), 4.5 (Near), 9.5 (Mid) and 14.5 (Far).
TEST(PhysicsContacts, RaysHitTheNearestColliderWithinMaskAndReach) {
  Scene s;
  s.box("Near", {0, 0, 5}, {1, 1, 1});
  s.box("Mid", {0, 0, 10}, {1, 1, 1})->setLayer(8);
  GameObject* far = s.ball("Far", {0, 0, 15});
  far->getComponent<Rigidbody>()->setKinematic(true);
  s.box("Zone", {0, 0, 2}, {1, 1, 1}, true);
  struct Case {
    const char* name;
    uint32_t mask;
    float maxDistance;
    QueryTriggers triggers;
    const char* hit;  // null: no hit
    float distance;
  };
  const Case cases[] = {
      {"triggers are hit by default", PhysicsWorld::kAllLayers, PhysicsWorld::kInfinity, QueryTriggers::UseGlobal,
       "Zone", 1.5f},
      {"nearest solid", PhysicsWorld::kAllLayers, PhysicsWorld::kInfinity, QueryTriggers::Ignore, "Near", 4.5f},
      {"layer 8 only", 1u << 8, PhysicsWorld::kInfinity, QueryTriggers::UseGlobal, "Mid", 9.5f},
      {"mask skips 0 and 8", ~((1u << 0) | (1u << 8)), PhysicsWorld::kInfinity, QueryTriggers::UseGlobal, nullptr, 0},
      {"default layer, body", 1u << 0, PhysicsWorld::kInfinity, QueryTriggers::Ignore, "Near", 4.5f},
      {"too short", PhysicsWorld::kAllLayers, 4.0f, QueryTriggers::Ignore, nullptr, 0},
  };
  // The kinematic ball sits on layer 0 too; mask "skips 0 and 8" must miss everything.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    // The direction has length 2 on purpose: distances must still come back in world units, 1.5
    // for the zone and not 0.75.
    const bool any = Physics::raycast({0, 0, 0}, {0, 0, 2}, hit, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(any, c.hit != nullptr);
    if (!any) continue;
    EXPECT_EQ(hit.collider->gameObject()->name, c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_LT(hit.normal.z, -0.99f);
  }
  std::vector<RaycastHit> hits;
  // Triggers count here too, and the hits must come ordered from nearest to farthest.
  ASSERT_EQ(Physics::raycastAll({0, 0, 0}, {0, 0, 1}, hits), 4);
  const char* order[] = {"Zone", "Near", "Mid", "Far"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(hits[static_cast<size_t>(i)].collider->gameObject()->name, order[i]);
  EXPECT_EQ(hits[3].rigidbody, far->getComponent<Rigidbody>());
  EXPECT_NEAR(hits[3].distance, 14.5f, 1e-3f);
  // A moved collider is found where it now is, before any step.
  far->transform()->setPosition({0, 0, 3});
  RaycastHit moved;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, moved, PhysicsWorld::kInfinity, PhysicsWorld::kAllLayers,
                               QueryTriggers::Ignore));
  EXPECT_EQ(moved.collider->gameObject(), far);
  // Inside a query batch the scene stands as the batch found it, until the batch closes.
  {
    // Lives only for this block, and its end is what lets the ball's move below be seen. Until
    // then the ray still finds the ball at z = 3.
    PhysicsWorld::QueryBatch batch(*Physics::world());
    far->transform()->setPosition({0, 0, 15});
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, moved, PhysicsWorld::kInfinity, PhysicsWorld::kAllLayers,
                                 QueryTriggers::Ignore));
    EXPECT_EQ(moved.collider->gameObject(), far);
  }
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, moved, PhysicsWorld::kInfinity, PhysicsWorld::kAllLayers,
                               QueryTriggers::Ignore));
  EXPECT_EQ(moved.collider->gameObject()->name, "Near");
  // Turned a quarter of a right angle round y, the box meets the ray at its front edge, and the
  // normal is that of one of the faces beside it.
  GameObject* near = moved.collider->gameObject();
  near->transform()->setRotation(Quat::euler(0, 45, 0));
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, moved, PhysicsWorld::kInfinity, PhysicsWorld::kAllLayers,
                               QueryTriggers::Ignore));
  // Half the diagonal of a unit square is 0.707, so the front edge is at 5 - 0.707 = 4.293.
  EXPECT_NEAR(moved.distance, 5 - std::sqrt(0.5f), 1e-3f);
  // Either face beside the edge is a valid answer, so the sign of x is left open.
  EXPECT_NEAR(std::fabs(moved.normal.x), std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(moved.normal.z, -std::sqrt(0.5f), 1e-3f);
}

// The ball starts 0.1 above the ground and lands within the 30 steps. The ground's enter callback
// then ends one party while the server is still delivering events.
TEST(PhysicsContacts, EndingAPartyInsideACallbackIsSafeAndSilent) {
  enum Action { DestroyOther, DestroySelf, DeactivateOther, DisableOtherCollider, RemoveOtherBody };
  struct Case {
    const char* name;
    Action action;
  };
  const Case cases[] = {{"destroy the ball", DestroyOther},
                        {"destroy the ground", DestroySelf},
                        {"deactivate the ball", DeactivateOther},
                        {"disable the ball's collider", DisableOtherCollider},
                        {"remove the ball's body", RemoveOtherBody}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    // Kept outside the recorders, since destroying an object takes its Recorder and the lines
    // inside it along.
    std::vector<std::string> groundLines, ballLines;
    GameObject* ground = s.box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    auto* groundSeen = ground->addComponent<Recorder>();
    groundSeen->sink = &groundLines;
    GameObject* ball = s.ball("Ball", {0, 0.6f, 0});
    ball->addComponent<Recorder>()->sink = &ballLines;
    // Tells whether the ball still exists after the steps, which the raw pointer cannot.
    Ref<GameObject> ballRef = ball;
    groundSeen->react = [&](Recorder& self, const std::string& what, GameObject* other) {
      // React also runs for stays and for the ball added later, so the action is limited to the
      // first ball's enter.
      if (what != "enter" || other->name != "Ball") return;
      switch (c.action) {
        case DestroyOther:
          self.world().destroy(other);
          break;
        case DestroySelf:
          self.world().destroy(self.gameObject());
          break;
        case DeactivateOther:
          other->setActive(false);
          break;
        case DisableOtherCollider:
          other->getComponent<Collider>()->setEnabled(false);
          break;
        case RemoveOtherBody:
          // The ball keeps its collider but is now static like the ground, and two static
          // colliders report nothing to each other.
          self.world().destroy(other->getComponent<Rigidbody>());
          break;
      }
    };
    s.step(30);
    EXPECT_EQ(countOf(groundLines, "enter"), 1);
    EXPECT_EQ(countOf(groundLines, "exit"), 0) << "leaving the simulation ends contacts silently";
    EXPECT_EQ(countOf(ballLines, "exit"), 0);
    if (c.action == DestroyOther) {
      EXPECT_FALSE(ballRef);
    }
    // The server goes on working for everything else.
    if (c.action != DestroySelf) {
      auto* next = s.ball("Next", {3, 0.6f, 3})->addComponent<Recorder>();
      s.step(30);
      EXPECT_EQ(next->count("enter"), 1);
    }
  }
}
