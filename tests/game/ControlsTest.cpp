// The on-screen controls: layout on the reference screen, the stick's half-screen rule, dead zone
// and normalising, taps that start a frozen match, and the pass and shoot buttons.

#include "engine/core/Time.h"
#include "kit/ScreenControls.h"
#include "tests/game/MatchScene.h"

using namespace football;

using matchtest::MatchScene;
using pitch::Rect;
using pitch::Vec2;

TEST(Controls, TexturesAreLaidOutFromTheReferenceScreen) {
  struct Case {
    Rect reference;
    int w, h;
    bool joystick;
    Rect expected;
  };
  // Sizes and x scale by width, y by height. At 1280 x 720, x 70 becomes 70 * 1.6 = 112, y 50
  // becomes 50 * 1.2 = 60, and 120 becomes 192. The rows 50 high still expect a square, because
  // the height follows the reference width: 120 * 1.42 = 170.4, not 71.
  const Case cases[] = {
      {{70, 50, 120, 120}, 800, 600, true, {70, 50, 120, 120}},
      {{70, 50, 120, 120}, 1280, 720, true, {112, 60, 192, 192}},
      {{590, 40, 80, 80}, 1280, 720, false, {944, 48, 128, 128}},
      {{70, 300, 120, 50}, 1136, 640, true, {99.4f, 64, 170.4f, 170.4f}},     // the stick sits at 64 px
      {{590, 300, 80, 80}, 1136, 640, false, {837.8f, 320, 113.6f, 113.6f}},  // buttons do not
  };
  for (const Case& c : cases) {
    const Rect r = kit::scaleControlRect(c.reference, c.w, c.h, c.joystick);
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
  }
}

TEST(Controls, MatchControlsAreSizedByTheScreensHeight) {
  struct Case {
    Rect reference;
    int w, h;
    float dpi;
    bool joystick;
    Rect expected;
  };
  const Case cases[] = {
      // 16:9: the reference's rule exactly.
      {{70, 50, 120, 120}, 1280, 720, 0, true, {112, 60, 192, 192}},
      {{590, 40, 80, 80}, 1280, 720, 0, false, {944, 48, 128, 128}},
      // 19.5:9: the same size; the stick keeps its left margin, a button its right one.
      {{70, 50, 120, 120}, 1560, 720, 0, true, {112, 60, 192, 192}},
      {{590, 40, 80, 80}, 1560, 720, 0, false, {1224, 48, 128, 128}},
      // 4:3: the height's share again, inside the screen.
      {{712, 90, 72, 72}, 800, 600, 0, false, {682.67f, 90, 96, 96}},
      {{70, 300, 120, 50}, 1136, 640, 0, true, {99.56f, 64, 170.67f, 170.67f}},  // the stick sits at 64 px
      // Known density: no smaller than a fingertip, no larger than a thumb's reach, same centre.
      {{590, 40, 80, 80}, 1280, 720, 400, false, {916.33f, 20.33f, 183.33f, 183.33f}},
      {{590, 40, 80, 80}, 1280, 720, 60, false, {970.5f, 74.5f, 75, 75}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " dpi " << c.dpi << " x " << c.reference.x);
    const Rect r = kit::fitControlRect(c.reference, c.w, c.h, c.dpi, c.joystick);
    EXPECT_NEAR(r.x, c.expected.x, 1e-2f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-2f);
    EXPECT_NEAR(r.width, c.expected.width, 1e-2f);
    EXPECT_NEAR(r.height, c.expected.height, 1e-2f);
  }
}

