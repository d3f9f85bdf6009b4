// The shooting drill and the pitch-side pieces: the drill's line and speed, the net's bulge at
// its edges, the hand-over trigger's rules, the pinch bounds, the runner's once-a-second choice,
// the flash and the hiding ball, on real physics and the football ball and keeper.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "football/Ball.h"
#include "football/GoalKeeperr.h"
#include "kit/PinchZoom.h"
#include "kit/my_camera_follow.h"
#include "minigames/drill/Ball1.h"
#include "minigames/drill/Goal_Script.h"
#include "minigames/drill/ShootTest.h"
#include "minigames/drill/SmoothFollow.h"
#include "minigames/drill/mypas.h"
#include "minigames/drill/net_Effect.h"

using pitch::GameObject;
using pitch::Vec3;
using namespace minigames::drill;

namespace {

// One step of the world in the Drill tests, so a half second is 30 frames.
constexpr double kFrame = 1.0 / 60.0;

// Every test gets its own world with real physics, builds the objects it needs with the helpers
// below, and then either runs frames or calls a component's handler directly. Time scale, log and
// random seed belong to the process and not to the world, which is why they are set anew here.
class Drill : public ::testing::Test {
 protected:
  // The reset comes first so that the settings after it hold. The fixed seed makes the random
  // drill draw the same offsets on each run.
  void SetUp() override {
    pitch::resetProcessState();
    pitch::log::setEcho(false);
    pitch::random::seed(5);
    pitch::Time::setTimeScale(1);
    w.addSystem(&physics);
  }
  // A test that ends with another time scale would otherwise slow or stop whatever runs next in
  // the same process.
  void TearDown() override { pitch::Time::setTimeScale(1); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) w.frame(kFrame);
  }
  // Adding a half before the cut to int rounds to the nearest frame: 0.9 s gives 54 even if the
  // division lands just under it.
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

  // Builds the football with collider, body and component. With a radius of 0.18, a ball placed at
  // height 0.18 just touches ground whose top is at 0.
  GameObject* ball(Vec3 at) {
    GameObject* go = w.createObject("Ball");
    go->tag = "Ball";
    go->transform()->setPosition(at);
    go->addComponent<pitch::SphereCollider>()->setRadius(0.18f);
    go->addComponent<pitch::Rigidbody>()->setMass(8);
    go->addComponent<football::Ball>();
    return go;
  }

  // Gives an object a name and a tag but no collider; a test that passes it to a trigger handler
  // must add one.
  GameObject* tagged(const char* name, const char* tag) {
    GameObject* go = w.createObject(name);
    go->tag = tag;
    return go;
  }

  pitch::World w;
  pitch::PhysicsWorld physics;
};

// Runs the drill on ground for three shots and checks direction, speed, keeper and timing of the
// whole cycle.
TEST_F(Drill, ANonRandomDrillFiresEveryShotAlongOneLineAt20AndPutsTheKeeperBack) {
  GameObject* ground = w.createObject("Ground");
  ground->transform()->setPosition({0, -0.5f, 0});
  // The box is 1 thick and centred at -0.5, so its top lies at 0 and the ball rests on it at 0.18.
  ground->addComponent<pitch::BoxCollider>()->setSize({40, 1, 40});
  GameObject* b = ball({0, 0.18f, 0});
  GameObject* keeper = w.createObject("Keeper");
  keeper->transform()->setPosition({0.5f, 0, 11});
  auto* gk = keeper->addComponent<football::GoalKeeperr>();
  GameObject* target = w.createObject("Target");
  target->transform()->setPosition({2, 1.2f, 11});
  GameObject* spot = w.createObject("Drill");
  spot->transform()->setPosition({0, 0.18f, 0});
  auto* drill = spot->addComponent<ShootTest>();
  // Without randomness the offset must stay zero, which is what lets one fixed line be expected
  // for all three shots.
  drill->random = false;
  drill->Ball = b->getComponent<football::Ball>();
  drill->goalKeeper = gk;
  drill->positionTarget = target->transform();

  // From spot to target is {2, 1.02, 11}, about 11.23 long, so at speed 20 the ball should leave
  // with roughly {3.56, 1.82, 19.6}.
  const Vec3 line = (Vec3{2, 1.2f, 11} - Vec3{0, 0.18f, 0}).normalized();
  pitch::Rigidbody* body = b->getComponent<pitch::Rigidbody>();
  frames(1);  // the keeper notes its spot when it starts
  // The keeper is moved away before each shot, so finding it back on its first spot shows that
  // this very cycle returned it.
  for (int shot = 1; shot <= 3; ++shot) {
    keeper->transform()->setPosition({-3, 0, 9});  // wherever the last save took it
    while (drill->shots < shot) frames(1);
    // The wait above ends in the frame where the count rises, so this is the velocity of the shot
    // itself, before later flight changes it.
    const Vec3 v = body->velocity();
    EXPECT_NEAR(v.magnitude(), 20, 1e-3f) << "shot " << shot;
    EXPECT_NEAR(Vec3::dot(v.normalized(), line), 1, 1e-6f) << "shot " << shot;
    EXPECT_LT(Vec3::distance(keeper->transform()->position(), {0.5f, 0, 11}), 1e-4f) << "shot " << shot;
    EXPECT_EQ(drill->offset, Vec3::zero());
  }
  // Three shots take two whole cycles of 6.3 s after the first 2.3 s.
  EXPECT_NEAR(w.clock().time, 2.3 + 2 * 6.3, 2 * kFrame);
  // Between shots the ball waits on the spot.
  seconds(4.1);
  // The next shot is due 6.3 s after the third; at 4.1 s it is still 2.2 s off, and the ball must
  // already be back.
  EXPECT_LT(Vec3::distance(b->transform()->position(), {0, 0.18f, 0}), 1e-3f);
}

