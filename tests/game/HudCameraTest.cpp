// The match HUD and the pieces around the play: the score text, the pause button (through a real
// touch on it), the buttons that leave the match, the follow camera's bounds and easing, and the
// small pitch-side components.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "football/HomeButtonHUD.h"
#include "football/MaterialSound.h"
#include "football/MyCamera.h"
#include "football/PauseResumeHUD.h"
#include "football/PlayMatchHUD.h"
#include "football/ScoreHUD.h"
#include "football/Shadow.h"
#include "football/SpringCollider.h"
#include "football/campositionsetting.h"
#include "tests/game/PitchFixture.h"

using namespace football;

using namespace pitchtest;
using pitch::Vec3;

namespace {

// Makes the contact that physics would report, so that a test can call onCollisionEnter directly
// with a chosen speed. The object must not be null; its rigidbody may be missing.
pitch::Collision hitBy(GameObject* other, Vec3 relativeVelocity) {
  pitch::Collision c;
  c.gameObject = other;
  c.transform = other->transform();
  c.rigidbody = other->getComponent<pitch::Rigidbody>();
  c.relativeVelocity = relativeVelocity;
  return c;
}

}  // namespace

// The numbers are not padded, so the text grows with them: 10 and 0 give a longer line than 2 and
// 1.
TEST(HudScore, ShowsBothScoresAsTheyAre) {
  struct Case {
    int local, visiting;
    const char* shown;
  };
  for (const Case c : {Case{0, 0, "0    0"}, Case{2, 1, "2    1"}, Case{10, 0, "10    0"}, Case{3, 12, "3    12"}}) {
    PitchFixture f;
    GameObject* label = f.w.createObject("Score");
    auto* text = label->addComponent<pitch::ui::Text>();
    label->addComponent<ScoreHUD>();
    f.core->score_local = c.local;
    f.core->score_visiting = c.visiting;
    // The label takes the scores over during a frame, so one has to run after they are set.
    f.frames(1);
    EXPECT_EQ(text->text, c.shown);
  }
}

// Follows the wait after a goal through a pause and back, with touches that pass through input and
// interface as a player's would.
TEST(HudPause, PauseButtonFreezesTheKickOffWaitAndResumes) {
  PitchFixture f;
  pitch::InputSystem input;
  pitch::UiSystem ui;
  pitch::SceneManager scenes;
  f.w.addSystem(&input);
  f.w.addSystem(&ui);
  f.w.addSystem(&scenes);
  GameObject* canvas = f.w.createObject("Canvas");
  canvas->addComponent<pitch::ui::Canvas>();
  GameObject* button = pitch::SceneManager::instantiatePrefab("PauseButton", canvas->transform());
  // Everything below uses the button, so a prefab that fails to load ends the test here with the
  // loader's reason.
  ASSERT_NE(button, nullptr) << scenes.lastError();
  auto* hud = button->getComponent<PauseResumeHUD>();
  // A frame runs before the rectangle is read, so that the button has been started and laid out
  // when its centre becomes the touch point.
  f.frames(1);
  const pitch::Vec2 at = button->getComponent<pitch::ui::RectTransform>()->screenRect().center();
  // Press and release each get a frame of their own. Frames still run at time scale 0, which is
  // why the same tap can also end the pause.
  auto tap = [&] {
    pitch::input::pushTouchDown(5, at);
    f.frames(1);
    pitch::input::pushTouchUp(5, at);
    f.frames(1);
  };

  // A goal was scored; the kick-off wait runs.
  f.core->state = S::GOAL;
  f.frames(30);
  const float left = f.core->timeToKickOff;
  EXPECT_NEAR(left, 3, 0.05f);

  tap();
  EXPECT_TRUE(hud->bPaused);
  EXPECT_FLOAT_EQ(pitch::Time::timeScale(), 0);
  EXPECT_EQ(button->getComponent<pitch::ui::Image>()->spriteName, hud->continueSprite);
  // Taken after the release frame, so the wait has already stopped. The 300 frames that follow
  // must not change it or the match state.
  const float frozen = f.core->timeToKickOff;
  f.frames(300);
  EXPECT_FLOAT_EQ(f.core->timeToKickOff, frozen);
  EXPECT_EQ(f.core->state, S::GOAL);

  tap();
  EXPECT_FALSE(hud->bPaused);
  EXPECT_FLOAT_EQ(pitch::Time::timeScale(), 1);
  EXPECT_EQ(button->getComponent<pitch::ui::Image>()->spriteName, hud->pauseSprite);
  f.frames(1);
  EXPECT_LT(f.core->timeToKickOff, frozen);  // the wait goes on from where it stopped
  // Steps frame by frame until play starts; the limit of 200 keeps a wait that does not end from
  // hanging the test.
  for (int i = 0; i < 200 && f.core->state != S::PLAYING; ++i) f.frames(1);
  EXPECT_EQ(f.core->state, S::PLAYING);  // through the kick-off, on the clock left when paused
}