// The match's controls cover the same share of the screen's height at 16:9 and 19.5:9, stay on
// the screen, and follow it when it changes size (back to where they were when it changes back).
TEST(Controls, MatchControlsKeepTheirShareOfTheHeightAndFollowTheScreen) {
  MatchScene m(2);
  ASSERT_TRUE(m.loaded());
  const char* paths[] = {"DualJoysticks/Joystick", "DualJoysticks/JoystickBase", "DualJoysticks/PassButton",
                         "DualJoysticks/ShootButton"};
  auto rects = [&] {
    std::vector<Rect> out;
    for (const char* p : paths)
      out.push_back(m.world().find(p)->getComponent<pitch::ui::ScreenTexture>()->screenRect());
    return out;
  };
  struct Shape {
    int w, h;
  };
  std::vector<std::vector<Rect>> seen;
  for (const Shape s : {Shape{1280, 720}, Shape{1560, 720}, Shape{1170, 540}, Shape{1280, 720}}) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    pitch::Screen::setSize(s.w, s.h);
    m.frames(1);
    seen.push_back(rects());
    for (size_t i = 0; i < std::size(paths); ++i) {
      const Rect r = seen.back()[i];
      EXPECT_NEAR(r.height / static_cast<float>(s.h), seen.front()[i].height / 720.0f, 1e-3f) << paths[i];
      if (i == 1) continue;  // the stick's ring may reach past the corner
      EXPECT_GE(r.x, 0) << paths[i];
      EXPECT_GE(r.y, 0) << paths[i];
      EXPECT_LE(r.x + r.width, static_cast<float>(s.w)) << paths[i];
      EXPECT_LE(r.y + r.height, static_cast<float>(s.h)) << paths[i];
    }
    EXPECT_LT(seen.back()[1].height / static_cast<float>(s.h), 0.4f) << "the stick's ring fills the screen's height";
  }
  for (size_t i = 0; i < std::size(paths); ++i) {
    const Rect a = seen.back()[i], b = seen.front()[i];
    EXPECT_TRUE(a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height) << paths[i];
  }

  // The stick laid out again still steers from its new middle.
  pitch::Screen::setSize(1560, 720);
  m.frames(1);
  auto* stick = m.world().find("DualJoysticks/Joystick")->getComponent<Joystick_Script>();
  pitch::input::pushTouchDown(1, stick->guiCenter);
  m.frames(1);
  pitch::input::pushTouchMove(1, stick->guiCenter + Vec2(stick->guiTouchOffset.x, 0));
  m.frames(1);
  EXPECT_NEAR(stick->position.x, 1, 0.05f);
  EXPECT_NEAR(stick->position.y, 0, 0.05f);
}

namespace {

// A stick alone in its world on a 1280 x 720 screen, laid out on the 800 x 600 reference.
struct LoneStick {
  pitch::World world;
  pitch::InputSystem input;
  Joystick_Script* stick = nullptr;
  pitch::ui::ScreenTexture* texture = nullptr;

  explicit LoneStick(Rect layout, Vec2 deadZone = {}, bool normalize = false, const char* picture = "solid:white",
                     bool strayTaggedObject = false) {
    pitch::resetProcessState();
    world.addSystem(&input);
    // Created ahead of the real stick and carrying the same tag but no Joystick_Script, so a
    // search by tag comes across an object it cannot use.
    if (strayTaggedObject) world.createObject("Stray")->tag = "joystick";
    pitch::GameObject* go = world.createObject("Joystick");
    go->tag = "joystick";
    go->setActive(false);  // fields first, then wake
    texture = go->addComponent<pitch::ui::ScreenTexture>();
    pitch::TypeInfo& type = pitch::typeOf<pitch::ui::ScreenTexture>();
    // Reading a field needs a load context. The picture is given as a plain string with no object
    // reference to resolve later, so this one drops such requests.
    struct NoDefer : pitch::LoadContext {
      void deferRef(pitch::RefRequest) override {}
    } ctx;
    // The picture goes in through the registered field, the way a loader would set it, and before
    // the object wakes, because waking is when the stick looks at its texture.
    type.findField("texture")->read(texture, pitch::json(picture), ctx);
    texture->setPixelInset(layout);
    stick = go->addComponent<Joystick_Script>();
    stick->deadZone = deadZone;
    stick->normalize = normalize;
    go->setActive(true);
  }
  // Pushed touches take effect only when a frame runs, so each push in the tests below is followed
  // by one before anything is checked.
  void frame() { world.frame(1.0 / 30); }
};

}  // namespace

