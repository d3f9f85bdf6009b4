/*
 * Assembles a world in memory and wires the match objects to each other by hand, with no scene
 * file involved. The constructor does all the setup in dependency order: process-wide state first,
 * then the world's systems, the controller and the ball, and last the keepers and players, whose
 * fields need pointers to the two before them. Tests then change the public members directly and
 * call `frames()` to advance the world in fixed steps. The pointers refer to objects created in
 * `w`, so they are of use only while the fixture lives.
 */
#pragma once
// A small pitch built in code for the keeper, restart and HUD tests: the controller on a main
// camera, the ball, a few outfield players of each side and the two keepers, on real physics and
// animation with the game's own clips. Nothing moves until a test steps frames, so a test can
// also call one rule directly and look at what it did.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/input/InputEvents.h"
#include "engine/physics/Physics.h"
#include "engine/services/Settings.h"
#include "football/Ball.h"
#include "football/CoreGame.h"
#include "football/GoalKeeperr.h"
#include "football/Player.h"

namespace pitchtest {

using namespace football;

using pitch::GameObject;
using pitch::Vec3;
using S = CoreGame::InGameState;
using KS = GoalKeeperr::GoalKeeper_State;
using PS = Player::Player_State;

// Built on the first call and shared by every later one. It is const, so one test cannot change
// the list another gets.
inline const std::vector<std::string>& playerClips() {
  static const std::vector<std::string> clips = {"footballer/rest",   "footballer/walk",  "footballer/running",
                                                 "footballer/pass",   "footballer/shoot", "footballer/walk_back",
                                                 "footballer/tackle", "footballer/win",   "footballer/lose"};
  return clips;
}

// Ten keeper clips plus five that also stand in the players' list, since a keeper walks, runs and
// shoots with the outfield moves.
inline const std::vector<std::string>& keeperClips() {
  static const std::vector<std::string> clips = {"keeper/gk_guard_rest",      "keeper/gk_save",
                                                 "keeper/gk_save_down",       "keeper/gk_save_up",
                                                 "keeper/gk_raise_ball",      "keeper/gk_throw_up",
                                                 "keeper/gk_clear_left_up",   "keeper/gk_clear_right_up",
                                                 "keeper/gk_clear_left_down", "keeper/gk_clear_right_down",
                                                 "footballer/running",        "footballer/walk",
                                                 "footballer/rest",           "footballer/walk_back",
                                                 "footballer/shoot"};
  return clips;
}

class PitchFixture {
 public:
  // Two local and two computer outfield players unless told otherwise.
  explicit PitchFixture(std::initializer_list<Vec3> localSpots = {{-4, 0, -10}, {4, 0, -10}},
                        std::initializer_list<Vec3> visitSpots = {{-4, 0, 10}, {4, 0, 10}}) {
    // The reset comes before the log, seed and time scale settings so that it cannot undo them.
    // The fixed seed repeats the same random draws on each run.
    pitch::resetProcessState();
    pitch::log::setEcho(false);
    pitch::random::seed(7);
    w.addSystem(&physics);
    w.addSystem(&animation);
    pitch::Time::setTimeScale(1);

    camera = w.createObject("InGame");
    camera->tag = "MainCamera";
    camera->transform()->setPosition({0, 15, -20});
    core = camera->addComponent<CoreGame>();
    // Set directly, so play is already open and no test has to go through a kick-off.
    core->state = S::PLAYING;

    center = w.createObject("Center");
    GameObject* ground = w.createObject("Ground");
    ground->addComponent<pitch::BoxCollider>()->setSize({80, 1, 100});
    // The box is 1 high and centred at -0.5, so its top lies at y = 0, where the players' feet
    // are. The ball, 0.18 in radius, starts at y = 0.18 and just touches it.
    ground->transform()->setPosition({0, -0.5f, 0});

    ballObject = w.createObject("Ball");
    ballObject->tag = "Ball";
    ballObject->transform()->setPosition({0, 0.18f, 0});
    ballObject->addComponent<pitch::SphereCollider>()->setRadius(0.18f);
    ballBody = ballObject->addComponent<pitch::Rigidbody>();
    ballBody->setMass(8);
    ball = ballObject->addComponent<Ball>();

    // The local side defends the -z end and faces +z at yaw 0; the visitors are turned 180 to face
    // them.
    keeperLocal = keeper("GoalKeeper", {0, 0, -26}, 0);
    keeperVisit = keeper("GoalKeeper_Opponent", {0, 0, 26}, 180);
    for (Vec3 p : localSpots) locals.push_back(player("PlayerTeam1", p, 0));
    for (Vec3 p : visitSpots) visits.push_back(player("OponentTeam", p, 180));

    core->Ball = ball;
    core->center = center->transform();
    core->goalkeeper = keeperLocal->gameObject();
    core->GoalKeeper_Opponent = keeperVisit->gameObject();
    for (Player* p : locals) {
      core->players.push_back(p->gameObject());
      core->playersLocal.push_back(p);
    }
    for (Player* p : visits) {
      core->oponents.push_back(p->gameObject());
      core->playersVisit.push_back(p);
    }
    ball->coreGame = core;
    // `keeper()` leaves these three fields unset, so a keeper that a test adds itself needs them
    // filled in the same way.
    for (GoalKeeperr* k : {keeperLocal, keeperVisit}) {
      k->Ball = ball;
      k->coreGame = core;
      k->centro_campo = center->transform();
    }
  }