// Draws four shots and checks that each offset stays in range and that the velocity follows from
// it.
TEST_F(Drill, ARandomDrillAimsWithinItsOffsets) {
  GameObject* b = ball({0, 0.18f, 0});
  GameObject* target = w.createObject("Target");
  // The target is straight ahead at the ball's own height, so the direction without an offset is
  // exactly forward.
  target->transform()->setPosition({0, 0.18f, 10});
  auto* drill = w.createObject("Drill")->addComponent<ShootTest>();
  drill->transform()->setPosition({0, 0.18f, 0});
  drill->Ball = b->getComponent<football::Ball>();
  drill->positionTarget = target->transform();
  for (int shot = 1; shot <= 4; ++shot) {
    while (drill->shots < shot) frames(1);
    // Read after the shot, so it is the offset that shot used. Sideways it may go either way, in
    // height only up, and in depth not at all.
    const Vec3 o = drill->offset;
    EXPECT_TRUE(o.x >= -0.3f && o.x <= 0.3f && o.y >= 0 && o.y <= 0.4f && o.z == 0) << o.x << " " << o.y;
    const Vec3 v = b->getComponent<pitch::Rigidbody>()->velocity();
    // The offset is added to the unit direction and the sum is not made unit length again. An
    // offset of {0.3, 0.4, 0} gives {6, 8, 20}, about 22.4 fast, so a random shot may exceed 20.
    EXPECT_LT(Vec3::distance(v, (Vec3::forward() + o) * 20), 1e-3f);
  }
}

// A net of single vertices, each with its own normal, to see which ones the ball pulls.
struct Net {
  // The script sits on the goal and the mesh on a child 5 units ahead, so world z 5 is local z 0.
  // The mesh starts empty: vertices and normals have to be added before the first frame, when the
  // script copies the rest shape.
  explicit Net(pitch::World& w) {
    GameObject* go = w.createObject("Goal");
    script = go->addComponent<Goal_Script>();
    GameObject* net = w.createObject("Net", go->transform());
    net->transform()->setPosition({0, 0, 5});
    renderer = net->addComponent<pitch::MeshRenderer>();
    auto mesh = std::make_shared<pitch::Mesh>();
    renderer->sharedMesh = mesh;
    script->red = renderer;
  }
  // Gives the vertex as it stands now, in the net's local space. The index is not checked, so it
  // must be below the vertex count.
  Vec3 vertex(int i) { return renderer->mesh()->vertices[static_cast<size_t>(i)]; }
  Goal_Script* script;
  pitch::MeshRenderer* renderer;
};