// Writes two tiny scenes to a temporary folder and checks which one each button loads, and when.
TEST(HudButtons, HomeAndPlayAgainLeaveTheMatch) {
  // mkdtemp writes the folder's name over the X characters, so this must be an array that can be
  // changed, not a literal pointer.
  char pattern[] = "/tmp/pitchside-hud-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  for (const char* scene : {"MainMenu", "matchstart"})
    std::ofstream(dir + "/" + scene + ".json") << "{ \"objects\": [ { \"name\": \"In " << scene << "\" } ] }";
  // Lists the scenes the manager can load from this folder.
  std::ofstream(dir + "/build.json") << "{ \"scenes\": [\"MainMenu\", \"matchstart\"] }";

  struct Case {
    bool home;
    const char* scene;
    float wait;
  };
  // A fresh match for each button, since pressing one replaces the scene.
  for (const Case c : {Case{true, "MainMenu", 1}, Case{false, "matchstart", 2}}) {
    SCOPED_TRACE(c.scene);
    PitchFixture f;
    pitch::SceneManagerConfig config;
    config.scenesDir = dir;
    pitch::SceneManager scenes(config);
    f.w.addSystem(&scenes);
    GameObject* overlay = f.w.createObject("loading");
    // Hidden first, so that its showing after the play button can be credited to OnClick.
    overlay->setActive(false);
    GameObject* button = f.w.createObject("Button");
    // The home button is pressed with time stopped, as from a paused match, and must set the scale
    // back to 1.
    pitch::Time::setTimeScale(c.home ? 0 : 1);
    if (c.home) {
      button->addComponent<HomeButtonHUD>()->OnClick();
      EXPECT_FLOAT_EQ(pitch::Time::timeScale(), 1);
    } else {
      auto* play = button->addComponent<PlayMatchHUD>();
      play->loading = overlay;
      play->OnClick();
      EXPECT_EQ(pitch::Settings::getString("KindCompetition"), "Friendly");
      EXPECT_TRUE(overlay->activeSelf());
    }
    // Turns the wait into frames at 30 a second and stops two short: 28 for home and 58 for
    // playing again. Four more frames then pass the mark by two, so a scene that changes too early
    // or too late is caught.
    const int before = static_cast<int>(c.wait * 30) - 2;
    f.frames(before);
    EXPECT_NE(scenes.activeName(), c.scene) << "left too early";
    f.frames(4);
    EXPECT_EQ(scenes.activeName(), c.scene);
    // The object named in the scene's file shows that its content was loaded, not just its name
    // taken.
    EXPECT_NE(f.w.find(std::string("In ") + c.scene), nullptr);
  }
  std::error_code ec;
  // With an error code, a folder that cannot be removed does not throw and fail the test.
  std::filesystem::remove_all(dir, ec);
}