TEST(Controls, StickWithoutPictureOrWithAStrayTaggedObjectSaysSo) {
  struct Case {
    const char* picture;
    bool stray;
    const char* line;
    bool active, enumerated;
  };
  const Case cases[] = {
      {"", false, "Joystick object requires a valid texture!", false, false},
      {"solid:white", true,
       "Error collecting Joystick objects: Joystick gameObject found without a suitable Joystick component.", true,
       false},
      {"solid:white", false, nullptr, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line ? c.line : "fine");
    // Cleared before the stick is built, since the complaint is logged while the constructor wakes
    // it. Without this, a line left by an earlier row could satisfy the check.
    pitch::log::clear();
    LoneStick s({70, 50, 120, 120}, {}, false, c.picture, c.stray);
    if (c.line) {
      EXPECT_TRUE(pitch::log::contains(c.line));
    }
    EXPECT_EQ(s.stick->gameObject()->activeSelf(), c.active);
    EXPECT_EQ(Joystick_Script::enumeratedJoysticks, c.enumerated);
    EXPECT_EQ(Joystick_Script::joysticks.size(), c.enumerated ? 1u : 0u);
  }
}

TEST(Controls, StickTakesOnlyTouchesOnTheLeftHalf) {
  struct Case {
    float x;
    bool latched;
  };
  for (const Case c : {Case{600, true}, Case{639, true}, Case{640, false}, Case{700, false}}) {
    SCOPED_TRACE(testing::Message() << "touch at x " << c.x);
    // All four touches land on the picture, so only the half-screen rule can refuse one: 639 is
    // the last pixel column accepted and 640 the first refused.
    LoneStick s({350, 100, 200, 200});  // 560..880 px, across the 640 px middle
    pitch::input::pushTouchDown(1, {c.x, 260});
    s.frame();
    EXPECT_EQ(s.stick->isFingerDown(), c.latched);
    // The drag carries the refused touches into the left half, 640 to 440 and 700 to 500. A touch
    // refused when it began must stay refused there.
    pitch::input::pushTouchMove(1, {c.x - 200, 260});
    s.frame();
    if (!c.latched) {
      EXPECT_EQ(s.stick->position, Vec2::zero());
    }
  }
}

TEST(Controls, StickDeadZoneAndNormalise) {
  struct Case {
    float raw;  // drag as a share of the knob's half-size
    float deadZone;
    bool normalize;
    float expected;
  };
  // With normalising, what lies beyond the dead zone is stretched back to the full range: (0.6 -
  // 0.2) / (1 - 0.2) = 0.5. Without it, 0.6 passes unchanged. Drags past the edge, 2.0 and -3.0,
  // stop at 1 and -1.
  const Case cases[] = {
      {0.6f, 0.2f, true, 0.5f}, {0.1f, 0.2f, true, 0}, {0.6f, 0.2f, false, 0.6f}, {-0.6f, 0.2f, true, -0.5f},
      {2.0f, 0.2f, true, 1},    {-3.0f, 0, false, -1}, {0.15f, 0, false, 0.15f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "raw " << c.raw << ", dead zone " << c.deadZone
                                    << (c.normalize ? ", normalised" : ""));
    LoneStick s({70, 50, 120, 120}, {c.deadZone, c.deadZone}, c.normalize);
    // Taken before any touch, while the stick is at rest, so that the drag below is measured from
    // a fixed point.
    const Vec2 centre = s.stick->guiCenter;
    const float half = s.stick->guiTouchOffset.x;
    pitch::input::pushTouchDown(1, centre);
    s.frame();
    ASSERT_TRUE(s.stick->isFingerDown());
    pitch::input::pushTouchMove(1, centre + Vec2(c.raw * half, 0));
    s.frame();
    EXPECT_NEAR(s.stick->position.x, c.expected, 1e-4f);
    EXPECT_EQ(s.stick->position.y, 0);
    // Lifting the finger puts the stick back at once.
    pitch::input::pushTouchUp(1, centre + Vec2(c.raw * half, 0));
    s.frame();
    EXPECT_EQ(s.stick->position, Vec2::zero());
    EXPECT_FALSE(s.stick->isFingerDown());
    // The picture must return to its resting place too, not just the reported position.
    EXPECT_EQ(s.texture->pixelInset().x, s.stick->defaultRect.x);
  }
}