// Each vertex tests one rule of the pull, by distance or by normal, and all share one call to
// bulge.
TEST_F(Drill, TheNetBulgesOnlyWithinThreeUnitsAndTowardTheBall) {
  struct Case {
    Vec3 rest, normal;
    Vec3 expected;  // local, with the ball at the net's origin
    const char* what;
  };
  // The ball will be at the net's origin, so a rest position is also the vector from ball to
  // vertex. The one at 2.9 moves by 2.9 / 3, about 0.967, and ends near 1.933. The vertex at 3.0
  // faces the ball, so only its distance holds it; the last two are near enough, so only their
  // normals do.
  const Case cases[] = {
      {{0, 0, 0.9f}, {0, 0, -1}, {0, 0, 0}, "0.9 away: all the way to the ball"},
      {{0, 0, 2.9f}, {0, 0, -1}, {0, 0, 2.9f - 2.9f / 3.0f}, "2.9 away: a third of the way"},
      {{0, 3.0f, 0}, {0, -1, 0}, {0, 3.0f, 0}, "exactly 3.0 away: stays"},
      {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, "normal away from the ball: stays"},
      {{0, 1, 0}, {1, 0, 0}, {0, 1, 0}, "normal across the ball: stays"},
  };
  Net net(w);
  pitch::Mesh* mesh = net.renderer->mesh();
  // Vertices and normals go in as pairs, because a vertex and its normal share an index.
  for (const Case& c : cases) {
    mesh->vertices.push_back(c.rest);
    mesh->normals.push_back(c.normal);
  }
  frames(1);  // start copies the rest shape
  // The loops below index by case, so a rest copy of another size must end the test here.
  ASSERT_EQ(net.script->arrayOriginalVertices.size(), std::size(cases));
  // The world position of the net's origin; the result is true because some vertices are in reach.
  EXPECT_TRUE(net.script->bulge({0, 0, 5}));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Vec3 got = net.vertex(static_cast<int>(i));
    EXPECT_LT(Vec3::distance(got, cases[i].expected), 1e-4f) << cases[i].what;
  }
  // Far from the net every vertex is back at rest.
  EXPECT_FALSE(net.script->bulge({0, 50, 5}));
  // Compared exactly, without the tolerance used above: the vertices return to the copied rest
  // values, so repeated bulges cannot add up to a drift.
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(net.vertex(static_cast<int>(i)), cases[i].rest);
}

// Calls the trigger handlers by hand, as physics would while the ball is in the net and when it
// leaves.
TEST_F(Drill, TheNetSlowsTheBallOnlyWhileItIsIn) {
  Net net(w);
  // One vertex, 1 unit from where the ball is placed and facing it, so it is sure to be pulled.
  net.renderer->mesh()->vertices.push_back({0, 0, 1});
  net.renderer->mesh()->normals.push_back({0, 0, -1});
  GameObject* b = ball({0, 0, 5});
  auto* body = b->getComponent<pitch::Rigidbody>();
  // A drag of its own, so that the value restored on leaving can be told from the net's.
  body->setDrag(0.3f);
  frames(1);
  auto* collider = b->getComponent<pitch::SphereCollider>();
  net.script->onTriggerStay(collider);
  EXPECT_EQ(body->drag(), Goal_Script::kNetDrag);
  // A second stay finds the net's drag already on the ball. If the script saved that as the old
  // drag, leaving would restore the wrong value.
  net.script->onTriggerStay(collider);
  net.script->onTriggerExit(collider);
  EXPECT_EQ(body->drag(), 0.3f);
  const Vec3 bulged = net.vertex(0);
  EXPECT_NE(bulged, (Vec3{0, 0, 1}));  // the net keeps its last shape
}

// No frame runs in this test, so the ball changes hands only through the direct calls to the
// handler.
TEST_F(Drill, TheHandOverGivesTheBallToAHomePlayerOnlyFromTheOtherSide) {
  GameObject* b = ball({0, 0, 0});
  auto* ballComponent = b->getComponent<football::Ball>();
  auto* volume = w.createObject("HandOver")->addComponent<mypas>();
  volume->ball = b;
  GameObject* home = tagged("Home", "PlayerTeam1");
  GameObject* mate = tagged("Mate", "PlayerTeam1");
  GameObject* rival = tagged("Rival", "OponentTeam");
  GameObject* keeper = tagged("Keeper", "GoalKeeper_Opponent");
  // The handler is given a collider, so each one who enters needs one.
  for (GameObject* g : {home, mate, rival, keeper}) g->addComponent<pitch::BoxCollider>()->setTrigger(true);
  struct Case {
    GameObject* owner;
    GameObject* entering;
    GameObject* after;
  };
  const Case cases[] = {
      {nullptr, home, nullptr},  // a free ball stays free
      {mate, home, mate},        // a home player already has it
      {rival, home, home},       // taken from the other side
      {keeper, home, home},      // from the other keeper too
      {rival, keeper, rival},    // only home players take it
  };
  for (const Case& c : cases) {
    // The owner is set for each row, so no row depends on the one before it.
    ballComponent->owner = c.owner;
    volume->onTriggerEnter(c.entering->getComponent<pitch::BoxCollider>());
    EXPECT_EQ(ballComponent->owner.get(), c.after)
        << (c.owner ? c.owner->name : "nobody") << " / " << c.entering->name << " -> "
        << (ballComponent->owner ? ballComponent->owner->name : "nobody");
  }
  // A null collider must be passed over. The last row leaves the rival as owner, and that is what
  // the check after it relies on.
  volume->onTriggerEnter(nullptr);
  EXPECT_EQ(ballComponent->owner.get(), rival);
}