// The camera first holds its present place within the bounds, then eases from there. Bounding the
// result instead would give other positions for the rows out of bounds.
TEST(HudCamera, BoundsActOnLastFramesPlaceBeforeEasing) {
  struct Case {
    const char* name;
    Vec3 start;
    Vec3 clamped;
  };
  // x has an upper bound only, z one on each side; the last row shows that a low x is left alone.
  const Case cases[] = {
      {"inside", {-5, 12, 3}, {-5, 12, 3}},
      {"beyond x 10", {12, 12, 3}, {10, 12, 3}},
      {"beyond z 15", {-5, 12, 20}, {-5, 12, 15}},
      {"beyond z -15", {-5, 12, -40}, {-5, 12, -15}},
      {"x below the bound is free", {-30, 12, 3}, {-30, 12, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PitchFixture f;
    auto* cam = f.camera->addComponent<MyCamera>();
    cam->Ball = f.ball;
    cam->targetOffsetPos = {-20, 15, 0};
    // Kinematic, so physics does not move the ball and the wanted place stays exact.
    f.ballBody->setKinematic(true);
    f.ballObject->transform()->setPosition({2, 0.18f, 5});
    f.frames(1);  // the camera finds its controller
    f.camera->transform()->setPosition(c.start);
    cam->oldTarget = Vec3::zero();
    // Called directly after the start is set, for exactly one easing step from a known place.
    cam->lateUpdate();
    const Vec3 desired = Vec3{2, 0.18f, 5} + cam->targetOffsetPos;
    EXPECT_EQ(cam->oldPos, c.clamped);
    // A tenth of the way from the bounded place. For the x row, {10, 12, 3} moves towards {-18,
    // 15.18, 5} and lands on {7.2, 12.318, 3.2}.
    EXPECT_EQ(f.camera->transform()->position(), c.clamped + (desired - c.clamped) * 0.1f);
    const Vec3 aim = cam->oldTarget;
    // The camera turns after it has moved: it looks from its new place at the aim point updated in
    // the same call.
    EXPECT_LT(Vec3::angle(f.camera->transform()->forward(), aim - f.camera->transform()->position()), 0.01f);
  }
}

// Compares one step of the aim with a loose ball and with an owned one, index 0 and 1.
TEST(HudCamera, AimCatchesUpTwiceAsFastWithTheBallLoose) {
  float caught[2];
  for (int owned = 0; owned < 2; ++owned) {
    PitchFixture f;
    auto* cam = f.camera->addComponent<MyCamera>();
    cam->Ball = f.ball;
    f.ballBody->setKinematic(true);
    const Vec3 target{4, 0, 8};
    f.ballObject->transform()->setPosition(target);
    if (owned) {
      // The owner stands where the ball is, so the two runs differ in who is followed and not in
      // where the aim should go.
      f.locals[0]->transform()->setPosition(target);
      f.ball->owner = f.locals[0]->gameObject();
    }
    f.frames(1);
    cam->oldTarget = Vec3::zero();
    cam->lateUpdate();
    EXPECT_EQ(cam->hasOwner, owned == 1);
    EXPECT_EQ(cam->target.get(), owned ? f.locals[0]->transform() : f.ballObject->transform());
    // The aim starts at the origin, so its length over the target's is the share covered in one
    // step. With the target about 8.94 away, that is some 0.54 with the ball loose and 0.27 with
    // it owned.
    caught[owned] = cam->oldTarget.magnitude() / target.magnitude();
  }
  EXPECT_NEAR(caught[0], 0.06f, 1e-4f);
  EXPECT_NEAR(caught[1], 0.03f, 1e-4f);
}

// Puts the match in each state and takes one camera step, to see if it moves and whom it frames.
TEST(HudCamera, HoldsTheOpeningViewThenFramesPlayRestartsAndTheScorer) {
  struct Case {
    S state;
    bool moves;
    bool framesScorer;  // else the ball
  };
  const Case cases[] = {{S::CAMERA_SHOW, false, false},
                        {S::TRAINING, false, false},
                        {S::CORNER_APUNTANDO, true, false},
                        {S::SAQUE_BANDA, true, false},
                        {S::SAQUE_PUERTA_SACANDO, true, false},
                        {S::PRE_GOAL, true, true},
                        {S::GOAL, true, true},
                        {S::PREPARE_TO_KICK_OFF, true, false},
                        {S::PLAYING, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    PitchFixture f;
    auto* cam = f.camera->addComponent<MyCamera>();
    cam->Ball = f.ball;
    cam->targetOffsetPos = {-20, 15, 0};
    f.frames(1);
    // Set after the frame, so that the match logic cannot move on to another state before the
    // camera looks.
    f.core->state = c.state;
    // A scorer is present in each state, so framing the ball outside the goal states is the
    // camera's choice and not for want of a scorer.
    f.core->scorer = f.visits[1]->gameObject();
    const Vec3 before = f.camera->transform()->position();
    cam->lateUpdate();
    EXPECT_EQ(f.camera->transform()->position() != before, c.moves);
    // A held camera picks no target here that could be checked.
    if (!c.moves) continue;
    EXPECT_EQ(cam->target.get(), c.framesScorer ? f.visits[1]->transform() : f.ballObject->transform());
  }
}

// The limit itself is silent: 2.0 makes no sound and 2.5 does. A player at 9 shows that speed
// alone is not enough.
TEST(HudPitchside, ImpactSoundNeedsTheBallFasterThanTwo) {
  struct Case {
    bool ball;
    float speed;
    bool sounds;
  };
  for (const Case c : {Case{true, 2.0f, false}, Case{true, 2.5f, true}, Case{false, 9, false}}) {
    SCOPED_TRACE(c.speed);
    PitchFixture f;
    pitch::AudioConfig config;
    config.silent = true;
    pitch::AudioSystem audio(config);
    f.w.addSystem(&audio);
    GameObject* post = f.w.createObject("Post");
    auto* source = post->addComponent<pitch::AudioSource>();
    // Otherwise the source could be playing before the hit, and isPlaying would prove nothing.
    source->playOnAwake = false;
    auto* sound = post->addComponent<MaterialSound>();
    sound->clip = "post";
    sound->source = source;
    sound->onCollisionEnter(hitBy(c.ball ? f.ballObject : f.locals[0]->gameObject(), {0, 0, c.speed}));
    EXPECT_EQ(source->isPlaying(), c.sounds);
    if (c.sounds) {
      EXPECT_EQ(source->clip, "post");
    }
  }
}

// The kick has a fixed strength against the board's facing, whatever the speed of the contact,
// which is zero here.
TEST(HudPitchside, SpringBoardKicksTheBallBack) {
  PitchFixture f;
  GameObject* board = f.w.createObject("Board");
  board->transform()->setRotation(pitch::Quat::euler(0, 90, 0));  // facing +x
  auto* spring = board->addComponent<SpringCollider>();
  // With gravity and drag off, the spring is the only thing that can change the ball's velocity.
  f.ballBody->setUseGravity(false);
  f.ballBody->setDrag(0);
  f.ballObject->transform()->setPosition({0, 3, 0});
  f.frames(1);
  // A player's hit comes first and must add nothing, so the velocity below is that of one kick.
  spring->onCollisionEnter(hitBy(f.locals[0]->gameObject(), {}));
  spring->onCollisionEnter(hitBy(f.ballObject, {}));
  f.frames(1);
  // The impulse of 25 is divided by the ball's mass, and it points to -x because the board faces
  // +x.
  EXPECT_NEAR(f.ballBody->velocity().x, -25.0f / f.ballBody->mass(), 1e-3);
  EXPECT_NEAR(f.ballBody->velocity().z, 0, 1e-4);
}

// The world rotation is compared, so the parent's turn on all three axes must be cancelled out.
TEST(HudPitchside, ShadowLiesFlatWhateverItsParentDoes) {
  PitchFixture f;
  GameObject* parent = f.w.createObject("Parent");
  parent->transform()->setRotation(pitch::Quat::euler(20, 70, 10));
  GameObject* shadow = f.w.createObject("Shadow", parent->transform());
  shadow->addComponent<Shadow>();
  f.frames(1);
  EXPECT_EQ(shadow->transform()->rotation(), pitch::Quat::euler(-90, 0, 0));
}

// Two tags and two kinds of visitor: a player in "boundry" goes home himself, while the ball in
// "rit" sends the keeper. The other pairings change nobody.
TEST(HudPitchside, PitchVolumesSendPlayersOrTheirKeeperHome) {
  struct Case {
    const char* tag;
    bool player;  // a player enters, else the ball
    bool playerHome, keeperHome;
  };
  const Case cases[] = {{"boundry", true, true, false},   {"boundry", false, false, false},
                        {"rit", false, false, true},      {"rit", true, false, false},
                        {"Untagged", true, false, false}, {"Untagged", false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.player ? " player" : " ball"));
    PitchFixture f;
    GameObject* volume = f.w.createObject("Volume");
    volume->tag = c.tag;
    auto* v = volume->addComponent<campositionsetting>();
    v->keeper = f.keeperLocal->gameObject();
    Player* p = f.locals[0];
    // A state other than going home, so that a change to it can be seen.
    p->state = PS::MOVE_AUTOMATIC;
    GameObject* entering = c.player ? p->gameObject() : f.ballObject;
    pitch::Collider* collider = entering->getComponent<pitch::Collider>();
    // The handler needs a collider; one is added if the object has none.
    if (!collider) collider = entering->addComponent<pitch::CapsuleCollider>();
    v->onTriggerEnter(collider);
    // Both are checked in each row, so sending the wrong one home fails as well.
    EXPECT_EQ(p->state == PS::GO_ORIGIN, c.playerHome);
    EXPECT_EQ(f.keeperLocal->state == KS::GO_ORIGIN_GOALKEEPER, c.keeperHome);
  }
}