TEST(Controls, MatchWaitsNearlyFrozenForTheFirstTouchOfAControl) {
  // Two quick taps on the stick, the pass button, or holding shoot each start the match.
  enum class How { DoubleTapStick, Pass, Shoot, SingleTapStick };
  for (const How how : {How::DoubleTapStick, How::Pass, How::Shoot, How::SingleTapStick}) {
    SCOPED_TRACE(static_cast<int>(how));
    MatchScene m;
    ASSERT_TRUE(m.loaded());
    EXPECT_FLOAT_EQ(pitch::Time::timeScale(), 0.000001f);
    EXPECT_FALSE(Pass::firstpass);
    // Frames alone must not start the match, however many pass without a touch.
    m.frames(30);
    EXPECT_FLOAT_EQ(pitch::Time::timeScale(), 0.000001f);  // the pass assist leaves it alone too
    Joystick_Script* stick = m.ball()->joystick.get();
    switch (how) {
      case How::DoubleTapStick:
      case How::SingleTapStick:
        m.tap(1, m.stick());
        // A single tap is counted but leaves the match frozen. That case guards against any touch
        // of the stick being enough.
        EXPECT_EQ(stick->tapCount, 1);
        if (how == How::DoubleTapStick) {
          m.tap(1, m.stick());
          EXPECT_EQ(stick->tapCount, 2);
        }
        break;
      case How::Pass:
        m.tap(2, m.passButton());
        break;
      case How::Shoot:
        m.tap(3, m.shootButton());
        break;
    }
    const bool started = how != How::SingleTapStick;
    EXPECT_EQ(Pass::firstpass, started);
    // Compared exactly: a start must restore full speed, not merely raise the scale.
    EXPECT_EQ(pitch::Time::timeScale(), started ? 1.0f : 0.000001f);
  }
}

TEST(Controls, TapsMoreThanTheTapWindowApartCountOnce) {
  MatchScene m;
  ASSERT_TRUE(m.loaded());
  // Before the match starts, game time runs at a millionth of its normal rate, so a real second
  // would add only a microsecond and the two taps would still count as a pair.
  m.kickOff();
  Joystick_Script* stick = m.ball()->joystick.get();
  m.tap(1, m.stick());
  m.seconds(1.0);  // the window counts game time, which a travelling pass slows down
  m.tap(1, m.stick());
  // The late tap does not add to the old count but opens a new one, which is why the tap 0.1 s
  // after it makes two.
  EXPECT_EQ(stick->tapCount, 1);
  m.seconds(0.1);
  m.tap(1, m.stick());
  EXPECT_EQ(stick->tapCount, 2);
}

TEST(Controls, ShootButtonHeldThroughASlideAndReleased) {
  MatchScene m;
  ASSERT_TRUE(m.loaded());
  m.kickOff();
  Ball* ball = m.ball();
  const Vec2 at = m.shootButton();
  pitch::input::pushTouchDown(3, at);
  m.frames(2);
  EXPECT_TRUE(ball->pressiPhoneShootButton);
  pitch::input::pushTouchMove(3, at + Vec2(3, 2));  // a finger resting on a glass screen wanders
  m.frames(1);
  pitch::input::pushTouchMove(3, at + Vec2(5, 1));
  // The finger has moved twice by now. Movement must neither drop the press nor be taken for a
  // release, or a shot would go off while the button is still held.
  m.frames(2);
  EXPECT_TRUE(ball->pressiPhoneShootButton);
  EXPECT_TRUE(ball->bShootButton);
  EXPECT_FALSE(ball->pressiPhoneShootButtonEnded);
  pitch::input::pushTouchUp(3, at + Vec2(5, 1));
  // Just one frame before checking, because the ended flag is short-lived: a shot consumes it.
  m.frames(1);
  EXPECT_FALSE(ball->pressiPhoneShootButton);
  EXPECT_TRUE(ball->pressiPhoneShootButtonEnded);
}