// Calls zoom with a finger distance directly, with no input involved, first on the follow camera's
// values and then on an orthographic camera.
TEST_F(Drill, PinchingMovesTheFollowCameraWithinItsBounds) {
  struct Case {
    float height, tilt, d;
    float heightAfter, tiltAfter;
  };
  // Height and tilt both change by 0.2 times d and are then held to their ranges. From 8 and 28, d
  // = -10 would give 6 and 26, held to 7.5 and 27; from 11 and 33, d = 20 would give 15 and 37,
  // held to 12 and 34.
  const Case cases[] = {
      {12, 29, -10, 10, 27},   // fingers apart: lower and flatter, the tilt stops at 27
      {8, 28, -10, 7.5f, 27},  // down to 7.5
      {9, 30, 5, 10, 31},      // fingers together: higher and steeper
      {11, 33, 20, 12, 34},    // up to 12 and 34
  };
  auto* zoom = w.createObject("Camera")->addComponent<kit::PinchZoom>();
  for (const Case& c : cases) {
    // Both values are static and outlast a call, so each row sets them before it zooms.
    kit::my_camera_follow::YCamera = c.height;
    kit::my_camera_follow::xCamera = c.tilt;
    zoom->zoom(c.d);
    EXPECT_FLOAT_EQ(kit::my_camera_follow::YCamera, c.heightAfter) << c.d;
    EXPECT_FLOAT_EQ(kit::my_camera_follow::xCamera, c.tiltAfter) << c.d;
  }
  // An orthographic camera changes size instead, never below 0.1.
  auto* cam = zoom->gameObject()->addComponent<pitch::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 2;
  zoom->camera = cam;
  // The size grows by half of d: 2 + 0.5 = 2.5.
  zoom->zoom(1);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 2.5f);
  // Goes on from 2.5: 50 less would be negative, so the lower bound takes over.
  zoom->zoom(-100);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 0.1f);
}

TEST_F(Drill, TwoFingersMovingApartLowerTheCamera) {
  // Local to the test, so it must outlive the last frame run here, and it does: no frame runs
  // after the body ends.
  pitch::InputSystem input;
  w.addSystem(&input);
  auto* cam = w.createObject("Camera");
  cam->addComponent<kit::PinchZoom>();
  auto* follow = cam->addComponent<kit::my_camera_follow>();
  frames(1);  // the follow camera starts at 12 and 29
  pitch::input::pushTouchDown(0, {600, 300});
  pitch::input::pushTouchDown(1, {700, 300});
  // A frame with both fingers at rest gives the next one an earlier distance, 100 pixels, to
  // compare with.
  frames(1);
  // Both moves go in before one frame, so they count as a single change from 100 to 120 pixels.
  pitch::input::pushTouchMove(0, {590, 300});
  pitch::input::pushTouchMove(1, {710, 300});
  frames(1);  // 20 pixels apart: d = -20
  // 12 - 20 * 0.2 = 8. The tilt would fall by 4 to 25 and is held at 27.
  EXPECT_FLOAT_EQ(kit::my_camera_follow::YCamera, 8);
  EXPECT_FLOAT_EQ(kit::my_camera_follow::xCamera, 27);
  (void)follow;
}

// One notch must act like a pinch of kWheelPixels, with the same factor and the same bounds.
TEST_F(Drill, TheMouseWheelZoomsAsAPinchDoes) {
  pitch::InputSystem input;
  w.addSystem(&input);
  auto* cam = w.createObject("Camera");
  cam->addComponent<kit::PinchZoom>();
  cam->addComponent<kit::my_camera_follow>();
  frames(1);                    // 12 and 29
  pitch::input::pushScroll(1);  // a notch away from the player: in, as fingers opening
  frames(1);
  EXPECT_FLOAT_EQ(kit::my_camera_follow::YCamera, 12 - kit::PinchZoom::kWheelPixels * 0.2f);
  EXPECT_LT(kit::my_camera_follow::xCamera, 29);
  // Far more notches than the way back needs, so that the upper bound is what stops the height.
  for (int i = 0; i < 20; ++i) {
    pitch::input::pushScroll(-1);
    frames(1);
  }
  EXPECT_FLOAT_EQ(kit::my_camera_follow::YCamera, 12) << "out, up to the pinch's bound";
  frames(1);
  EXPECT_FLOAT_EQ(kit::my_camera_follow::YCamera, 12) << "a frame without a turn does nothing";
}