  // The time scale is process-wide, so a test that slowed or stopped it would otherwise pass that
  // on to the next one.
  ~PitchFixture() { pitch::Time::setTimeScale(1); }

  // Needs `core` and `ball` to be set already, as it copies both. It does not enter the player in
  // `locals`, `visits` or the controller's lists; the constructor does that.
  Player* player(const char* tag, Vec3 at, float yaw) {
    // The number is how many players are already listed: with the default spots the locals get 0
    // and 1, the visitors 2 and 3.
    GameObject* go = w.createObject(std::string(tag) + " " + std::to_string(locals.size() + visits.size()));
    go->tag = tag;
    go->transform()->setPosition(at);
    go->transform()->setRotation(pitch::Quat::euler(0, yaw, 0));
    GameObject* toe = w.createObject("RightToeBase", go->transform());
    toe->transform()->setLocalPosition({0.1f, 0.05f, 0.15f});
    auto* body = go->addComponent<pitch::Rigidbody>();
    // Kinematic and free of gravity, so the player stays where his transform is put and is not
    // pushed about by contacts.
    body->setKinematic(true);
    body->setUseGravity(false);
    auto* capsule = go->addComponent<pitch::CapsuleCollider>();
    capsule->setRadius(0.35f);
    capsule->setHeight(1.8f);
    capsule->setCenter({0, 0.95f, 0});
    go->addComponent<pitch::Animation>()->clips = playerClips();
    Player* p = go->addComponent<Player>();
    // Despite the field's name, this is the right toe.
    p->hand_bone = toe->transform();
    p->coreGame = core;
    p->Ball = ball;
    p->Speed = 1;
    return p;
  }

  GoalKeeperr* keeper(const char* tag, Vec3 at, float yaw) {
    GameObject* go = w.createObject(tag);
    go->tag = tag;
    go->transform()->setPosition(at);
    go->transform()->setRotation(pitch::Quat::euler(0, yaw, 0));
    // No field is given the hand or the head, so their exact names are the way to find them under
    // the keeper.
    GameObject* hand = w.createObject("Bip001 R Hand", go->transform());
    hand->transform()->setLocalPosition({0.3f, 1.2f, 0.3f});
    w.createObject("Bip001 Head", go->transform())->transform()->setLocalPosition({0, 1.7f, 0});
    auto* body = go->addComponent<pitch::Rigidbody>();
    body->setKinematic(true);
    body->setUseGravity(false);
    auto* capsule = go->addComponent<pitch::CapsuleCollider>();
    capsule->setRadius(0.4f);
    capsule->setHeight(1.8f);
    capsule->setCenter({0, 0.91f, 0});
    go->addComponent<pitch::Animation>()->clips = keeperClips();
    return go->addComponent<GoalKeeperr>();
  }

  pitch::Animation* anim(pitch::Component* c) { return c->getComponent<pitch::Animation>(); }

  // Steps of 1/30 s at time scale 1: `frames(15)` is half a second of play. Zero or less does
  // nothing.
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.frame(kFrame);
  }

  static constexpr double kFrame = 1.0 / 30.0;

  pitch::World w;
  pitch::PhysicsWorld physics;
  pitch::AnimationSystem animation;
  GameObject* camera = nullptr;
  CoreGame* core = nullptr;
  GameObject* center = nullptr;
  GameObject* ballObject = nullptr;
  pitch::Rigidbody* ballBody = nullptr;
  Ball* ball = nullptr;
  GoalKeeperr* keeperLocal = nullptr;
  GoalKeeperr* keeperVisit = nullptr;
  // In the order of the constructor's spots, and so of the controller's lists: by default
  // `locals[0]` stands at x = -4.
  std::vector<Player*> locals, visits;
};

}  // namespace pitchtest
