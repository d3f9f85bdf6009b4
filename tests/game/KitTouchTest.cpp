// Touches on 3D objects: what each relay hears as fingers press, slide and lift, the kit button
// built on it, the other relays, and the button's quad.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NineSliceRenderer.h"
#include "kit/MessageRelays.h"
#include "kit/MouseMessageRelay.h"
#include "kit/QuarnelUIButton.h"
#include "kit/TouchProjector.h"
#include "kit/UVQuad.h"

namespace {

using kit::MouseMessageRelay;
using kit::QuarnelUIButton;
using pitch::GameObject;
using pitch::Vec2;
using Log = std::vector<std::string>;

// A camera looking down +z at two buttons, "A" on the left and "B" on the right, each noting
// what its relay and its button raise.
class KitTouch : public ::testing::Test {
 protected:
  pitch::World w;
  pitch::InputSystem input;
  pitch::PhysicsWorld physics;
  // A map keeps references to its values valid as more names are added. The handlers made in
  // button() hold such references, so a container that moves its elements would break them.
  std::map<std::string, Log> heard;
  GameObject* a = nullptr;
  GameObject* b = nullptr;

  void SetUp() override {
    pitch::resetProcessState();
    pitch::log::setEcho(false);
    pitch::Screen::setSize(800, 600);
    w.addSystem(&input);
    w.addSystem(&physics);
    GameObject* cam = w.createObject("Camera");
    cam->transform()->setPosition({0, 0, -10});
    cam->addComponent<pitch::Camera>();
    // The boxes are 1.5 wide, so A covers x from -2.75 to -1.25 and B from 1.25 to 2.75. No single
    // touch can hit both.
    a = button("A", {-2, 0, 0});
    b = button("B", {2, 0, 0});
    w.frame(1.0 / 60);
  }
  // With collider false the object gets neither a box nor a relay, only the button component,
  // whose own events are still noted.
  GameObject* button(const std::string& name, pitch::Vec3 at, bool collider = true) {
    GameObject* go = w.createObject(name);
    go->transform()->setPosition(at);
    if (collider) go->addComponent<pitch::BoxCollider>()->setSize({1.5f, 1.5f, 0.2f});
    auto* relay = collider ? go->addComponent<MouseMessageRelay>() : nullptr;
    auto* btn = go->addComponent<QuarnelUIButton>();
    Log& log = heard[name];
    if (relay) {
      // The log is captured by reference and the word by value, because the returned handler is
      // called long after note() has returned. The words are string literals, so the stored
      // pointers stay valid.
      auto note = [&log](const char* what) { return [&log, what](MouseMessageRelay*) { log.emplace_back(what); }; };
      relay->OnDown.add(note("down"));
      relay->OnOver.add(note("over"));
      relay->OnDrag.add(note("drag"));
      relay->OnEnter.add(note("enter"));
      relay->OnExit.add(note("exit"));
      relay->OnUp.add(note("up"));
      relay->OnUpAsButton.add(note("click"));
    }
    auto noteButton = [&log](const char* what) { return [&log, what](QuarnelUIButton*) { log.emplace_back(what); }; };
    btn->onDown.add(noteButton("Button down"));
    btn->onUp.add(noteButton("Button up"));
    btn->onUpAsButton.add(noteButton("Button click"));
    return go;
  }
  // Projects the object's position through the camera, so touches land on it without pixel
  // positions written into the tests.
  static Vec2 at(const GameObject* go) {
    Vec2 p;
    EXPECT_TRUE(kit::TouchProjector::screenPointOf(go, p));
    return p;
  }
  void frame() { w.frame(1.0 / 60); }
  // Everything heard since the last call, for one object.
  Log take(const std::string& name) {
    Log out;
    out.swap(heard[name]);
    return out;
  }
};

TEST_F(KitTouch, APressThatStaysOnARelayIsAClick) {
  // SetUp adds only a Camera component, so the projector must have been put there on behalf of the
  // relays.
  ASSERT_NE(w.find("Camera")->getComponent<kit::TouchProjector>(), nullptr) << "a relay equips every camera";
  pitch::input::pushTouchDown(3, at(a));
  frame();
  // One frame delivers the whole press, and the order is part of the check: the relay notes "down"
  // before the button does, and "over" comes before "enter".
  EXPECT_EQ(take("A"), (Log{"down", "Button down", "over", "enter"}));
  EXPECT_TRUE(a->getComponent<QuarnelUIButton>()->down);
  frame();  // held still
  // Of the events noted here, only "over" repeats for a resting finger. There is no "drag" without
  // movement.
  EXPECT_EQ(take("A"), (Log{"over"}));
  pitch::input::pushTouchUp(3, at(a));
  frame();
  // The button is released before the click is raised, so a click handler finds it already up.
  // "exit" comes last because a lifted finger is over nothing.
  EXPECT_EQ(take("A"), (Log{"up", "Button up", "click", "Button click", "exit"}));
  EXPECT_TRUE(take("B").empty());
}

TEST_F(KitTouch, ATouchThatSlidesOntoAButtonPressesNothing) {
  // A point 200 pixels away in y misses the button. The log is not taken after the first frame, so
  // the check below also proves that the press out there left nothing in it.
  const Vec2 off = at(a) + Vec2{0, 200};
  pitch::input::pushTouchDown(1, off);
  frame();
  pitch::input::pushTouchMove(1, at(a));
  frame();
  EXPECT_EQ(take("A"), (Log{"over", "drag", "enter"}));
  pitch::input::pushTouchUp(1, at(a));
  frame();
  // The relay hears the finger lift, but there is no "click" and no "Button up", since the press
  // did not begin here and the button never went down.
  EXPECT_EQ(take("A"), (Log{"up", "exit"}));
  EXPECT_FALSE(a->getComponent<QuarnelUIButton>()->down);
}

TEST_F(KitTouch, SlidingFromOneButtonToAnotherCancelsTheClick) {
  pitch::input::pushTouchDown(1, at(a));
  frame();
  // Drops the events of the press, so the next take holds only what the slide caused.
  take("A");
  pitch::input::pushTouchMove(1, at(b));
  frame();
  // Leaving lets the button up at once, without waiting for the finger to lift, and raises no
  // click. B then gets "enter" but no "down".
  EXPECT_EQ(take("A"), (Log{"exit", "Button up"}));
  EXPECT_EQ(take("B"), (Log{"over", "drag", "enter"}));
  pitch::input::pushTouchUp(1, at(b));
  frame();
  EXPECT_EQ(take("B"), (Log{"up", "exit"}));
  EXPECT_TRUE(take("A").empty());
}

TEST_F(KitTouch, TwoFingersOnTwoButtonsKeepTheirOwnEvents) {
  pitch::input::pushTouchDown(1, at(a));
  frame();
  pitch::input::pushTouchDown(2, at(b));
  frame();
  // These entries cover two frames: the first four come from A's own press, and the last "over"
  // from the frame in which the other finger went down on B.
  EXPECT_EQ(take("A"), (Log{"down", "Button down", "over", "enter", "over"}));
  EXPECT_EQ(take("B"), (Log{"down", "Button down", "over", "enter"}));
  pitch::input::pushTouchUp(1, at(a));
  frame();
  EXPECT_EQ(take("A"), (Log{"up", "Button up", "click", "Button click", "exit"}));
  EXPECT_EQ(take("B"), (Log{"over"}));
  // The index is the projector's slot, not the finger id: finger 2 sits in slot 1. It keeps that
  // slot after finger 1 has lifted from slot 0.
  EXPECT_EQ(b->getComponent<MouseMessageRelay>()->touchIndex, 1);
  pitch::input::pushTouchUp(2, at(b));
  frame();
  EXPECT_EQ(take("B"), (Log{"up", "Button up", "click", "Button click", "exit"}));
}

TEST_F(KitTouch, ATwentyFirstFingerWaitsForASlotAndThenCannotClick) {
  int downs = 0, clicks = 0, ups = 0;
  auto* relay = a->getComponent<MouseMessageRelay>();
  relay->OnDown.add([&](MouseMessageRelay*) { ++downs; });
  relay->OnUpAsButton.add([&](MouseMessageRelay*) { ++clicks; });
  relay->OnUp.add([&](MouseMessageRelay*) { ++ups; });
  // Fingers 100 to 120 go down in the same frame. The projector follows twenty at a time, so 100
  // to 119 are heard and 120 is left over.
  for (int f = 0; f < 21; ++f) pitch::input::pushTouchDown(100 + f, at(a));
  frame();
  EXPECT_EQ(downs, 20);
  auto* projector = w.find("Camera")->getComponent<kit::TouchProjector>();
  EXPECT_EQ(projector->fingerInSlot(0), 100);
  // Lifting finger 100 frees slot 0. Two frames are run, leaving one to end the old touch and one
  // for the waiting finger to move in.
  pitch::input::pushTouchUp(100, at(a));
  frame();
  frame();
  EXPECT_EQ(projector->fingerInSlot(0), 120) << "the waiting finger takes the freed slot";
  // Starts at 1 because finger 100 has already been lifted above.
  for (int f = 1; f < 21; ++f) pitch::input::pushTouchUp(100 + f, at(a));
  frame();
  EXPECT_EQ(downs, 20);
  // Each finger ends with an "up", including 120, which makes 21. Finger 120 took its slot when
  // already pressed, so it gave no "down" and can give no click, which leaves 20 of each.
  EXPECT_EQ(ups, 21);
  EXPECT_EQ(clicks, 20);
}

TEST_F(KitTouch, DownChangesOnlyOnANewValueAndAButtonWithoutAColliderHearsNoTouch) {
  auto* btn = a->getComponent<QuarnelUIButton>();
  // Each value is set twice, yet only the two real changes appear in the log.
  btn->setDown(true);
  btn->setDown(true);
  btn->setDown(false);
  btn->setDown(false);
  EXPECT_EQ(take("A"), (Log{"Button down", "Button up"}));

  GameObject* bare = button("Bare", {0, 2, 0}, false);
  frame();
  EXPECT_EQ(bare->getComponent<MouseMessageRelay>(), nullptr);
  Vec2 p;
  ASSERT_TRUE(kit::TouchProjector::screenPointOf(bare, p));
  pitch::input::pushTouchDown(4, p);
  frame();
  pitch::input::pushTouchUp(4, p);
  frame();
  EXPECT_TRUE(take("Bare").empty());
  int holds = 0;
  auto* bareButton = bare->getComponent<QuarnelUIButton>();
  bareButton->onHold.add([&](QuarnelUIButton*) { ++holds; });
  // Set from code, the down state works without a collider, and it holds until something sets it
  // back.
  bareButton->setDown(true);
  frame();
  frame();
  EXPECT_EQ(take("Bare"), (Log{"Button down"}));
  EXPECT_EQ(holds, 2) << "held every frame while down";
}

TEST_F(KitTouch, TheButtonsLooksOnItsQuadAndItsNineSliceRenderer) {
  GameObject* go = w.createObject("Key");
  // Kept inactive until the looks are assigned, so the components start with them already in
  // place.
  go->setActive(false);
  go->transform()->setPosition({0, -2, 0});
  go->addComponent<pitch::BoxCollider>();
  go->addComponent<pitch::MeshRenderer>();
  auto* quad = go->addComponent<kit::UVQuad>();
  auto* nine = go->addComponent<pitch::NineSliceRenderer>();
  auto* btn = go->addComponent<QuarnelUIButton>();
  // The up look uses the left half of the texture and the down look the right half. The nine-slice
  // rectangles likewise differ only in x, 0 against 64, so comparing x is enough to tell them
  // apart.
  btn->uvsUp = {{0, 0}, {0.5f, 0}, {0.5f, 1}, {0, 1}};
  btn->uvsDown = {{0.5f, 0}, {1, 0}, {1, 1}, {0.5f, 1}};
  btn->ninesliceUp = {0, 0, 64, 64};
  btn->ninesliceDown = {64, 0, 64, 64};
  go->setActive(true);
  frame();
  const pitch::Mesh& m = *quad->mesh;
  EXPECT_EQ(m.vertices,
            (std::vector<pitch::Vec3>{{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}));
  // The corners run around the square from the lower left. Taken as 0, 2, 1 and 0, 3, 2, both
  // triangles have a cross product along -z, which agrees with the normals and faces the camera at
  // z = -10.
  EXPECT_EQ(m.indices, (std::vector<uint32_t>{0, 2, 1, 0, 3, 2}));
  EXPECT_EQ(m.normals, std::vector<pitch::Vec3>(4, {0, 0, -1}));
  EXPECT_EQ(go->getComponent<pitch::MeshRenderer>()->sharedMesh, quad->mesh);
  EXPECT_EQ(m.uvs, btn->uvsUp);
  EXPECT_EQ(nine->sourceRect.x, btn->ninesliceUp.x);
  // The touch reaches the button through the collider added above. One frame is enough for both
  // the quad and the nine-slice to change.
  pitch::input::pushTouchDown(5, at(go));
  frame();
  EXPECT_EQ(quad->mesh->uvs, btn->uvsDown);
  EXPECT_EQ(nine->sourceRect.x, btn->ninesliceDown.x);
  EXPECT_FALSE(nine->rebuild) << "rebuilt in the frame the look changed";
  EXPECT_EQ(nine->builtMesh().vertices.empty(), false);
  pitch::input::pushTouchUp(5, at(go));
  frame();
  EXPECT_EQ(quad->mesh->uvs, btn->uvsUp);
}

TEST_F(KitTouch, ContactAndDisableRelaysForwardToTheirSubscribers) {
  GameObject* floor = w.createObject("Floor");
  floor->transform()->setPosition({0, -20, 0});
  floor->addComponent<pitch::BoxCollider>()->setSize({10, 1, 10});
  auto* relay = floor->addComponent<kit::ColliderMessageRelay>();
  auto* life = floor->addComponent<kit::LifecycleMessageRelay>();
  std::vector<std::string> seen;
  // The collision names the other object, so the floor's relay reports the rock. The "?" keeps the
  // handler from reading through a null object.
  relay->collisionEnter.add([&](kit::ColliderMessageRelay*, const pitch::Collision& c) {
    seen.push_back("enter " + (c.gameObject ? c.gameObject->name : std::string("?")));
  });
  life->disabled.add([&](kit::LifecycleMessageRelay* r) { seen.push_back("disabled " + r->gameObject()->name); });
  GameObject* rock = w.createObject("Rock");
  rock->transform()->setPosition({0, -18, 0});
  rock->addComponent<pitch::SphereCollider>();
  rock->addComponent<pitch::Rigidbody>();
  // The floor's top is at -19.5 and the rock's centre starts at -18. The loop ends at the first
  // event and gives up after 120 frames, two seconds, so a missed contact fails the test rather
  // than hanging it.
  for (int i = 0; i < 120 && seen.empty(); ++i) frame();
  floor->setActive(false);
  EXPECT_EQ(seen, (std::vector<std::string>{"enter Rock", "disabled Floor"}));
}

}  // namespace