// The camera ends 18 units to the side of the target on x, level with it on z. Its height is 12
// itself, not 12 above the target's 0.2.
TEST_F(Drill, TheFollowCameraSettlesSideOnToItsTarget) {
  GameObject* target = w.createObject("Ball");
  target->transform()->setPosition({4, 0.2f, 10});
  auto* cam = w.createObject("Camera")->addComponent<kit::my_camera_follow>();
  cam->target = target->transform();
  cam->rate = 0.1f;
  // 600 frames, to let the easing die out to within the tolerance.
  seconds(10);
  EXPECT_LT(Vec3::distance(cam->transform()->position(), {4 - 18, 12, 10}), 1e-3f);
  const Vec3 e = cam->transform()->eulerAngles();
  EXPECT_NEAR(e.x, 29, 1e-2f);
  // A yaw of 90 looks along +x, from the camera at -14 towards the target at 4.
  EXPECT_NEAR(e.y, 90, 1e-2f);
}

// The checks fall at 1 s and 2 s. The test looks at 0.5, 1.1, 1.6 and 2.1 s, well clear of them,
// so a frame more or less does not matter.
TEST_F(Drill, TheRunnerChoosesToRunOnlyAtItsOneSecondChecks) {
  GameObject* target = w.createObject("Target");
  target->transform()->setPosition({0, 0, 30});
  auto* runner = w.createObject("Runner")->addComponent<SmoothFollow>();
  runner->target = target->transform();
  seconds(0.5);
  EXPECT_FALSE(runner->run);  // no check yet
  EXPECT_FLOAT_EQ(runner->rate, SmoothFollow::kJog);
  seconds(0.6);
  EXPECT_TRUE(runner->run);
  // Brought within 11 units, it keeps running until the next check.
  target->transform()->setPosition(runner->transform()->position() + Vec3{0, 0, 5});
  seconds(0.5);
  EXPECT_TRUE(runner->run);
  // The distance is already under the limit while run is still true, so distance is kept up to
  // date but the choice waits for its check.
  EXPECT_LT(runner->distance, SmoothFollow::kRunFrom);
  seconds(0.5);
  EXPECT_FALSE(runner->run);
  // Exact equality below: a runner that has stopped must not creep at all.
  const Vec3 stopped = runner->transform()->position();
  seconds(0.5);
  EXPECT_EQ(runner->transform()->position(), stopped);
}

TEST_F(Drill, TheFlashShowsForOneSecondAndTheBallHidesInWhatHidesIt) {
  GameObject* b = ball({0, 0, 0});
  GameObject* flash = w.createObject("Flash");
  // Hidden at first, so that showing it can only be the effect's doing.
  flash->setActive(false);
  auto* effect = w.createObject("Goal")->addComponent<net_Effect>();
  effect->myCapsule = flash;
  GameObject* stray = tagged("Stray", "Untagged");
  stray->addComponent<pitch::BoxCollider>();
  // Something other than the ball passes through and must not set off the flash.
  effect->onTriggerEnter(stray->getComponent<pitch::BoxCollider>());
  EXPECT_FALSE(flash->activeSelf());
  effect->onTriggerEnter(b->getComponent<pitch::SphereCollider>());
  EXPECT_TRUE(flash->activeSelf());
  seconds(0.9);
  EXPECT_TRUE(flash->activeSelf());
  // Now 1.1 s after the ball came in, past the one second.
  seconds(0.2);
  EXPECT_FALSE(flash->activeSelf());

  auto* hiding = b->addComponent<Ball1>();
  GameObject* wall = tagged("Wall", "Untagged");
  GameObject* hole = tagged("Hole", "HideBall");
  // Filled by hand with only the object that was hit, and used again for both contacts.
  pitch::Collision c;
  c.gameObject = wall;
  hiding->onCollisionEnter(c);
  EXPECT_TRUE(b->activeSelf());
  // Only the tag differs in kind from the wall, and this one hides the ball.
  c.gameObject = hole;
  hiding->onCollisionEnter(c);
  EXPECT_FALSE(b->activeSelf());
  // Both contacts are logged with tag and name, also the one that hides nothing. Turning the echo
  // off in SetUp does not keep lines from being found here.
  EXPECT_TRUE(pitch::log::contains("hit Untagged Wall"));
  EXPECT_TRUE(pitch::log::contains("hit HideBall Hole"));
}

}  // namespace
